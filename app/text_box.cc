#include "app/text_box.h"

namespace zelkit::app {

TextBox::TextBox(QWidget* parent) : QsciScintilla(parent) {
  setUtf8(true);
  setEolMode(EolWindows);
  setWrapMode(WrapWord);
  setMargins(0);
  setMarginWidth(0, 0);
  setMarginWidth(1, 0);
  setMarginWidth(2, 0);
  setTabWidth(8);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TextBox::SetWholeText(const QString& text) {
  // No undo record: it would hold a second copy of a text that can be large.
  SendScintilla(SCI_SETUNDOCOLLECTION, false);
  setText(text);
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  SendScintilla(SCI_SETUNDOCOLLECTION, true);
  setCursorPosition(0, 0);
}

bool TextBox::focusNextPrevChild(bool next) {
  // Scintilla's own override keeps Tab for typing; a memo passes it on.
  return QWidget::focusNextPrevChild(next);
}

}  // namespace zelkit::app
