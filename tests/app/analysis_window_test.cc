// The analysis window as a person meets it: through ツール > 解析結果, or by
// itself after a run whose checks find an error.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTest>
#include <QTreeWidget>

#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "analysis_view.h"
#include "analysis_window.h"
#include "cli/cli_runner.h"
#include "form1.h"
#include "picture_view.h"
#include "qstring_printer.h"
#include "report_print.h"
#include "support/test_texts.h"
#include "text_box.h"
#include "window_fixture.h"
#include "zelkit/wording.h"
#include "zelkit/zelkit.h"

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

  // The picture is laid out after the findings are shown.
  bool WaitForPicture() const {
    return QTest::qWaitFor([this] { return Analysis()->Picture()->HasPicture(); }, 10'000);
  }

  // Pastes text, presses Alt+R (dismissing the message of a tree that cannot
  // be drawn) and waits for the checks to reach the window.
  void Run(const QString& text) const {
    Box("Memo1")->SetWholeText(text);
    QSignalSpy shown(form_.get(), &TForm1::ChecksShown);
    // Alt+R clicks the button a moment later: the box is watched for while
    // the checks are awaited.
    DismissBoxOpenedBy([&] {
      QTest::keyClick(form_.get(), Qt::Key_R, Qt::AltModifier);
      shown.wait(5000);
    });
    ASSERT_FALSE(shown.isEmpty());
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
  form_->move(40, 30);
  open->trigger();
  EXPECT_TRUE(Analysis()->isVisible());
  // Beside the main window, level with it, as when it comes up by itself.
  EXPECT_EQ(Analysis()->pos().y(), form_->frameGeometry().top());
  EXPECT_NE(Analysis()->pos().y(), 0);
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

// A tree that drops a citation is no error, but the window says so under
// the tree, in the core's words, the verdict after it, and the findings
// come up beside it.
TEST_F(AnalysisWindowTest, ATreeThatDiffersFromTheFullReadingIsSaidUnderItAndBringsTheFindings) {
  const Text dropped =
      u"【請求項１】Ａ。\n【請求項２】Ｂ。\n【請求項３】Ｃ。\n【請求項４】Ｄ。\n"
      u"【請求項５】請求項１、２、３又は４に記載のＡ。\n";
  const auto* notice = form_->findChild<QLabel*>(QStringLiteral("TreeNotice"));
  ASSERT_NE(notice, nullptr);
  Run(QString::fromStdU16String(dropped));
  // The box holds the text with CR LF, as the run reads it.
  const Text as_read = Box("Memo1")->text().toStdU16String();
  // The tree shown is the full reading's, and the line says why.
  const ShownTree shown = ShowTree(as_read);
  EXPECT_TRUE(shown.Replaced());
  EXPECT_EQ(Box("Memo3")->text().toStdU16String(), shown.tree.ToText());
  const QString verdict = QString::fromStdString(VerdictLine(CheckClaims(as_read)));
  EXPECT_EQ(notice->text(), QString::fromStdString(shown.notice) + u'\n' + verdict);
  EXPECT_TRUE(notice->text().contains(QStringLiteral("「請求項１、２、３又は４」")));
  EXPECT_TRUE(Analysis()->isVisible());

  // The line-by-line tree, asked for: the line says where it differs.
  auto* exact = form_->findChild<QAction*>(QStringLiteral("ExactTreeAction"));
  ASSERT_NE(exact, nullptr);
  exact->trigger();
  Run(QString::fromStdU16String(dropped));
  std::shared_ptr<const ExactScan> scan;
  EXPECT_EQ(Box("Memo3")->text().toStdU16String(), RunTree(as_read, {}, scan));
  EXPECT_EQ(notice->text(), QString::fromStdString(TreeNotice(CheckClaims(as_read), as_read)) + u'\n' + verdict);
  EXPECT_TRUE(notice->text().contains(QStringLiteral("「請求項１、２、３又は４」")));
  exact->trigger();
  // The boxes keep their places; the line stands below them.
  EXPECT_EQ(form_->centralWidget()->size(), QSize(643, 594));

  Run(QString::fromStdU16String(testing::kDriveUnitClaims));
  EXPECT_EQ(notice->text(), QString::fromStdString(VerdictLine(CheckClaims(Box("Memo1")->text().toStdU16String()))))
      << "a tree that reads as the full reading says nothing of itself";
  EXPECT_FALSE(notice->text().isEmpty());
}

// English claims: the tree box shows the full reading's tree, and the line
// under it and the counts say which language was read.
TEST_F(AnalysisWindowTest, ClaimsInEnglishAreDrawnByTheFullReadingAndSaySo) {
  const Text english = u"1. A pump.\n2. The pump of claim 1.\n3. The pump of claims 1 and 2.\n";
  Run(QString::fromStdU16String(english));
  std::shared_ptr<const ExactScan> scan;
  EXPECT_EQ(Box("Memo3")->text().toStdU16String(), RunTree(Box("Memo1")->text().toStdU16String(), {}, scan));
  const auto* notice = form_->findChild<QLabel*>(QStringLiteral("TreeNotice"));
  EXPECT_TRUE(notice->text().contains(QStringLiteral("英語の請求項")));
  const auto* counts = Analysis()->findChild<QLabel*>(QStringLiteral("Counts"));
  EXPECT_TRUE(counts->text().contains(QStringLiteral("言語 英語"))) << counts->text().toStdString();
  EXPECT_TRUE(counts->text().contains(QStringLiteral("米国の数え方"))) << counts->text().toStdString();
  // Claim 3 cites two claims cumulatively, which the US forbids.
  EXPECT_TRUE(Analysis()->isVisible());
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
  // Each header fits with its sort mark: sizing it again changes nothing.
  auto* header = table->horizontalHeader();
  for (int column = 0; column < table->columnCount(); ++column) {
    const int width = header->sectionSize(column);
    const_cast<QTableWidget*>(table)->resizeColumnToContents(column);
    EXPECT_EQ(header->sectionSize(column), width) << column;
  }

  // Copying rows gives tab-separated lines with the header first.
  const QString copied = Analysis()->Table()->SelectedRowsText();
  EXPECT_TRUE(copied.startsWith(QStringLiteral("請求項\t種類\t"))) << copied.toStdString();
  EXPECT_EQ(copied.count(u'\n'), 6);

  EXPECT_TRUE(Analysis()->FullTree()->Text().startsWith(QStringLiteral("1\n├2\n")))
      << Analysis()->FullTree()->Text().toStdString();
  EXPECT_TRUE(WaitForPicture());
}

// The answer stands first on the チェック page, the errors first in its
// list, and each claim's worst finding at the end of its table row.
TEST_F(AnalysisWindowTest, VerdictFirstThenErrorsFirstAndEachClaimsWorstFinding) {
  // Claim 2's formula tag is a warning found before claim 5's error.
  Run(QStringLiteral("【請求項１】Ａを備える装置。\n【請求項２】式【化１】の化合物。【化２】Ｘ。請求項１に記載の装置。\n"
                     "【請求項３】請求項１又は２に記載の装置。\n【請求項４】請求項３に記載の装置。\n"
                     "【請求項５】請求項３又は４に記載の装置。\n"));
  auto* page = Analysis()->Checks();
  const auto* verdict = page->findChild<QLabel*>(QStringLiteral("Verdict"));
  ASSERT_NE(verdict, nullptr);
  EXPECT_TRUE(verdict->isVisibleTo(page));
  EXPECT_TRUE(verdict->text().startsWith(QStringLiteral("拒絶の理由になる記載：第５号 請求項"))) << verdict->text().toStdString();
  const auto* counts = page->findChild<QLabel*>(QStringLiteral("Counts"));
  EXPECT_LT(verdict->geometry().top(), counts->geometry().top());

  const auto* findings = page->findChild<QTreeWidget*>(QStringLiteral("Findings"));
  ASSERT_GE(findings->topLevelItemCount(), 2);
  QStringList severities;
  for (int i = 0; i < findings->topLevelItemCount(); ++i) severities << findings->topLevelItem(i)->text(0);
  QStringList sorted = severities;
  const QStringList order = {"エラー", "警告", "注記"};
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const QString& a, const QString& b) { return order.indexOf(a) < order.indexOf(b); });
  EXPECT_EQ(severities, sorted);
  EXPECT_EQ(severities.front(), "エラー");
  EXPECT_TRUE(severities.contains("警告")) << severities.join(u' ').toStdString();

  const auto* table = Analysis()->findChild<QTableWidget*>(QStringLiteral("ClaimsTable"));
  const int last = table->columnCount() - 1;
  EXPECT_EQ(table->horizontalHeaderItem(last)->text(), QString::fromUtf8(kWorstFindingColumn));
  EXPECT_EQ(table->item(0, last)->text(), "");
  EXPECT_EQ(table->item(4, last)->text(), "エラー multi-multi");
}

// The filing date is a setting of the window, kept between starts: filed
// before the multi-multi rule, its findings are notes and the verdict says
// the rule was not applied. Set after a run, it checks that run's claims
// again.
TEST_F(AnalysisWindowTest, FilingDateChoosesTheRulesAndIsKept) {
  auto* filed_on = Analysis()->findChild<QCheckBox*>(QStringLiteral("FiledOn"));
  auto* filed = Analysis()->findChild<QDateEdit*>(QStringLiteral("Filed"));
  ASSERT_NE(filed_on, nullptr);
  ASSERT_NE(filed, nullptr);
  EXPECT_FALSE(filed_on->isChecked());
  EXPECT_FALSE(filed->isEnabled());
  EXPECT_EQ(Analysis()->Filed(), std::nullopt);
  EXPECT_EQ(filed_on->toolTip(), QString::fromUtf8(kFilingDateHint));
  Run(kMultiMultiClaims);
  const auto* verdict = Analysis()->findChild<QLabel*>(QStringLiteral("Verdict"));
  EXPECT_TRUE(verdict->text().startsWith(QStringLiteral("拒絶の理由になる記載：第５号"))) << verdict->text().toStdString();
  QSignalSpy shown(form_.get(), &TForm1::ChecksShown);
  filed_on->setChecked(true);
  filed->setDate(QDate(2021, 3, 1));
  ASSERT_TRUE(shown.wait(5000));
  EXPECT_EQ(verdict->text(), "拒絶の理由になる記載は見つかりませんでした（出願日 2021年3月1日：第５号は適用されません）");
  const auto* findings = Analysis()->findChild<QTreeWidget*>(QStringLiteral("Findings"));
  for (int i = 0; i < findings->topLevelItemCount(); ++i) {
    if (findings->topLevelItem(i)->text(2).endsWith(QStringLiteral("[multi-multi]"))) {
      EXPECT_EQ(findings->topLevelItem(i)->text(0), "注記");
    }
  }
  // A new window, as at the next start, has the date.
  AnalysisWindow again;
  EXPECT_EQ(again.Filed(), FilingDateFromText("2021-03-01"));
  // Off again: today's rules, at the next start too.
  filed_on->setChecked(false);
  Run(kMultiMultiClaims);
  EXPECT_TRUE(verdict->text().startsWith(QStringLiteral("拒絶の理由になる記載：第５号"))) << verdict->text().toStdString();
  EXPECT_EQ(AnalysisWindow().Filed(), std::nullopt);
}

// The findings are shown before the picture is laid out: the picture's page
// says so meanwhile, and the picture follows.
TEST_F(AnalysisWindowTest, TheFindingsComeBeforeThePicture) {
  QSignalSpy pictured(form_.get(), &TForm1::PictureShown);
  Run(kMultiMultiClaims);
  if (pictured.isEmpty()) {
    EXPECT_EQ(Analysis()->Picture()->Note(), QString::fromUtf8(kPictureBeingLaidOut));
    ASSERT_TRUE(pictured.wait(10'000));
  }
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

// A row of the table selects its claim's text, header and body, also once
// the table is sorted otherwise.
TEST_F(AnalysisWindowTest, ChoosingAClaimInTheTableSelectsItsText) {
  Run(kMultiMultiClaims);
  auto* table = Analysis()->findChild<QTableWidget*>(QStringLiteral("ClaimsTable"));
  table->sortByColumn(0, Qt::DescendingOrder);
  table->setCurrentCell(1, 2);  // claim 4
  EXPECT_EQ(Box("Memo1")->selectedText(), QStringLiteral("【請求項４】請求項３に記載の装置。"));
}

// A click on a claim's node in the picture selects the claim's text; a drag
// only pans.
TEST_F(AnalysisWindowTest, ClickingAClaimInThePictureSelectsItsText) {
  Run(kMultiMultiClaims);
  ASSERT_TRUE(WaitForPicture());
  Analysis()->Open(form_.get());
  Analysis()->Pages()->setCurrentIndex(AnalysisWindow::kPicturePage);
  PictureView* view = Analysis()->Picture()->View();
  const std::optional<QRect> node = view->ClaimRect(2);
  ASSERT_TRUE(node.has_value());
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, node->center());
  EXPECT_EQ(Box("Memo1")->selectedText(), QStringLiteral("【請求項３】請求項１又は２に記載の装置。"));
  EXPECT_FALSE(view->ClaimRect(5).has_value());
}

// Messages quote the claims text, which may look like markup: it is shown as
// it stands, never as rich text (an <img> would be loaded).
TEST_F(AnalysisWindowTest, QuotedClaimsTextIsNeverMarkup) {
  Run(QStringLiteral("【請求項１】Ａ。\n【<b>太字</b>】請求項１に記載のＡ。\n"));
  auto* findings = Analysis()->findChild<QTreeWidget*>(QStringLiteral("Findings"));
  auto* detail = Analysis()->findChild<QLabel*>(QStringLiteral("FindingDetail"));
  bool quoted = false;
  for (int i = 0; i < findings->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = findings->topLevelItem(i);
    if (!item->text(2).contains(QStringLiteral("<b>太字</b>"))) continue;
    quoted = true;
    EXPECT_TRUE(item->toolTip(2).contains(QStringLiteral("&lt;b&gt;太字&lt;/b&gt;"))) << item->toolTip(2).toStdString();
    findings->setCurrentItem(item);
    EXPECT_EQ(detail->textFormat(), Qt::PlainText);
    EXPECT_TRUE(detail->text().contains(QStringLiteral("<b>太字</b>")));
  }
  EXPECT_TRUE(quoted) << "no finding quotes the line";
  for (const QLabel* label : Analysis()->findChildren<QLabel*>()) {
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
  }
}

// Findings belong to the text they were found in: while newer checks run
// the window says so, and once the text is edited no finding selects a span
// of the new text.
TEST_F(AnalysisWindowTest, FindingsOfAnEditedTextSelectNothing) {
  Box("Memo1")->SetWholeText(kMultiMultiClaims);
  QSignalSpy shown(form_.get(), &TForm1::ChecksShown);
  DismissBoxOpenedBy([&] {
    // The click runs at once; the checks end on the event loop.
    form_->findChild<QPushButton*>(QStringLiteral("Button"))->click();
    if (shown.isEmpty()) {
      EXPECT_EQ(Analysis()->Status(), QString::fromUtf8(kChecksUnderWay));
    }
    shown.wait(5000);
  });
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_EQ(Analysis()->Status(), QString());

  Box("Memo1")->SetWholeText(QStringLiteral("【請求項１】Ａ。"));
  auto* findings = Analysis()->findChild<QTreeWidget*>(QStringLiteral("Findings"));
  ASSERT_GT(findings->topLevelItemCount(), 0);
  findings->setCurrentItem(findings->topLevelItem(findings->topLevelItemCount() - 1));
  EXPECT_EQ(Box("Memo1")->selectedText(), QString());
  EXPECT_EQ(Analysis()->Status(), QString::fromUtf8(kFindingOfEarlierText));
}

// The save dialog offers a name for each page, the page's own on the web.
TEST_F(AnalysisWindowTest, EachPageOffersAFileName) {
  const QStringList names = {"findings.txt", "claims_table.txt", "full_tree.txt", "claims.svg",
                             "amendment_comparison.txt"};
  for (int page = 0; page < names.size(); ++page) {
    Analysis()->Pages()->setCurrentIndex(page);
    EXPECT_EQ(Analysis()->SaveName(), names[page]);
  }
}

TEST_F(AnalysisWindowTest, EachPageSavesInItsFormats) {
  Run(kMultiMultiClaims);
  ASSERT_TRUE(WaitForPicture());
  QTemporaryDir dir;
  const struct {
    AnalysisWindow::Page page;
    const char* file;
    QByteArray starts_with;
  } kSaves[] = {
      {AnalysisWindow::kChecksPage, "findings.txt", "\xEF\xBB\xBF"},
      {AnalysisWindow::kChecksPage, "findings.csv", "\xEF\xBB\xBF"},
      {AnalysisWindow::kChecksPage, "report.pdf", "%PDF"},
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

// 補正の比較: the claims before an amendment in the page's box, those after it
// in the main window; the table, the changed text, the findings that select
// their phrase in the main window, and the comparison saved.
TEST_F(AnalysisWindowTest, ComparesTheClaimsBeforeAnAmendmentWithTheInput) {
  const QString before = QStringLiteral(
      "【請求項１】Ａを備える装置。\n【請求項２】Ｂを備える、請求項１に記載の装置。\n"
      "【請求項３】Ｃを<b>備える</b>、請求項１に記載の装置。\n"
      "【請求項４】前記Ｃに取り付けられた冷却ファンを備える、請求項３に記載の装置。\n");
  // Claim 2 deleted: 3 and 4 move up, and the new claim 3 still cites 3.
  const QString after = QStringLiteral(
      "【請求項１】Ａを備える装置。\n【請求項２】Ｃを<b>備える</b>、請求項１に記載の装置。\n"
      "【請求項３】前記Ｃに取り付けられた<img src=x>冷却ファンを備える、請求項３に記載の装置。\n");
  Box("Memo1")->SetWholeText(after);
  Analysis()->Open(form_.get());
  Analysis()->Pages()->setCurrentIndex(AnalysisWindow::kAmendmentPage);
  Analysis()->Amendment()->SetBeforeText(before);
  auto* compare = Analysis()->findChild<QPushButton*>(QStringLiteral("Compare"));
  ASSERT_NE(compare, nullptr);
  QTest::mouseClick(compare, Qt::LeftButton);

  const auto* table = Analysis()->findChild<QTableWidget*>(QStringLiteral("ComparisonTable"));
  ASSERT_NE(table, nullptr);
  QStringList rows;
  for (int r = 0; r < table->rowCount(); ++r) {
    rows << table->item(r, 0)->text() + u'>' + table->item(r, 1)->text() + u' ' + table->item(r, 2)->text();
  }
  EXPECT_EQ(rows, (QStringList{"1>1 変更なし", "2> 削除", "3>2 番号変更", "4>3 変更"}));
  // The first changed claim's text is shown at once, the claims' own
  // markup as text.
  EXPECT_EQ(Analysis()->Amendment()->EditsText(), "前記Ｃに取り付けられた<img src=x>冷却ファンを備える、請求項３に記載の装置。");
  EXPECT_FALSE(Analysis()->findChild<QTextEdit*>(QStringLiteral("ChangedText"))->toHtml().contains("<img"));

  auto* page = Analysis()->Amendment();
  auto* findings = page->findChild<QTreeWidget*>(QStringLiteral("ComparisonFindings"));
  bool selected = false;
  for (int i = 0; i < findings->topLevelItemCount(); ++i) {
    if (!findings->topLevelItem(i)->text(2).endsWith(QStringLiteral("[stale-citation]"))) continue;
    findings->setCurrentItem(findings->topLevelItem(i));
    EXPECT_EQ(Box("Memo1")->selectedText(), QStringLiteral("請求項３"));
    selected = true;
  }
  EXPECT_TRUE(selected);

  QTemporaryDir dir;
  for (const char* name : {"comparison.txt", "comparison.csv", "comparison.tsv"}) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    ASSERT_TRUE(Analysis()->SaveCurrentPage(path)) << name;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("\xEF\xBB\xBF\xE8\xA3\x9C\xE6\xAD\xA3\xE5\x89\x8D")) << name;  // 補正前
  }
}

// On a full disk a save fails and says so, and the file it would have
// replaced keeps its bytes, in every format. Needs a small file system of
// its own (a tmpfs mounted for the test); skipped where that is not allowed.
TEST_F(AnalysisWindowTest, ASaveThatDoesNotFitLeavesTheOldFileAsItWas) {
  Run(kMultiMultiClaims);
  ASSERT_TRUE(WaitForPicture());
  QTemporaryDir dir;
  const QByteArray where = dir.path().toLocal8Bit();
  if (mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "no tmpfs may be mounted here";
  }
  const struct Unmount {
    const QByteArray& where;
    ~Unmount() { umount2(where.constData(), MNT_DETACH); }
  } unmount{where};
  const QByteArray old_bytes = "the old file\n";
  const struct {
    AnalysisWindow::Page page;
    const char* file;
  } kSaves[] = {{AnalysisWindow::kTablePage, "table.csv"},
                {AnalysisWindow::kPicturePage, "picture.svg"},
                {AnalysisWindow::kPicturePage, "picture.png"},
                {AnalysisWindow::kPicturePage, "picture.pdf"}};
  for (const auto& save : kSaves) {
    QFile old_file(dir.filePath(QString::fromLatin1(save.file)));
    ASSERT_TRUE(old_file.open(QIODevice::WriteOnly));
    old_file.write(old_bytes);
    old_file.close();
  }
  // Filled to the last byte.
  QFile filler(dir.filePath(QStringLiteral("filler")));
  ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
  const QByteArray block(4096, 'x');
  while (filler.write(block) == block.size()) {
  }
  while (filler.write("x", 1) == 1) {
  }
  filler.close();

  for (const auto& save : kSaves) {
    Analysis()->Pages()->setCurrentIndex(save.page);
    const QString path = dir.filePath(QString::fromLatin1(save.file));
    EXPECT_FALSE(Analysis()->SaveCurrentPage(path)) << save.file;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << save.file;
    EXPECT_EQ(file.readAll(), old_bytes) << save.file;
  }
}

// 印刷 stands beside 保存 once there is a report. Its dialog cannot be
// answered here: the printer it would set up is a PDF printer instead, and
// the report comes out on A4 (595 × 842 points) as the saved PDF does.
TEST_F(AnalysisWindowTest, PrintButtonPrintsTheReportOnA4) {
  auto* print = Analysis()->findChild<QPushButton*>(QStringLiteral("Print"));
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->text(), QStringLiteral("印刷(&P)..."));
  EXPECT_FALSE(print->isEnabled());
  Run(kMultiMultiClaims);
  EXPECT_TRUE(print->isEnabled());

  QTemporaryDir dir;
  const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(printed);
  UseReportPage(printer);
  Analysis()->PrintReport(printer);
  const QString saved = dir.filePath(QStringLiteral("saved.pdf"));
  Analysis()->Pages()->setCurrentIndex(AnalysisWindow::kChecksPage);
  ASSERT_TRUE(Analysis()->SaveCurrentPage(saved));
  for (const QString& path : {printed, saved}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF")) << path.toStdString();
    EXPECT_TRUE(QString::fromLatin1(pdf).contains(QRegularExpression(QStringLiteral(R"(/MediaBox \[0 0 595(\.0+)? 842(\.0+)?\])"))))
        << path.toStdString();
  }
}

// The window shows a report in the same words as the tool and the page (whose
// test holds it to the tool likewise): the counts lines, the severity names
// and the table's cells, for the claims of the tool's --check example.
TEST_F(AnalysisWindowTest, CountsSeveritiesAndTableAreWordedAsTheToolWordsThem) {
  QFile file(QStringLiteral(ZELKIT_CLI_DATA_DIR "/multi_multi.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray claims = file.readAll();
  Run(QString::fromUtf8(claims));

  const QString check = QString::fromStdString(cli::RunTool({"--check"}, claims.toStdString()).out);
  QStringList tool_lines = check.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_GE(tool_lines.size(), 3);
  // The verdict, the findings, then two lines of counts, then the multi-multi claims.
  const QString verdict = tool_lines.takeFirst();
  ASSERT_TRUE(verdict.startsWith(QStringLiteral("standard input: 拒絶の理由"))) << verdict.toStdString();
  const QRegularExpression severity(QStringLiteral("^standard input:(?:請求項\\d+:)? (\\w+): "));
  qsizetype finding_lines = 0;
  while (finding_lines < tool_lines.size() && severity.match(tool_lines[finding_lines]).hasMatch()) ++finding_lines;
  const QString prefix = QStringLiteral("standard input: ");
  // The language and office's lines close both.
  QStringList counts = tool_lines.mid(finding_lines, 2) + tool_lines.mid(tool_lines.size() - 2);
  QStringList multi_multi = tool_lines.mid(finding_lines + 2, tool_lines.size() - finding_lines - 4);
  for (QString& line : counts) line.remove(0, prefix.size());
  for (QString& line : multi_multi) line.remove(0, prefix.size());
  ASSERT_EQ(multi_multi.size(), 2);
  const auto* label = Analysis()->findChild<QLabel*>(QStringLiteral("Counts"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), counts.join(u'\n'));
  EXPECT_EQ(Analysis()->findChild<QLabel*>(QStringLiteral("MultiMultiList"))->text(), multi_multi.join(u'\n'));

  // The tool writes the stable codes; both screens the names.
  const QHash<QString, QString> kNames = {
      {"error", "エラー"}, {"warning", "警告"}, {"note", "注記"}};
  const auto* findings = Analysis()->findChild<QTreeWidget*>(QStringLiteral("Findings"));
  // The tool lists them in text order, the window errors first.
  ASSERT_EQ(findings->topLevelItemCount(), finding_lines);
  QStringList tool_findings = tool_lines.mid(0, finding_lines);
  const QStringList kOrder = {"error", "warning", "note"};
  std::stable_sort(tool_findings.begin(), tool_findings.end(), [&](const QString& a, const QString& b) {
    return kOrder.indexOf(severity.match(a).captured(1)) < kOrder.indexOf(severity.match(b).captured(1));
  });
  for (int i = 0; i < findings->topLevelItemCount(); ++i) {
    const QString code = severity.match(tool_findings[i]).captured(1);
    EXPECT_EQ(findings->topLevelItem(i)->text(0), kNames.value(code, code)) << tool_findings[i].toStdString();
    EXPECT_TRUE(tool_findings[i].endsWith(findings->topLevelItem(i)->text(2))) << tool_findings[i].toStdString();
  }
  EXPECT_EQ(Analysis()->findChild<QLabel*>(QStringLiteral("Verdict"))->text(), verdict.mid(prefix.size()));

  const QStringList tsv = QString::fromStdString(
      cli::RunTool({"--format", "tsv"}, claims.toStdString()).out).split(u'\n', Qt::SkipEmptyParts);
  const auto* table = Analysis()->findChild<QTableWidget*>(QStringLiteral("ClaimsTable"));
  ASSERT_EQ(table->rowCount(), tsv.size() - 1);
  // The tool's columns, then the worst finding of each claim.
  const QStringList tool_header = tsv[0].split(u'\t');
  ASSERT_EQ(table->columnCount(), tool_header.size() + 1);
  for (int row = 0; row < table->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < tool_header.size(); ++column) cells << table->item(row, column)->text();
    EXPECT_EQ(cells, tsv[row + 1].split(u'\t'));
  }
}

// A picture over its limits is never laid out, and its graph is not made
// either: claims that each cite thousands would make one of millions of
// arrows.
TEST(AnalysisViewTest, TheGraphIsMadeOnlyForAPictureWithinItsLimits) {
  const auto number = [](int n) {
    const std::string digits = std::to_string(n);
    return Text(digits.begin(), digits.end());
  };
  Text over = u"【請求項1】装置。";
  for (int k = 2; k <= 60; ++k) {
    over += u"【請求項" + number(k) + u"】請求項1～" + number(k - 1) + u"のいずれか一項に記載の装置。";
  }
  const Text within = u"【請求項１】装置。【請求項２】請求項１に記載の装置。";
  for (const auto& [text, pending] : {std::pair{over, false}, std::pair{within, true}}) {
    const AnalysisView view = ViewOfReport(CheckClaims(text), text);
    EXPECT_EQ(view.picture_pending, pending);
    EXPECT_EQ(view.dot.empty(), !pending);
  }
}

}  // namespace
}  // namespace zelkit::app
