#include "form1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "claims_file.h"
#include "error_handler.h"
#include "file_drop.h"
#include "manual_url.h"
#include "text_box.h"
#include "tree_box.h"
#include "window_place.h"
#include "zelkit/zelkit.h"

namespace zelkit::app {
namespace {

// The wait cursor over the application while it lives. Set at once: a run
// that ends within a moment is over before the cursor is drawn anew.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Zelkit202C"));
  BuildClientArea();
  BuildMenu();
  FitClientArea();
  ConnectHandlers();
  EmptyBoxes();
  RestoreWindowPlace(*this);
}

void TForm1::closeEvent(QCloseEvent* event) {
  SaveWindowPlace(*this);
  QMainWindow::closeEvent(event);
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
  // Queued, so that the drag has ended before a message box can open.
  connect(new FileDropTarget(input_box_), &FileDropTarget::FileDropped, this,
          &TForm1::OpenClaimsFile, Qt::QueuedConnection);
}

void TForm1::EmptyBoxes() {
  input_box_->SetWholeText(QString());
  tree_box_->SetWholeText(QString());
}

void TForm1::OnRunClicked() {
  const BusyCursor busy;
  // Emptied first, so that a run that fails leaves the box empty.
  tree_box_->SetWholeText(QString());
  // The input as the box holds it, line breaks included.
  const Text output_text = RunAnalysis(input_box_->text().toStdU16String());
  tree_box_->SetWholeText(QString::fromStdU16String(output_text));
}

void TForm1::OpenClaimsFile(const QString& path) {
  RunHandler(this, [this, &path] { LoadClaimsFile(path); });
}

void TForm1::LoadClaimsFile(const QString& path) {
  const BusyCursor busy;
  input_box_->SetWholeText(ReadClaimsFile(path));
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
