// TreeBox: the text box that shows the claim tree.
//
// The box holds the tree as the run wrote it, rows joined by CR LF. What the
// user copies or drags out of it has the platform's line ends instead (LF on
// Linux), so that the tree pastes as plain lines into other programs.
//
//   tree_box->SetWholeText(QStringLiteral("1\r\n└2"));  // Ctrl+C copies "1\n└2"
#pragma once

#include "text_box.h"

class QByteArray;
class QMimeData;

namespace zelkit::app {

class TreeBox : public TextBox {
  Q_OBJECT

 public:
  using TextBox::TextBox;

 protected:
  // Scintilla makes the clipboard's and the drag's data here, from the
  // selected text in UTF-8.
  QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;
};

}  // namespace zelkit::app
