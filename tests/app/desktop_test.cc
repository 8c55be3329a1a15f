// The window as a desktop program: files dropped onto the input box, the tree
// copied out with the platform's line ends, the toolkit's own texts in
// Japanese, the busy cursor and the position kept for the next start.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <iconv.h>

#include <cstdint>
#include <memory>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QList>
#include <QDate>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "form1.h"
#include "qstring_printer.h"
#include "support/test_texts.h"
#include "text_box.h"
#include "window_fixture.h"
#include "zelkit/zelkit.h"

namespace zelkit::app {
namespace {

const QString kDriveClaims = QString::fromStdU16String(testing::kDriveUnitClaims);
const QString kDriveTree = QString::fromStdU16String(testing::kDriveUnitTree);

// The UTF-8 text in CP932, as Japanese Windows saves it.
std::string Cp932Bytes(const std::string& utf8) {
  const iconv_t to_cp932 = iconv_open("CP932", "UTF-8");
  if (to_cp932 == reinterpret_cast<iconv_t>(std::intptr_t{-1})) return {};
  std::string bytes(utf8.size() * 2, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t in_left = utf8.size();
  char* out = bytes.data();
  std::size_t out_left = bytes.size();
  const std::size_t converted = iconv(to_cp932, &in, &in_left, &out, &out_left);
  iconv_close(to_cp932);
  if (converted == static_cast<std::size_t>(-1)) return {};
  bytes.resize(bytes.size() - out_left);
  return bytes;
}

class DesktopTest : public WindowTest {
 protected:
  // A file of the scratch folder holding bytes.
  QString WriteFile(const QString& name, const std::string& bytes) const {
    const QString path = folder_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }

  // Drags urls over the input box and drops them there, as the desktop's
  // file manager does; returns whether the box took the drag.
  bool DropOnInput(const QList<QUrl>& urls) const {
    QMimeData data;
    data.setUrls(urls);
    data.setText(urls.isEmpty() ? QString() : urls.front().toString());
    QWidget* target = Memo1()->viewport();
    const QPoint inside(20, 20);
    QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // The file is read once the drag has ended, from the event loop.
    QCoreApplication::processEvents();
    return drop.isAccepted();
  }

  QTemporaryDir folder_;
};

// Files dropped onto the input box

TEST_F(DesktopTest, DroppedUtf8AndCp932FilesGiveTheSameInputText) {
  const std::string utf8 = ToUtf8(testing::kDriveUnitClaims);
  const std::string cp932 = Cp932Bytes(utf8);
  ASSERT_FALSE(cp932.empty());
  ASSERT_NE(cp932, utf8);

  Paste(QStringLiteral("replaced by the file"));
  ASSERT_TRUE(DropOnInput({QUrl::fromLocalFile(WriteFile("utf8.txt", utf8))}));
  EXPECT_EQ(Memo1()->text(), kDriveClaims);

  Paste(QStringLiteral("replaced by the file"));
  ASSERT_TRUE(DropOnInput({QUrl::fromLocalFile(WriteFile("cp932.txt", cp932))}));
  EXPECT_EQ(Memo1()->text(), kDriveClaims);

  ClickRun();
  EXPECT_EQ(Memo3()->text(), kDriveTree);
}

TEST_F(DesktopTest, UndecodableFileLeavesTheInputAsItWasAndSaysWhy) {
  Paste(kDriveClaims);
  const QString path = WriteFile("broken.txt", ToUtf8(u"【請求項１】") + "\xFF");
  const ShownBox error_box =
      DismissBoxOpenedBy([&] { DropOnInput({QUrl::fromLocalFile(path)}); });
  ASSERT_TRUE(error_box.shown);
  EXPECT_EQ(error_box.icon, QMessageBox::Critical);
  EXPECT_TRUE(error_box.text.startsWith("ファイル「broken.txt」の文字コードが読めません"))
      << error_box.text.toStdString();
  // The command-line tool's own account of the fault.
  EXPECT_TRUE(error_box.text.contains("UTF-8 としても CP932 としても読めないバイトがあります")) << error_box.text.toStdString();
  EXPECT_TRUE(error_box.text.contains("保存してから、もう一度読み込んでください"))
      << error_box.text.toStdString();
  EXPECT_EQ(Memo1()->text(), kDriveClaims);
}

// Files that the box could not hold as they are, or that never end: each is
// refused with its reason, and the input stays as it was.
TEST_F(DesktopTest, FilesTheBoxCannotHoldAreRefusedWithTheirReason) {
  Paste(kDriveClaims);
  const QString fifo = folder_.filePath(QStringLiteral("pipe"));
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  struct Case {
    QString path;
    QString says;
  };
  const Case cases[] = {
      {WriteFile("nul.txt", ToUtf8(u"【請求項１】Ａ。") + std::string(1, '\0') + ToUtf8(u"【請求項２】Ｂ。")),
       QStringLiteral("NUL 文字")},
      {WriteFile("large.txt", std::string((std::size_t{8} << 20) + 1, 'a')), QStringLiteral("入力が大きすぎます")},
      {fifo, QStringLiteral("通常のファイルではありません")},
      {QStringLiteral("/dev/zero"), QStringLiteral("通常のファイルではありません")},
  };
  for (const Case& c : cases) {
    const ShownBox error_box = DismissBoxOpenedBy([&] { DropOnInput({QUrl::fromLocalFile(c.path)}); });
    ASSERT_TRUE(error_box.shown) << c.path.toStdString();
    EXPECT_TRUE(error_box.text.contains(c.says)) << error_box.text.toStdString();
    EXPECT_EQ(Memo1()->text(), kDriveClaims);
  }
}

TEST_F(DesktopTest, FileThatCannotBeOpenedLeavesTheInputAsItWas) {
  Paste(kDriveClaims);
  for (const QString& path : {folder_.filePath("missing.txt"), folder_.path()}) {
    const ShownBox error_box =
        DismissBoxOpenedBy([&] { DropOnInput({QUrl::fromLocalFile(path)}); });
    ASSERT_TRUE(error_box.shown) << path.toStdString();
    EXPECT_TRUE(error_box.text.contains(QFileInfo(path).fileName())) << error_box.text.toStdString();
    EXPECT_EQ(Memo1()->text(), kDriveClaims);
  }
}

TEST_F(DesktopTest, DragsOfSeveralFilesOrWebAddressesAreRefused) {
  Paste(kDriveClaims);
  const QUrl file = QUrl::fromLocalFile(WriteFile("a.txt", "a"));
  EXPECT_FALSE(DropOnInput({file, QUrl::fromLocalFile(WriteFile("b.txt", "b"))}));
  EXPECT_FALSE(DropOnInput({QUrl(QStringLiteral("https://zelkit.example/claims.txt"))}));
  EXPECT_EQ(Memo1()->text(), kDriveClaims);
}

// Copying the tree

TEST_F(DesktopTest, CopiedTreeHasLineFeedsWhileTheBoxKeepsCrLf) {
  Paste(kDriveClaims);
  ClickRun();
  QGuiApplication::clipboard()->clear();
  Memo3()->setFocus();
  QTest::keyClick(Memo3(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(Memo3(), Qt::Key_C, Qt::ControlModifier);

  QString with_lf = kDriveTree;
  with_lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), with_lf);
  EXPECT_EQ(Memo3()->text(), kDriveTree);
}

// The text stands off the frame, as in a memo: the tree's first glyph does
// not touch it.
TEST_F(DesktopTest, TextStandsOffTheFrame) {
  for (TextBox* box : {Memo1(), Memo3()}) {
    EXPECT_EQ(box->SendScintilla(QsciScintillaBase::SCI_GETMARGINLEFT), TextBox::kTextInset)
        << box->objectName().toStdString();
  }
}

// The toolkit's own texts

TEST_F(DesktopTest, ContextMenusOfBothBoxesAreJapanese) {
  for (TextBox* box : {Memo1(), Memo3()}) {
    const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (const QAction* action : menu->actions()) {
      if (!action->isSeparator()) items.push_back(action->text());
    }
    EXPECT_EQ(items, QStringList({"元に戻す(&U)", "やり直し(&R)", "切り取り(&T)", "コピー(&C)",
                                  "貼り付け(&P)", "削除(&D)", "すべて選択(&A)"}))
        << box->objectName().toStdString();
  }
}

TEST_F(DesktopTest, QtStandardDialogTextsAreJapanese) {
  // Debian's qtbase_ja.qm, whatever the locale the tests run in.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "キャンセル");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "はい(&Y)");
  // The file dialogs' dates.
  EXPECT_EQ(QLocale().toString(QDate(2026, 12, 15), QLocale::ShortFormat), "2026/12/15");
}

// The busy cursor

TEST_F(DesktopTest, RunShowsTheBusyCursorUntilItsTreeIsShown) {
  Paste(kDriveClaims);
  bool busy_while_shown = false;
  QObject::connect(Memo3(), &TextBox::textChanged, [&] {
    const QCursor* cursor = QApplication::overrideCursor();
    busy_while_shown = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
  });
  ClickRun();
  ASSERT_EQ(Memo3()->text(), kDriveTree);
  EXPECT_TRUE(busy_while_shown);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The window's position

TEST_F(DesktopTest, WindowOpensWhereItWasLastClosed) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QPoint place = screen.topLeft() + QPoint(37, 23);
  form_->move(place);
  form_->close();
  EXPECT_EQ(TForm1().pos(), place);

  // A position that lies on no screen any more is forgotten.
  form_->show();
  form_->move(screen.bottomRight() + QPoint(5000, 5000));
  form_->close();
  EXPECT_TRUE(screen.contains(TForm1().pos() + QPoint(24, 12)));
}

}  // namespace
}  // namespace zelkit::app
