// zelkit: the window that draws the claim tree of a pasted claims text.
//
//   zelkit             the window with both boxes empty
//   zelkit FILE        the window with FILE's claims in the input box
#include <exception>

#include <QStringList>
#include <QTimer>

#include "error_handler.h"
#include "form1.h"
#include "zelkit_application.h"

namespace {

int RunWindow() {
  try {
    zelkit::app::TForm1 Form1;
    Form1.show();
    // Qt has taken its own options out of the arguments by now.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1) {
      QTimer::singleShot(0, &Form1, [&Form1, &arguments] { Form1.OpenClaimsFile(arguments[1]); });
    }
    return QApplication::exec();
  } catch (...) {
    // An error while the window is made, or one that escapes the event loop,
    // is shown like any other; the box is the report, so the exit is normal.
    zelkit::app::ShowError(nullptr, std::current_exception());
    return 0;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  zelkit::app::ZelkitApplication application(argc, argv);
  return RunWindow();
}
