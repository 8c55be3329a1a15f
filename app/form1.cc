#include "app/form1.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "app/error_handler.h"
#include "app/manual_url.h"
#include "app/text_box.h"
#include "zelkit/zelkit.h"

namespace zelkit::app {
TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Zelkit202C"));
  BuildClientArea();
  BuildMenu();
  FitClientArea();
  ConnectHandlers();
  FormCreate();
}

void TForm1::ConnectHandlers() {
  connect(Button, &QPushButton::clicked, this, [this] { RunHandler(this, [this] { ButtonClick(); }); });
  connect(E1, &QAction::triggered, this, [this] { RunHandler(this, [this] { E1Click(); }); });
  connect(P1, &QAction::triggered, this, [this] { RunHandler(this, [this] { P1Click(); }); });
  connect(V1, &QAction::triggered, this, [this] { RunHandler(this, [this] { V1Click(); }); });
}

void TForm1::FormCreate() {
  Memo1->SetWholeText(QString());
  Memo3->SetWholeText(QString());
}

void TForm1::ButtonClick() {
  // Emptied first, so that a run that fails leaves the box empty.
  Memo3->SetWholeText(QString());
  const Text output_text = RunAnalysis(Memo1->text().toStdU16String());
  Memo3->SetWholeText(QString::fromStdU16String(output_text));
}

void TForm1::E1Click() { QCoreApplication::quit(); }

void TForm1::P1Click() { QDesktopServices::openUrl(QUrl(QString::fromUtf8(kManualUrl))); }

void TForm1::V1Click() {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("バージョン情報"), VersionText(),
                  QMessageBox::Ok, this);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

QString VersionText() {
  QUrl site(QString::fromUtf8(kManualUrl));
  site.setPath(QStringLiteral("/"));
  return QStringLiteral("Zelkit Ver2.02\n"
                        "(ツリー作成ツール)\n"
                        "製作: Zelkit 開発チーム\n"
                        "連絡先: ") +
         site.toString() + u'\n';
}

}  // namespace zelkit::app
