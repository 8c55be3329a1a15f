// Which address Help > How to use opens, and what the version box says about
// reaching the maker, for builds with and without an online manual.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include "manual.h"
#include "qstring_printer.h"

namespace zelkit::app {
namespace {

const QString kOnline = QStringLiteral("https://zelkit.test:8080/manual/download_support.html");

TEST(ManualAddress, OnlineManualWhenTheBuildNamesOneOtherwiseTheFirstManualOnDisk) {
  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString installed = folder.filePath(QStringLiteral("share/doc/zelkit/manual.html"));
  const QString built = folder.filePath(QStringLiteral("build/dist/manual/manual.html"));
  const QString absent = folder.filePath(QStringLiteral("nowhere/manual.html"));
  for (const QString& file : {installed, built}) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QFile manual(file);
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
  }
  // A folder of the manual's name is no manual.
  const QString folder_named_manual = folder.filePath(QStringLiteral("folder/manual.html"));
  ASSERT_TRUE(QDir().mkpath(folder_named_manual));

  const struct {
    QString online;
    QStringList files;
    QUrl opened;
  } kCases[] = {
      {kOnline, {installed, built}, QUrl(kOnline)},
      {kOnline, {absent}, QUrl(kOnline)},
      {"", {installed, built}, QUrl::fromLocalFile(installed)},
      // Run from the build tree: nothing is installed beside the program.
      {"", {absent, built}, QUrl::fromLocalFile(built)},
      {"", {folder_named_manual, built}, QUrl::fromLocalFile(built)},
      // Neither is there: the installed one, which the browser reports missing.
      {"", {absent, folder_named_manual}, QUrl::fromLocalFile(absent)},
  };
  for (const auto& [online, files, opened] : kCases) {
    EXPECT_EQ(ChooseManualAddress(online, files), opened) << files.join(", ").toStdString();
  }
}

TEST(ManualAddress, ContactLineNamesTheOnlineManualsSiteAndNoHostWithoutOne) {
  EXPECT_EQ(ContactLine(kOnline), "連絡先：https://zelkit.test:8080/");
  const QString local = ContactLine(QString());
  EXPECT_TRUE(local.startsWith("連絡先："));
  EXPECT_FALSE(local.contains("://")) << local.toStdString();
}

}  // namespace
}  // namespace zelkit::app
