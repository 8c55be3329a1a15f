#include "file_drop.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QEvent>
#include <QList>
#include <QMimeData>
#include <QString>
#include <QUrl>
#include <QWidget>

namespace zelkit::app {
namespace {

// The path of the one local file that data carries, or an empty text.
QString SingleLocalFile(const QMimeData& data) {
  const QList<QUrl> urls = data.urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
  return urls.front().toLocalFile();
}

}  // namespace

FileDropTarget::FileDropTarget(QAbstractScrollArea* box) : QObject(box) {
  box->viewport()->installEventFilter(this);
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
    return QObject::eventFilter(watched, event);
  }
  auto* drop = static_cast<QDropEvent*>(event);
  const QMimeData* data = drop->mimeData();
  if (data == nullptr || !data->hasUrls()) return false;  // text: the box's own business

  const QString path = SingleLocalFile(*data);
  if (path.isEmpty()) {
    drop->ignore();
    return true;
  }
  drop->setDropAction(Qt::CopyAction);
  drop->accept();
  if (type == QEvent::Drop) emit FileDropped(path);
  return true;
}

}  // namespace zelkit::app
