// Where the main window was last closed, kept between sessions in the user's
// settings (~/.config/zelkit/zelkit.conf on Linux, key window/position).
//
// Only the position is kept: the window's size is fixed by its client area.
#pragma once

class QWidget;

namespace zelkit::app {

// Moves window to the position it was last closed at. A position that no
// longer lies on a screen (a monitor since removed) is ignored, and the
// desktop places the window as for a first start.
void RestoreWindowPlace(QWidget& window);

// Remembers window's position for the next start.
void SaveWindowPlace(const QWidget& window);

}  // namespace zelkit::app
