// The application's default error handler.
//
// An error that escapes from a command ends that command only: its message is
// shown in a modal box with a stop icon and OK, titled with the application's
// title, and the event loop goes on. Every handler runs inside RunHandler, so
// no exception reaches Qt's event loop; ZelkitApplication::notify is the last
// net behind it.
//
//   RunHandler(this, [this] { OnRunClicked(); });
#pragma once

#include <exception>
#include <utility>

#include <QString>

class QWidget;

namespace zelkit::app {

// The title of the application's message boxes: the program file's name
// without its extension ("zelkit" for /usr/bin/zelkit).
QString ApplicationTitle();

// Shows the error's message in the core's words (ErrorMessageText, with
// WithFullStop) in a modal box over owner, which may be null, and returns when
// the user has pressed OK.
void ShowError(QWidget* owner, const std::exception_ptr& error);

// Runs handler; an error that escapes from it is shown by ShowError.
template <typename Handler>
void RunHandler(QWidget* owner, Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (...) {
    ShowError(owner, std::current_exception());
  }
}

}  // namespace zelkit::app
