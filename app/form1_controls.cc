// The window's controls and menu: where they sit and how they look.
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>

#include "form1.h"
#include "text_box.h"
#include "window_fonts.h"

namespace zelkit::app {
namespace {

constexpr int kClientWidth = 643;
constexpr int kClientHeight = 594;
constexpr QColor kBoxBackground(255, 251, 240);

TextBox* MakeBox(QWidget* client_area, const char* name, const QRect& place,
                 const QString& tooltip) {
  auto* box = new TextBox(client_area);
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

  Memo1 = MakeBox(client_area, "Memo1", QRect(8, 8, 625, 266),
                  QStringLiteral("ココに「特許請求の範囲」をコピーします"));
  Button = new QPushButton(QStringLiteral("実 行(&R)"), client_area);
  Button->setObjectName(QStringLiteral("Button"));
  Button->setGeometry(8, 280, 625, 33);
  Memo3 = MakeBox(client_area, "Memo3", QRect(8, 319, 625, 266),
                  QStringLiteral("ココにクレームツリーが表示されます"));

  setTabOrder(Memo1, Button);
  setTabOrder(Button, Memo3);
  Memo1->setFocus();
}

void TForm1::BuildMenu() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

  F1 = MainMenu1->addMenu(QStringLiteral("ファイル(&F)"));
  F1->setObjectName(QStringLiteral("F1"));
  E1 = F1->addAction(QStringLiteral("終了(&E)"));
  E1->setObjectName(QStringLiteral("E1"));

  H1 = MainMenu1->addMenu(QStringLiteral("ヘルプ(&H)"));
  H1->setObjectName(QStringLiteral("H1"));
  P1 = H1->addAction(QStringLiteral("操作方法(&P)"));
  P1->setObjectName(QStringLiteral("P1"));
  V1 = H1->addAction(QStringLiteral("バージョン情報(&V)"));
  V1->setObjectName(QStringLiteral("V1"));
}

// The client area is 643 × 594; the menu bar lies above it, outside.
void TForm1::FitClientArea() {
  resize(kClientWidth, kClientHeight + MainMenu1->sizeHint().height());
}

}  // namespace zelkit::app
