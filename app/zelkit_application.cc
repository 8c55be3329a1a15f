#include "zelkit_application.h"

#include <exception>

#include "error_handler.h"
#include "japanese.h"

namespace zelkit::app {

ZelkitApplication::ZelkitApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // What the windows remember goes to the user's settings under these names
  // (~/.config/zelkit/zelkit.conf on Linux), read and written with QSettings().
  setOrganizationName(QStringLiteral("zelkit"));
  setApplicationName(QStringLiteral("zelkit"));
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
