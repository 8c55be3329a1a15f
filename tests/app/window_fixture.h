// The window's test fixture: the window shown and active, its controls found
// by object name, and message boxes read and dismissed as a user would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "form1.h"
#include "text_box.h"

namespace zelkit::app {

// What a modal message box showed before it was dismissed with OK.
struct ShownBox {
  bool shown = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  qsizetype button_count = 0;
  bool busy_cursor = false;  // the wait cursor was over the application
};

// Runs action; a message box that it opens is read and then dismissed with
// OK (or closed, should it have no OK), so that action can return.
inline ShownBox DismissBoxOpenedBy(const std::function<void()>& action) {
  ShownBox seen;
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || seen.shown) return;
    const QCursor* cursor = QApplication::overrideCursor();
    seen = {true,
            box->windowTitle(),
            box->text(),
            box->icon(),
            box->standardButtons(),
            box->buttons().size(),
            cursor != nullptr && cursor->shape() == Qt::WaitCursor};
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
      QTest::mouseClick(ok, Qt::LeftButton);
    } else {
      box->reject();
    }
  });
  watch.start();
  action();
  return seen;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TForm1>();
    form_->show();
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }

  template <typename Widget = TextBox>
  Widget* Find(const char* name) const {
    auto* widget = form_->findChild<Widget*>(QLatin1StringView(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  TextBox* Memo1() const { return Find("Memo1"); }
  TextBox* Memo3() const { return Find("Memo3"); }
  QPushButton* Button() const { return Find<QPushButton>("Button"); }

  // Replaces the input with text, through the clipboard and Ctrl+V.
  void Paste(const QString& text) const {
    QGuiApplication::clipboard()->setText(text);
    Memo1()->setFocus();
    QTest::keyClick(Memo1(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Memo1(), Qt::Key_V, Qt::ControlModifier);
  }

  void ClickRun() const { QTest::mouseClick(Button(), Qt::LeftButton); }

  // ツール > 行ごとの読みの樹形図: the line-by-line tree from the next run on.
  void ShowExactTree() const {
    auto* action = form_->findChild<QAction*>(QStringLiteral("ExactTreeAction"));
    ASSERT_NE(action, nullptr);
    action->trigger();
    ASSERT_TRUE(action->isChecked());
  }

  std::unique_ptr<TForm1> form_;
};

}  // namespace zelkit::app
