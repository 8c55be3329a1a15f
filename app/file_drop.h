// FileDropTarget: lets a text box take a file dropped onto it.
//
// A drag that carries exactly one local file is accepted; when it is dropped,
// FileDropped is emitted with the file's path. Drags that carry other
// addresses (several files, web links) are refused, so that the box never
// types their names in; drags of plain text go on to the box as before.
//
//   auto* target = new FileDropTarget(input_box);
//   connect(target, &FileDropTarget::FileDropped, this, &Window::Load, Qt::QueuedConnection);
#pragma once

#include <QObject>

class QAbstractScrollArea;
class QEvent;
class QString;

namespace zelkit::app {

class FileDropTarget : public QObject {
  Q_OBJECT

 public:
  // Watches box's viewport, where the drags arrive; box owns the target.
  explicit FileDropTarget(QAbstractScrollArea* box);

 signals:
  void FileDropped(const QString& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zelkit::app
