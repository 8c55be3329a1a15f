#include "manual.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "manual_url.h"

namespace zelkit::app {

QString OnlineManual() { return QString::fromUtf8(kManualUrl); }

QUrl ManualAddress() {
  const QString installed = QDir::cleanPath(
      QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(kInstalledManual)));
  return ChooseManualAddress(OnlineManual(), {installed, QString::fromUtf8(kBuiltManual)});
}

QUrl ChooseManualAddress(const QString& online, const QStringList& manual_files) {
  if (!online.isEmpty()) return QUrl(online);
  for (const QString& file : manual_files) {
    if (QFileInfo(file).isFile()) return QUrl::fromLocalFile(file);
  }
  return manual_files.isEmpty() ? QUrl() : QUrl::fromLocalFile(manual_files.front());
}

QString ContactLine(const QString& online) {
  if (online.isEmpty()) return QStringLiteral("連絡先：Zelkit を入手した配布元");
  QUrl site(online);
  site.setPath(QStringLiteral("/"));
  return QStringLiteral("連絡先：") + site.toString();
}

}  // namespace zelkit::app
