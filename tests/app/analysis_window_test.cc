// The analysis window as a person meets it: through ツール > 解析結果, or by
// itself after a run whose checks find an error.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

#include "analysis_window.h"
#include "form1.h"
#include "picture_view.h"
#include "qstring_printer.h"
#include "support/test_texts.h"
#include "text_box.h"

namespace zelkit::app {
namespace {

// Claim 3 cites 1 or 2: a multiple-dependent claim. Claim 5 cites 3 or 4 in
// the alternative, and so a multiple-dependent claim: a multi-multi claim.
const QString kMultiMultiClaims = QStringLiteral(
    "【請求項１】Ａを備える装置。\n"
    "【請求項２】請求項１に記載の装置。\n"
    "【請求項３】請求項１又は２に記載の装置。\n"
    "【請求項４】請求項３に記載の装置。\n"
    "【請求項５】請求項３又は４に記載の装置。\n");

class AnalysisWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QSettings().clear();
    form_ = std::make_unique<TForm1>();
    form_->show();
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }

  TextBox* Box(const char* name) const {
    return form_->findChild<TextBox*>(QLatin1StringView(name));
  }
  AnalysisWindow* Analysis() const { return form_->Analysis(); }

  // Pastes text, presses Alt+R and waits for the checks to reach the window.
  void Run(const QString& text) const {
    Box("Memo1")->SetWholeText(text);
    QSignalSpy shown(form_.get(), &TForm1::ChecksShown);
    QTest::keyClick(form_.get(), Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(shown.wait(5000));
  }

  std::unique_ptr<TForm1> form_;
};

TEST_F(AnalysisWindowTest, ToolsMenuStandsBetweenFileAndHelpAndOpensTheWindow) {
  QStringList menus;
  for (QAction* action : form_->menuBar()->actions()) menus << action->text();
  EXPECT_EQ(menus, (QStringList{"ファイル(&F)", "ツール(&T)", "ヘルプ(&H)"}));

  auto* open = form_->findChild<QAction*>(QStringLiteral("AnalysisAction"));
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->text(), "解析結果(&A)");
  EXPECT_FALSE(open->shortcut().isEmpty());
  EXPECT_FALSE(Analysis()->isVisible());
  open->trigger();
  EXPECT_TRUE(Analysis()->isVisible());
  EXPECT_EQ(Analysis()->windowTitle(), "解析結果");
  EXPECT_FALSE(Analysis()->isModal());
}

TEST_F(AnalysisWindowTest, RunWithAnErrorBringsItUpOnTheChecksPageAndACleanRunDoesNot) {
  Run(QString::fromStdU16String(testing::kDriveUnitClaims));
  EXPECT_FALSE(Analysis()->isVisible()) << "a clean run left it closed";

  Analysis()->Pages()->setCurrentIndex(AnalysisWindow::kTablePage);
  Run(kMultiMultiClaims);
  EXPECT_TRUE(Analysis()->isVisible());
  EXPECT_EQ(Analysis()->Pages()->currentIndex(), AnalysisWindow::kChecksPage);
  EXPECT_FALSE(Analysis()->isActiveWindow()) << "the keyboard stays in the main window";

  // Turned off, it stays away, also after the next start.
  Analysis()->hide();
  Analysis()->findChild<QCheckBox*>(QStringLiteral("ComeUpOnErrors"))->setChecked(false);
  Run(kMultiMultiClaims);
  EXPECT_FALSE(Analysis()->isVisible());
  EXPECT_FALSE(TForm1().Analysis()->ComesUpOnErrors());
}

TEST_F(AnalysisWindowTest, PagesShowTheFindingsTheTableAndTheFullTree) {
  Run(kMultiMultiClaims);

  const auto* findings = Analysis()->findChild<QTreeWidget*>(QStringLiteral("Findings"));
  ASSERT_NE(findings, nullptr);
  QStringList codes;
  for (int i = 0; i < findings->topLevelItemCount(); ++i) {
    codes << findings->topLevelItem(i)->text(1) + u' ' + findings->topLevelItem(i)->text(2).section(u'[', -1);
  }
  EXPECT_TRUE(codes.contains("5 multi-multi]")) << codes.join(u'\n').toStdString();

  const auto* table = Analysis()->findChild<QTableWidget*>(QStringLiteral("ClaimsTable"));
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 5);
  EXPECT_EQ(table->item(0, 1)->text(), "独立");
  EXPECT_EQ(table->item(2, 1)->text(), "マルチ");
  EXPECT_EQ(table->item(4, 1)->text(), "マルチマルチ");
  EXPECT_EQ(table->item(4, 2)->text(), "3,4");

  // Copying rows gives tab-separated lines with the header first.
  const QString copied = Analysis()->Table()->SelectedRowsText();
  EXPECT_TRUE(copied.startsWith(QStringLiteral("請求項\t種類\t"))) << copied.toStdString();
  EXPECT_EQ(copied.count(u'\n'), 6);

  EXPECT_TRUE(Analysis()->FullTree()->Text().startsWith(QStringLiteral("1\n├2\n")))
      << Analysis()->FullTree()->Text().toStdString();
  EXPECT_TRUE(Analysis()->Picture()->HasPicture());
}

TEST_F(AnalysisWindowTest, SelectingAFindingSelectsItsPhraseInTheInputBox) {
  Run(kMultiMultiClaims);
  const QString input = Box("Memo1")->text();
  auto* findings = Analysis()->findChild<QTreeWidget*>(QStringLiteral("Findings"));
  for (int i = 0; i < findings->topLevelItemCount(); ++i) {
    if (!findings->topLevelItem(i)->text(2).endsWith(QStringLiteral("[multi-multi]"))) continue;
    findings->setCurrentItem(findings->topLevelItem(i));
    EXPECT_EQ(Box("Memo1")->selectedText(), QStringLiteral("請求項３又は４"));
    EXPECT_EQ(Box("Memo1")->text(), input);
    return;
  }
  FAIL() << "no multi-multi finding";
}

TEST_F(AnalysisWindowTest, EachPageSavesInItsFormats) {
  Run(kMultiMultiClaims);
  QTemporaryDir dir;
  const struct {
    AnalysisWindow::Page page;
    const char* file;
    QByteArray starts_with;
  } kSaves[] = {
      {AnalysisWindow::kChecksPage, "findings.txt", "\xEF\xBB\xBF"},
      {AnalysisWindow::kChecksPage, "findings.csv", "\xEF\xBB\xBF"},
      {AnalysisWindow::kTablePage, "table.csv", "\xEF\xBB\xBF"},
      {AnalysisWindow::kTablePage, "table.tsv", "\xEF\xBB\xBF"},
      {AnalysisWindow::kTreePage, "tree.txt", "\xEF\xBB\xBF" "1\n"},
      {AnalysisWindow::kPicturePage, "picture.svg", "<?xml"},
      {AnalysisWindow::kPicturePage, "picture.png", "\x89PNG"},
      {AnalysisWindow::kPicturePage, "picture.pdf", "%PDF"},
  };
  for (const auto& save : kSaves) {
    Analysis()->Pages()->setCurrentIndex(save.page);
    const QString path = dir.filePath(QString::fromLatin1(save.file));
    ASSERT_TRUE(Analysis()->SaveCurrentPage(path)) << save.file;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << save.file;
    EXPECT_TRUE(file.readAll().startsWith(save.starts_with)) << save.file;
  }
  Analysis()->Pages()->setCurrentIndex(AnalysisWindow::kTreePage);
  EXPECT_FALSE(Analysis()->SaveCurrentPage(dir.filePath(QStringLiteral("tree.png"))));
}

}  // namespace
}  // namespace zelkit::app
