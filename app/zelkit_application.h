// The application object: QApplication whose event delivery shows any error
// that escapes an event handler instead of letting it unwind Qt's event loop,
// and whose toolkit texts (standard buttons, the text boxes' context menu) are
// Japanese whatever the system's locale. It names the organisation and the
// application, so that QSettings() is the user's settings of the program.
//
// The window's own handlers already catch at their boundary (RunHandler);
// this is the net for anything else, such as an error inside a paint event.
#pragma once

#include <QApplication>

namespace zelkit::app {

class ZelkitApplication : public QApplication {
 public:
  ZelkitApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace zelkit::app
