// zelkit: the window that draws the claim tree of a pasted claims text.
//
//   zelkit             the window with both boxes empty
//   zelkit FILE        the window with FILE's claims in the input box
//   zelkit --version   the version, without opening a window
//   zelkit --help      how to call it
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include "error_handler.h"
#include "form1.h"
#include "zelkit_application.h"
#include "zelkit/version.h"
#include "zelkit/zelkit.h"

namespace {

constexpr const char* kUsage =
    "Usage: zelkit [FILE]\n"
    "The window that draws the claim tree of a Japanese claims section: paste\n"
    "the claims into the upper box and press Alt+R. FILE, a claims text, is read\n"
    "into the upper box as zelkit-tree reads it. Outside a desktop session run\n"
    "it under xvfb-run.\n"
    "\n"
    "  -h, --help     this text\n"
    "  --version      the version\n";

// --help and --version are answered before the window, so that they work
// without a display and never open a file of that name.
bool AnswersOption(int argc, char* argv[], int& status) {
  if (argc != 2) return false;
  const std::string_view option = argv[1];
  if (option == "--version") {
    status = std::printf("zelkit %s\n", zelkit::kVersion) < 0 ? 1 : 0;
    return true;
  }
  if (option == "--help" || option == "-h") {
    status = std::fputs(kUsage, stdout) < 0 ? 1 : 0;
    return true;
  }
  return false;
}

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
  if (int status = 0; AnswersOption(argc, argv, status)) return std::fflush(stdout) == 0 ? status : 1;
  zelkit::app::ZelkitApplication application(argc, argv);
  const int status = RunWindow();
  // A picture still being laid out holds a thread for up to its time budget,
  // and the application would wait for it on the way out: the window is gone
  // and nothing is left to save, so the process ends without waiting (the
  // layout program, a process of its own, ends when it finds no reader).
  if (QThreadPool::globalInstance()->activeThreadCount() > 0) {
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}
