// The window's fonts.
//
// The tree in the output box lines up only in a fixed-pitch Japanese font in
// which the connectors "├", "└", "｜" and the filler "　" are exactly two ASCII
// cells wide. "ＭＳ ゴシック" is such a font; where it is missing, asking for it
// gives a Latin fallback that breaks the columns, so BoxFont picks the first
// installed font of a short list that passes TreeGlyphsLineUp.
#pragma once

#include <QFont>

namespace zelkit::app {

// Tahoma, 11 pixels: the window and the button.
QFont FormFont();

// The font of both text boxes: "ＭＳ ゴシック" where it exists, else
// IPAGothic, VL Gothic or Noto Sans Mono CJK JP, else the system's
// fixed-pitch font. Its size is 9 points rounded to an even number of pixels
// at logical_dpi (12 pixels at 96 dpi), given in points, the unit of the text
// boxes' editor.
QFont BoxFont(qreal logical_dpi);

// Whether each of "├", "└", "｜" and "　" is exactly twice as wide as an
// ASCII character in font (fallback fonts included, as drawn).
bool TreeGlyphsLineUp(const QFont& font);

}  // namespace zelkit::app
