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

#include "zelkit/zelkit.h"

class QWidget;

namespace zelkit::app {

// The message with "." appended when it is not empty and its last character
// sorts after "." (U+002E):
//   "'' は整数ではありません" -> "'' は整数ではありません."
//   "Done.", "Stop!" and "" stay as they are; "Why?" -> "Why?."
QString WithFullStop(const QString& message);

// The window's own wording of a tree over the row or character limit: why
// trees explode, the numbers with thousands separators, and where the claims
// can be read instead (ツール → 解析結果). Other size errors keep their text.
QString TooLargeTreeMessage(const TreeTooLargeError& error);

// The text an error carries: a tree over the limits in the words above, an
// AnalysisError's own message (a long quote shortened), what() of any other
// standard exception, a fixed text for anything else.
QString ErrorMessage(const std::exception_ptr& error);

// The title of the application's message boxes: the program file's name
// without its extension ("zelkit" for /usr/bin/zelkit).
QString ApplicationTitle();

// Shows the error's message (with WithFullStop) in a modal box over owner,
// which may be null, and returns when the user has pressed OK.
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
