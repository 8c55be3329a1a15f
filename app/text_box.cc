#include "text_box.h"

#include <QScrollBar>
#include <string_view>

namespace zelkit::app {

TextBox::TextBox(QWidget* parent) : QsciScintilla(parent) {
  setUtf8(true);
  setEolMode(EolWindows);
  setMargins(0);
  setMarginWidth(0, 0);
  setMarginWidth(1, 0);
  setMarginWidth(2, 0);
  // A memo keeps its text a few pixels off the frame; without this the
  // tree's first glyph (1, ├, └) touches it.
  SendScintilla(SCI_SETMARGINLEFT, 0UL, static_cast<long>(kTextInset));
  SendScintilla(SCI_SETMARGINRIGHT, 0UL, static_cast<long>(kTextInset));
  setTabWidth(8);
  // The horizontal range follows the widest line drawn, not a fixed 2000
  // pixels, so that a box whose lines wrap has nothing to scroll sideways.
  SendScintilla(SCI_SETSCROLLWIDTH, 1);
  SendScintilla(SCI_SETSCROLLWIDTHTRACKING, true);
  SetWrapping(WrapWord);
}

void TextBox::SetWrapping(WrapMode mode) {
  setWrapMode(mode);
  // Scintilla sets the scroll bars' policies anew with every wrap mode. A
  // memo shows both bars; the horizontal one is idle while lines wrap.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  horizontalScrollBar()->setEnabled(mode == WrapNone);
}

std::uint64_t TextBox::PastedBytes() {
  const auto length = static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
  // The editor's own buffer, made contiguous: no copy of the text.
  const auto* bytes = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
  const std::string_view text(bytes, length);
  std::uint64_t crlf = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) {
    ++crlf;
  }
  return length - crlf;
}

void TextBox::SetWholeText(const QString& text) {
  ReplaceWholeText([&] { setText(text); });
}

void TextBox::SetWholeUtf8Text(const std::string& utf8) {
  // The box is in UTF-8 mode (setUtf8), so Scintilla takes the bytes as they
  // are. The tree holds no NUL, which would end the text here. The editor's
  // notice of inserted text is held back meanwhile: its Qt side turns the
  // whole inserted text into a QString for it, a copy as long as the tree,
  // and nothing here needs the text itself. Those who watch for a change are
  // told all the same.
  ReplaceWholeText([&] {
    const long event_mask = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    SendScintilla(SCI_SETTEXT, utf8.c_str());
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(event_mask));
  });
  emit textChanged();
}

void TextBox::ReplaceWholeText(const std::function<void()>& set_text) {
  // Text set while wrapping is on is wrapped line by line at once (half a
  // minute for 10^6 rows); wrapping switched on afterwards wraps the lines in
  // view and leaves the rest to idle time.
  const WrapMode wrap_mode = wrapMode();
  SetWrapping(WrapNone);
  // No undo record: it would hold a second copy of a text that can be large.
  SendScintilla(SCI_SETUNDOCOLLECTION, false);
  set_text();
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  SendScintilla(SCI_SETUNDOCOLLECTION, true);
  setCursorPosition(0, 0);
  SetWrapping(wrap_mode);
}

bool TextBox::focusNextPrevChild(bool next) {
  // Scintilla's own override keeps Tab for typing; a memo passes it on.
  return QWidget::focusNextPrevChild(next);
}

}  // namespace zelkit::app
