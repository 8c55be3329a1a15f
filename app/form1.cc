#include "form1.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "error_handler.h"
#include "manual_url.h"
#include "text_box.h"
#include "zelkit/zelkit.h"

namespace zelkit::app {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Zelkit202C"));
  BuildClientArea();
  BuildMenu();
  FitClientArea();
  ConnectHandlers();
  EmptyBoxes();
}

void TForm1::ConnectHandlers() {
  // Every handler runs inside the default error handler.
  const auto guarded = [this](void (TForm1::*handler)()) {
    return [this, handler] { RunHandler(this, [this, handler] { (this->*handler)(); }); };
  };
  connect(run_button_, &QPushButton::clicked, this, guarded(&TForm1::OnRunClicked));
  connect(exit_action_, &QAction::triggered, this, guarded(&TForm1::OnExitTriggered));
  connect(manual_action_, &QAction::triggered, this, guarded(&TForm1::OnManualTriggered));
  connect(version_action_, &QAction::triggered, this, guarded(&TForm1::OnVersionTriggered));
}

void TForm1::EmptyBoxes() {
  input_box_->SetWholeText(QString());
  tree_box_->SetWholeText(QString());
}

void TForm1::OnRunClicked() {
  // Emptied first, so that a run that fails leaves the box empty.
  tree_box_->SetWholeText(QString());
  // The input as the box holds it, line breaks included.
  const Text output_text = RunAnalysis(input_box_->text().toStdU16String());
  tree_box_->SetWholeText(QString::fromStdU16String(output_text));
}

void TForm1::OnExitTriggered() { QCoreApplication::quit(); }

void TForm1::OnManualTriggered() { QDesktopServices::openUrl(QUrl(QString::fromUtf8(kManualUrl))); }

void TForm1::OnVersionTriggered() {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("バージョン情報"), VersionText(),
                  QMessageBox::Ok, this);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

QString VersionText() {
  QUrl site(QString::fromUtf8(kManualUrl));
  site.setPath(QStringLiteral("/"));
  const QStringList lines = {
      QStringLiteral("Zelkit Ver2.02"),
      QStringLiteral("(ツリー作成ツール)"),
      QStringLiteral("製作: Zelkit 開発チーム"),
      QStringLiteral("連絡先: ") + site.toString(),
  };
  return lines.join(u'\n') + u'\n';
}

}  // namespace zelkit::app
