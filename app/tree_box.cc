#include "tree_box.h"

#include <QByteArray>
#include <QMimeData>
#include <QtGlobal>

namespace zelkit::app {

QMimeData* TreeBox::toMimeData(const QByteArray& text, bool rectangular) const {
#ifdef Q_OS_WIN
  return TextBox::toMimeData(text, rectangular);
#else
  QByteArray lines = text;
  lines.replace("\r\n", "\n");
  return TextBox::toMimeData(lines, rectangular);
#endif
}

}  // namespace zelkit::app
