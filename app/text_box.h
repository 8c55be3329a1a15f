// TextBox: the window's multi-line text box, a plain-text memo built on
// Scintilla's editor widget.
//
// Scintilla keeps the text in one buffer with an index of line starts and
// lays out only what is shown, so a tree of a million rows is set as one
// copy of its bytes (Qt's text document builds an object for every line
// before it shows any). Configured as a memo: no margins but a small
// inset of the text from the frame, no lexer,
// word wrap, both scroll bars, line breaks kept as given (CR LF when typed),
// Tab moves to the next control.
//
//   TextBox box(parent);
//   box.SetWholeText(QStringLiteral("1\r\n└2\r\n"));  // box.text() gives it back as is
#pragma once

#include <Qsci/qsciscintilla.h>

#include <cstdint>
#include <functional>
#include <string>

namespace zelkit::app {

class TextBox : public QsciScintilla {
  Q_OBJECT

 public:
  explicit TextBox(QWidget* parent = nullptr);

  // Pixels between the frame and the text, left and right.
  static constexpr int kTextInset = 3;

  // Replaces everything in the box (an empty text removes all lines), as a
  // step that cannot be undone, and puts the caret at the start.
  void SetWholeText(const QString& text);
  // The same for text in UTF-8, handed to the editor as it is: no round trip
  // through UTF-16 on the way in (a tree of 10^6 rows is 35 MB).
  void SetWholeUtf8Text(const std::string& utf8);

  // The text's size in UTF-8 as it was pasted or read: the box gives every
  // line break of a paste a CR, so a CR LF counts as the one LF it most
  // often was. A text is then held to the input limit as the tool holds
  // the same text in a file.
  std::uint64_t PastedBytes();

 protected:
  // Tab and Shift+Tab move the focus, as in any form; they are never typed.
  bool focusNextPrevChild(bool next) override;

 private:
  void SetWrapping(WrapMode mode);
  void ReplaceWholeText(const std::function<void()>& set_text);
};

}  // namespace zelkit::app
