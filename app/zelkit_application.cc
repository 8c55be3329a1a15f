#include "zelkit_application.h"

#include <exception>

#include "error_handler.h"
#include "japanese.h"

namespace zelkit::app {

ZelkitApplication::ZelkitApplication(int& argc, char** argv) : QApplication(argc, argv) {
  InstallJapaneseTranslations(*this);
}

bool ZelkitApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowError(activeWindow(), std::current_exception());
    return false;
  }
}

}  // namespace zelkit::app
