#include "error_handler.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "zelkit/wording.h"

namespace zelkit::app {

QString ApplicationTitle() {
  const QString title = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

void ShowError(QWidget* owner, const std::exception_ptr& error) {
  const QString message = QString::fromStdString(WithFullStop(ErrorMessageText(error)));
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), message, QMessageBox::Ok, owner);
  // The message is the analysis' text, never markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace zelkit::app
