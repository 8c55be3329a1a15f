// The window's controls and menu: where they sit and how they look.
#include <QAction>
#include <QColor>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QStatusBar>
#include <QString>
#include <QWidget>

#include "form1.h"
#include "text_box.h"
#include "tree_box.h"
#include "window_fonts.h"
#include "zelkit/wording.h"

namespace zelkit::app {
namespace {

constexpr int kClientWidth = 643;
constexpr int kClientHeight = 594;
constexpr QColor kBoxBackground(255, 251, 240);

template <typename Box>
Box* MakeBox(QWidget* client_area, const char* name, const QRect& place, const QString& tooltip) {
  auto* box = new Box(client_area);
  box->setObjectName(QLatin1StringView(name));
  box->setGeometry(place);
  box->setFont(BoxFont(box->logicalDpiY()));
  box->setPaper(kBoxBackground);
  box->setColor(box->palette().color(QPalette::WindowText));
  box->setToolTip(tooltip);
  return box;
}

}  // namespace

void TForm1::BuildClientArea() {
  auto* client_area = new QWidget(this);
  client_area->setObjectName(QStringLiteral("ClientArea"));
  client_area->setFont(FormFont());
  QPalette palette = client_area->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  client_area->setPalette(palette);
  client_area->setAutoFillBackground(true);
  setCentralWidget(client_area);

  input_box_ = MakeBox<TextBox>(client_area, "Memo1", QRect(8, 8, 625, 266),
                                QStringLiteral("ココに「特許請求の範囲」をコピーします"));
  run_button_ = new QPushButton(QStringLiteral("実 行(&R)"), client_area);
  run_button_->setObjectName(QStringLiteral("Button"));
  run_button_->setGeometry(8, 280, 625, 33);
  tree_box_ = MakeBox<TreeBox>(client_area, "Memo3", QRect(8, 319, 625, 266),
                               QStringLiteral("ココにクレームツリーが表示されます"));

  setTabOrder(input_box_, run_button_);
  setTabOrder(run_button_, tree_box_);
  input_box_->setFocus();
}

void TForm1::BuildMenu() {
  menu_bar_ = menuBar();
  menu_bar_->setObjectName(QStringLiteral("MainMenu1"));

  file_menu_ = menu_bar_->addMenu(QStringLiteral("ファイル(&F)"));
  file_menu_->setObjectName(QStringLiteral("F1"));
  // Beside Exit: a claims file read into the input box, as a dropped one.
  open_action_ = file_menu_->addAction(QStringLiteral("開く(&O)..."));
  open_action_->setObjectName(QStringLiteral("OpenAction"));
  open_action_->setShortcut(QKeySequence::Open);
  file_menu_->addSeparator();
  exit_action_ = file_menu_->addAction(QStringLiteral("終了(&E)"));
  exit_action_->setObjectName(QStringLiteral("E1"));

  // Between ファイル and ヘルプ: the tools that come beside the tree.
  tools_menu_ = menu_bar_->addMenu(QStringLiteral("ツール(&T)"));
  tools_menu_->setObjectName(QStringLiteral("ToolsMenu"));
  analysis_action_ = tools_menu_->addAction(QStringLiteral("解析結果(&A)"));
  analysis_action_->setObjectName(QStringLiteral("AnalysisAction"));
  analysis_action_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
  // The line-by-line tree, as the claims are counted line by line, also
  // where it is wrong: for those who compare with it. Off at every start.
  exact_tree_action_ = tools_menu_->addAction(QString::fromUtf8(kExactTreeName) + QStringLiteral("(&L)"));
  exact_tree_action_->setToolTip(QString::fromUtf8(kExactTreeHint));
  exact_tree_action_->setObjectName(QStringLiteral("ExactTreeAction"));
  exact_tree_action_->setCheckable(true);

  help_menu_ = menu_bar_->addMenu(QStringLiteral("ヘルプ(&H)"));
  help_menu_->setObjectName(QStringLiteral("H1"));
  manual_action_ = help_menu_->addAction(QStringLiteral("操作方法(&P)"));
  manual_action_->setObjectName(QStringLiteral("P1"));
  version_action_ = help_menu_->addAction(QStringLiteral("バージョン情報(&V)"));
  version_action_->setObjectName(QStringLiteral("V1"));
}

// A line under the client area, outside it like the menu bar above: the
// boxes and the button keep their places.
void TForm1::BuildStatusLine() {
  tree_notice_ = new QLabel(this);
  tree_notice_->setObjectName(QStringLiteral("TreeNotice"));
  // The input's phrase is quoted in it: never markup.
  tree_notice_->setTextFormat(Qt::PlainText);
  tree_notice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Three lines always, so that the tree's sentence and the verdict wrap
  // without moving the boxes.
  tree_notice_->setWordWrap(true);
  tree_notice_->setFixedHeight(3 * tree_notice_->fontMetrics().lineSpacing() + 4);
  statusBar()->addWidget(tree_notice_, 1);
  statusBar()->setSizeGripEnabled(false);
}

// The client area is 643 × 594; the menu bar lies above it and the status
// line below it, outside.
void TForm1::FitClientArea() {
  resize(kClientWidth,
         kClientHeight + menu_bar_->sizeHint().height() + statusBar()->sizeHint().height());
}

}  // namespace zelkit::app
