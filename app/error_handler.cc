#include "error_handler.h"

#include <new>
#include <stdexcept>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>

#include "zelkit/zelkit.h"

namespace zelkit::app {

QString WithFullStop(const QString& message) {
  if (!message.isEmpty() && message.back() > u'.') return message + u'.';
  return message;
}

QString TooLargeTreeMessage(const TreeTooLargeError& error) {
  using Measure = TreeTooLargeError::Measure;
  if (error.measure() == Measure::kUnmeasured) {
    return QString::fromStdU16String(DisplayMessage(error));
  }
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  const QString unit = error.measure() == Measure::kRows ? QStringLiteral("行") : QStringLiteral("文字");
  const QString limit = japanese.toString(static_cast<qulonglong>(error.limit())) + u' ' + unit;
  const QString size =
      error.size() == UINT64_MAX
          ? (error.measure() == Measure::kRows ? QStringLiteral("行数") : QStringLiteral("文字数")) +
                QStringLiteral("が上限の ") + limit + QStringLiteral("を超えます")
          : japanese.toString(static_cast<qulonglong>(error.size())) + u' ' + unit +
                QStringLiteral("になり、上限の ") + limit + QStringLiteral("を超えます");
  return QStringLiteral("クレームツリーが大きすぎるため表示できません: ") + size +
         QStringLiteral("。\n\n複数の請求項を引用する請求項を、さらに複数の請求項を引用する請求項が"
                        "引用すると、ツリーには同じ部分木が何度も繰り返して描かれ、行数が爆発的に"
                        "増えます。\n\nツール → 解析結果 の「請求項の表」と「図」では、各請求項を"
                        "一度ずつ、その引用とともに確認できます");
}

QString ErrorMessage(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const TreeTooLargeError& too_large) {
    return TooLargeTreeMessage(too_large);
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
