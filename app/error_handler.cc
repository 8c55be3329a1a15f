#include "error_handler.h"

#include <new>
#include <stdexcept>

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "zelkit/zelkit.h"

namespace zelkit::app {

QString WithFullStop(const QString& message) {
  if (!message.isEmpty() && message.back() > u'.') return message + u'.';
  return message;
}

QString ErrorMessage(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const AnalysisError& analysis_error) {
    // A long quote in it is shortened: a message box cannot show 10^7 digits.
    return QString::fromStdU16String(DisplayMessage(analysis_error));
  } catch (const std::bad_alloc&) {
    return QStringLiteral("メモリが不足しています");
  } catch (const std::exception& other) {
    return QString::fromUtf8(other.what());
  } catch (...) {
    return QStringLiteral("不明なエラーが発生しました");
  }
}

QString ApplicationTitle() {
  const QString title = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

void ShowError(QWidget* owner, const std::exception_ptr& error) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), WithFullStop(ErrorMessage(error)),
                  QMessageBox::Ok, owner);
  // The message is the analysis' text, never markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace zelkit::app
