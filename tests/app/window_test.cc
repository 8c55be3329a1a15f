// The window as a person uses it: paste into the input box, press the run
// button or Alt+R, read the output box, open the menus, dismiss the boxes.
#include <gtest/gtest.h>
#include <QLabel>
#include <fstream>
#include <filesystem>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include "form1.h"
#include "manual.h"
#include "text_box.h"
#include "qstring_printer.h"
#include "support/test_texts.h"
#include "window_fixture.h"
#include "zelkit/wording.h"
#include "zelkit/zelkit.h"

namespace zelkit::app {
namespace {

const QString kDriveClaims = QString::fromStdU16String(testing::kDriveUnitClaims);

// The box holds the tree as the analysis wrote it: rows ended by CR LF.
const QString kDriveTree = QString::fromStdU16String(testing::kDriveUnitTree);

// A range without its upper number once prepared: 請求項1～請求項3.
const QString kCutRangeClaims = QStringLiteral(
    "【請求項１】\r\n"
    "　モータ。\r\n"
    "【請求項２】\r\n"
    "　請求項１乃至請求項３のいずれかに記載のモータ。\r\n");

class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  void Open(const QUrl& url) { opened.push_back(url); }
};

// Start-up and the window's shape

TEST_F(WindowTest, StartsWithBothBoxesEmpty) {
  EXPECT_EQ(form_->windowTitle(), "Zelkit202C");
  EXPECT_TRUE(Memo1()->text().isEmpty());
  EXPECT_TRUE(Memo3()->text().isEmpty());
  EXPECT_FALSE(Memo3()->isReadOnly());
}

TEST_F(WindowTest, ClientAreaLiesBelowTheMenuAndControlsKeepTheirPlaces) {
  EXPECT_EQ(form_->centralWidget()->size(), QSize(643, 594));
  EXPECT_GE(form_->centralWidget()->y(), form_->menuBar()->height());

  const struct {
    const char* name;
    QRect place;
  } kPlaces[] = {
      {"Memo1", {8, 8, 625, 266}},
      {"Button", {8, 280, 625, 33}},
      {"Memo3", {8, 319, 625, 266}},
  };
  for (const QSize window_size : {form_->size(), QSize(900, 800), QSize(300, 200)}) {
    form_->resize(window_size);
    QCoreApplication::processEvents();
    for (const auto& [name, place] : kPlaces) {
      EXPECT_EQ(Find<QWidget>(name)->geometry(), place) << name << " in " << window_size.width();
    }
  }
}

TEST_F(WindowTest, BoxesShowTheirTooltipsAndBothScrollBars) {
  const struct {
    const char* name;
    QString tooltip;
  } kBoxes[] = {
      {"Memo1", "ココに「特許請求の範囲」をコピーします"},
      {"Memo3", "ココにクレームツリーが表示されます"},
  };
  ClickRun();  // setting the text must not take the scroll bars away
  for (const auto& [name, tooltip] : kBoxes) {
    TextBox* box = Find(name);
    EXPECT_TRUE(box->verticalScrollBar()->isVisible()) << name;
    EXPECT_TRUE(box->horizontalScrollBar()->isVisible()) << name;

    const QPoint inside(20, 20);
    QHelpEvent hover(QEvent::ToolTip, inside, box->viewport()->mapToGlobal(inside));
    QApplication::sendEvent(box->viewport(), &hover);
    EXPECT_EQ(QToolTip::text(), tooltip) << name;
    QToolTip::hideText();
  }
}

TEST_F(WindowTest, TabMovesFromInputToButtonToOutput) {
  Memo1()->setFocus();
  QTest::keyClick(Memo1(), Qt::Key_Tab);
  EXPECT_TRUE(Button()->hasFocus());
  QTest::keyClick(Button(), Qt::Key_Tab);
  EXPECT_TRUE(Memo3()->hasFocus());
  EXPECT_TRUE(Memo1()->text().isEmpty()) << "Tab was typed into the box";
}

// The run

TEST_F(WindowTest, RunShowsTheClaimTreeAndLeavesTheInputAsItWas) {
  Paste(kDriveClaims);
  const QString pasted = Memo1()->text();
  ASSERT_FALSE(pasted.isEmpty());

  ClickRun();
  EXPECT_EQ(Memo3()->text(), kDriveTree);
  ClickRun();
  EXPECT_EQ(Memo3()->text(), kDriveTree) << "a second run gives the same tree";
  EXPECT_EQ(Memo1()->text(), pasted);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor is gone";
}

TEST_F(WindowTest, AltRRunsLikeAClick) {
  Paste(kDriveClaims);
  // The button shows itself pressed for a moment before it clicks.
  QSignalSpy clicked(Button(), &QPushButton::clicked);
  QTest::keyClick(form_.get(), Qt::Key_R, Qt::AltModifier);
  ASSERT_TRUE(clicked.wait(2000));
  EXPECT_EQ(Memo3()->text(), kDriveTree);
}

TEST_F(WindowTest, EmptyInputGivesTheSingleRow) {
  ClickRun();
  EXPECT_EQ(Memo3()->text(), "(1)");
}

TEST_F(WindowTest, TextTypedIntoTheOutputIsReplacedByTheNextRun) {
  Paste(kDriveClaims);
  ClickRun();
  Memo3()->setFocus();
  QTest::keyClicks(Memo3(), "typed by hand");
  ASSERT_TRUE(Memo3()->text().contains("typed by hand"));

  ClickRun();
  EXPECT_EQ(Memo3()->text(), kDriveTree);
}

// The line-by-line tree of a range it cannot read ends the run in the
// error box.
TEST_F(WindowTest, FailedRunShowsItsMessageLeavesTheOutputEmptyAndTheNextRunWorks) {
  ShowExactTree();
  Paste(kDriveClaims);
  ClickRun();
  ASSERT_FALSE(Memo3()->text().isEmpty());

  Paste(kCutRangeClaims);
  const QString pasted = Memo1()->text();
  const ShownBox error_box = DismissBoxOpenedBy([this] { ClickRun(); });
  ASSERT_TRUE(error_box.shown);
  EXPECT_EQ(error_box.text, "'' は整数ではありません.");
  EXPECT_EQ(error_box.title, "zelkit_window_tests") << "the program file's name";
  EXPECT_EQ(error_box.icon, QMessageBox::Critical);
  EXPECT_EQ(error_box.buttons, QMessageBox::Ok);
  EXPECT_EQ(error_box.button_count, 1);
  EXPECT_FALSE(error_box.busy_cursor) << "the run is over while its message shows";
  EXPECT_TRUE(Memo3()->text().isEmpty());
  EXPECT_EQ(Memo1()->text(), pasted);

  EXPECT_TRUE(form_->isVisible());
  Paste(kDriveClaims);
  EXPECT_FALSE(DismissBoxOpenedBy([this] { ClickRun(); }).shown);
  EXPECT_EQ(Memo3()->text(), kDriveTree);
}

// Every citation form of the table the tool is held to: the tree the box
// shows, with CR LF, and the sentence under it; no error box.
TEST_F(WindowTest, TheTreeShownIsTheRightOneAndTheLineUnderItSaysWhy) {
  std::ifstream file(std::filesystem::path(ZELKIT_CLI_DATA_DIR) / "shown_trees.json");
  const nlohmann::json cases = nlohmann::json::parse(file);
  const auto* notice = form_->findChild<QLabel*>(QStringLiteral("TreeNotice"));
  ASSERT_NE(notice, nullptr);
  for (const nlohmann::json& c : cases) {
    SCOPED_TRACE(c["name"].get<std::string>());
    Paste(QString::fromStdString(c["text"].get<std::string>()));
    QSignalSpy checked(form_.get(), &TForm1::ChecksShown);
    EXPECT_FALSE(DismissBoxOpenedBy([this] { ClickRun(); }).shown);
    QString tree = QString::fromStdString(c["tree"].get<std::string>());
    tree.replace(u'\n', QStringLiteral("\r\n"));
    EXPECT_EQ(Memo3()->text(), tree);
    // The sentence at once, the verdict after it once the checks are done.
    ASSERT_TRUE(checked.count() > 0 || checked.wait(10'000));
    const QString sentence = QString::fromStdString(c["notice"].get<std::string>());
    const QString verdict = QString::fromStdString(VerdictLine(CheckClaims(Memo1()->text().toStdU16String())));
    EXPECT_EQ(notice->text(), sentence.isEmpty() ? verdict : sentence + u'\n' + verdict);
  }
  // The range the line-by-line reading cannot read: a tree, not a box.
  Paste(kCutRangeClaims);
  EXPECT_FALSE(DismissBoxOpenedBy([this] { ClickRun(); }).shown);
  EXPECT_EQ(Memo3()->text(), "1\r\n└2\r\n");
  EXPECT_TRUE(notice->text().contains(QStringLiteral("「請求項１乃至請求項３」"))) << notice->text().toStdString();
}

// Hostile pastes: a text over the input limit is refused with its size, a
// range of 100,000 digits shows the start of its quote and its length, and
// the window stays usable after both.
TEST_F(WindowTest, HugePastesEndWithAShortMessage) {
  ShowExactTree();
  const struct {
    QString pasted;
    QString message;
  } kCases[] = {
      // 28,436 lines of 295 bytes in UTF-8, 12 bytes over the limit.
      {(QString(98, u'Ａ') + "\n").repeated(28'436),
       "入力が大きすぎます：8,388,620 バイトあります（上限 8,388,608 バイト）。"
       "請求の範囲だけを貼り付けてください."},
      {"【請求項１】【請求項２】請求項" + QString(100'000, u'1') + "～1",
       "'11111111111111111111…（100,000 文字）' は整数ではありません."},
  };
  for (const auto& [pasted, message] : kCases) {
    Paste(pasted);
    const ShownBox error_box = DismissBoxOpenedBy([this] { ClickRun(); });
    ASSERT_TRUE(error_box.shown);
    EXPECT_EQ(error_box.text, message);
    EXPECT_TRUE(Memo3()->text().isEmpty());
  }
  Paste(kDriveClaims);
  ClickRun();
  EXPECT_EQ(Memo3()->text(), kDriveTree);
}

// A paste is counted as pasted: within the limit with its LF line
// breaks, it would be over it if the box added a CR to each.
TEST_F(WindowTest, APasteWithinTheLimitIsRunAsTheToolWouldRunIt) {
  const QString pasted = "【請求項１】" + (QString(98, u'Ａ') + "\n").repeated(28'434);
  Paste(pasted);
  const ShownBox error_box = DismissBoxOpenedBy([this] { ClickRun(); });
  EXPECT_FALSE(error_box.shown) << error_box.text.toStdString();
  EXPECT_EQ(Memo3()->text(), "1\r\n");
}

// The menu

TEST_F(WindowTest, VersionBoxShowsFourLinesAndOnlyOk) {
  QTest::keyClick(form_.get(), Qt::Key_H, Qt::AltModifier);
  auto* help_menu = Find<QMenu>("H1");
  ASSERT_TRUE(QTest::qWaitFor([&] { return help_menu->isVisible(); }));

  const ShownBox version_box = DismissBoxOpenedBy([&] { QTest::keyClick(help_menu, Qt::Key_V); });
  ASSERT_TRUE(version_box.shown);
  EXPECT_EQ(version_box.title, "バージョン情報");
  EXPECT_EQ(version_box.icon, QMessageBox::NoIcon);
  EXPECT_EQ(version_box.buttons, QMessageBox::Ok);
  EXPECT_EQ(version_box.button_count, 1);
  const QStringList lines = version_box.text.split(u'\n');
  ASSERT_EQ(lines.size(), 5) << "four lines, each ended by LF";
  EXPECT_EQ(lines[0], "Zelkit Ver2.02");
  EXPECT_EQ(lines[1], "(ツリー作成ツール)");
  EXPECT_FALSE(lines[2].isEmpty());
  EXPECT_FALSE(lines[3].isEmpty());
  EXPECT_TRUE(lines[4].isEmpty());
}

TEST_F(WindowTest, HowToUseOpensTheManualInTheBrowser) {
  UrlCatcher browser;
  const QStringList schemes = {"https", "http", "file"};
  for (const QString& scheme : schemes) QDesktopServices::setUrlHandler(scheme, &browser, "Open");

  QTest::keyClick(form_.get(), Qt::Key_H, Qt::AltModifier);
  auto* help_menu = Find<QMenu>("H1");
  ASSERT_TRUE(QTest::qWaitFor([&] { return help_menu->isVisible(); }));
  QTest::keyClick(help_menu, Qt::Key_P);
  // On a busy machine the menu may act a moment later: the catcher stays
  // until it has, so that no real browser is started.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !browser.opened.isEmpty(); }));

  for (const QString& scheme : schemes) QDesktopServices::unsetUrlHandler(scheme);
  ASSERT_EQ(browser.opened.size(), 1);
  const QUrl& manual = browser.opened[0];
  EXPECT_EQ(manual, ManualAddress());
  if (OnlineManual().isEmpty()) {
    // The build's own manual, made before the tests run.
    ASSERT_TRUE(manual.isLocalFile()) << manual.toString().toStdString();
    EXPECT_TRUE(QFileInfo(manual.toLocalFile()).isFile()) << manual.toString().toStdString();
    EXPECT_TRUE(manual.path().endsWith("/manual.html"));
  } else {
    EXPECT_EQ(manual.path(), "/manual/download_support.html");
    EXPECT_FALSE(manual.host().isEmpty());
  }
}

// ファイル > 開く… reads a claims file into the input box, as a dropped one;
// choosing nothing leaves the box as it was.
TEST_F(WindowTest, OpenReadsAClaimsFileIntoTheInputBox) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("claims.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QStringLiteral("【請求項１】Ａ。\r\n").toUtf8());
  file.close();

  auto* open = Find<QAction>("OpenAction");
  EXPECT_EQ(open->text(), "開く(&O)...");
  EXPECT_EQ(open->shortcut(), QKeySequence(QKeySequence::Open));
  QString chosen = path;
  form_->SetFileChooser([&chosen](QWidget*) { return chosen; });
  open->trigger();
  EXPECT_EQ(Memo1()->text(), "【請求項１】Ａ。\r\n");
  chosen.clear();
  open->trigger();
  EXPECT_EQ(Memo1()->text(), "【請求項１】Ａ。\r\n");
}

// A Word document, a filing's HTML and a publication's XML open as their
// claims section, which gives the tree of the text they were made from; a
// text file named .docx is refused with the core's message naming it, and
// the box keeps what it had.
TEST_F(WindowTest, OpenReadsTheClaimsOfADocument) {
  auto* open = Find<QAction>("OpenAction");
  QString chosen;
  form_->SetFileChooser([&chosen](QWidget*) { return chosen; });
  for (const char* document : {"four_claims.docx", "four_claims.html", "four_claims_jpo.xml"}) {
    SCOPED_TRACE(document);
    chosen = QStringLiteral(ZELKIT_DOCUMENTS_DATA "/") + QString::fromUtf8(document);
    open->trigger();
    ClickRun();
    EXPECT_EQ(Memo3()->text(), QStringLiteral("1\r\n├2\r\n｜└3\r\n｜　└4\r\n└3\r\n　└4\r\n"));
  }
  const QString kept = Memo1()->text();
  QTemporaryDir dir;
  chosen = dir.filePath(QStringLiteral("claims.docx"));
  QFile file(chosen);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QStringLiteral("【請求項１】Ａ。\r\n").toUtf8());
  file.close();
  const ShownBox error_box = DismissBoxOpenedBy([&] { open->trigger(); });
  EXPECT_TRUE(error_box.text.startsWith(QStringLiteral("「claims.docx」は Word 文書（.docx）ではありません")))
      << error_box.text.toStdString();
  EXPECT_EQ(Memo1()->text(), kept);
}

TEST_F(WindowTest, OpeningTheFileMenuKeepsTheProgramAndExitEndsItWithCodeZero) {
  auto* file_menu = Find<QMenu>("F1");
  QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
  bool menu_opened = false;
  bool running_with_menu_open = false;

  const QPoint place = form_->pos() + QPoint(11, 7);
  form_->move(place);
  QTimer::singleShot(0, form_.get(), [&] {
    QTest::keyClick(form_.get(), Qt::Key_F, Qt::AltModifier);
    menu_opened = QTest::qWaitFor([&] { return file_menu->isVisible(); });
    QTest::qWait(50);
    running_with_menu_open = form_->isVisible() && quitting.isEmpty();
    QTest::keyClick(file_menu, Qt::Key_E);
  });
  QTimer stuck;
  stuck.setSingleShot(true);
  QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  stuck.start(10'000);

  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(menu_opened);
  EXPECT_TRUE(running_with_menu_open);
  EXPECT_EQ(quitting.size(), 1);
  EXPECT_EQ(TForm1().pos(), place) << "the next start opens where Exit left the window";
}

// The tree's columns line up only when "├", "└", "｜" and "　" are exactly two
// ASCII cells wide, as the boxes measure and draw them.
TEST_F(WindowTest, BoxFontsLineTheTreeUp) {
  const QStringList japanese_fixed = {"ＭＳ ゴシック", "MS Gothic", "IPAGothic", "VL Gothic",
                                      "Noto Sans Mono CJK JP"};
  if (std::none_of(japanese_fixed.begin(), japanese_fixed.end(), QFontDatabase::hasFamily)) {
    GTEST_SKIP() << "no fixed-pitch Japanese font is installed";
  }
  for (TextBox* box : {Memo1(), Memo3()}) {
    const auto width = [box](const char* utf8) {
      return box->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                uintptr_t{QsciScintillaBase::STYLE_DEFAULT}, utf8);
    };
    const long cell = width("0");
    EXPECT_GT(cell, 0);
    EXPECT_EQ(width("0123456789"), 10 * cell);
    for (const char* glyph : {"├", "└", "｜", "　"}) {
      EXPECT_EQ(width(glyph), 2 * cell) << box->objectName().toStdString() << " " << glyph;
    }
    EXPECT_EQ(width("｜　└4"), 7 * cell) << box->objectName().toStdString();
  }
}

}  // namespace
}  // namespace zelkit::app

#include "window_test.moc"
