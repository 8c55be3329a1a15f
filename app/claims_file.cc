#include "claims_file.h"

#include <cstddef>
#include <string_view>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include "zelkit/zelkit.h"

namespace zelkit::app {
namespace {

[[noreturn]] void Refuse(const QString& message) {
  throw ClaimsFileError(message.toStdString());  // UTF-8
}

QByteArray ReadBytes(const QString& path, const QString& name) {
  if (QFileInfo(path).isDir()) {
    Refuse(
        QStringLiteral("「%1」はフォルダです。テキストファイルを選んでください").arg(name));
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Refuse(
        QStringLiteral("ファイル「%1」を開けません（%2）。読む権限のあるファイルか確かめてください")
            .arg(name, file.errorString()));
  }
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    Refuse(QStringLiteral("ファイル「%1」を読めません（%2）。もう一度読み込んでください")
               .arg(name, file.errorString()));
  }
  return bytes;
}

}  // namespace

QString ReadClaimsFile(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  const QByteArray bytes = ReadBytes(path, name);
  try {
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return QString::fromStdU16String(DecodeInput(view, InputEncoding::kDetect).text);
  } catch (const DecodeError& error) {
    Refuse(
        QStringLiteral("ファイル「%1」の文字コードが読めません（%2）。UTF-8、BOM 付き UTF-16、"
                       "CP932（Shift_JIS）のいずれかで保存してから、もう一度読み込んでください")
            .arg(name, QString::fromUtf8(error.what())));
  }
}

}  // namespace zelkit::app
