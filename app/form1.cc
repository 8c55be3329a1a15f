#include "form1.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <cstdint>
#include <string>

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
  FormCreate();
}

void TForm1::ConnectHandlers() {
  // Every handler runs inside the default error handler.
  const auto guarded = [this](void (TForm1::*handler)()) {
    return [this, handler] { RunHandler(this, [this, handler] { (this->*handler)(); }); };
  };
  connect(Button, &QPushButton::clicked, this, guarded(&TForm1::ButtonClick));
  connect(E1, &QAction::triggered, this, guarded(&TForm1::E1Click));
  connect(P1, &QAction::triggered, this, guarded(&TForm1::P1Click));
  connect(V1, &QAction::triggered, this, guarded(&TForm1::V1Click));
}

void TForm1::FormCreate() {
  Memo1->SetWholeText(QString());
  Memo3->SetWholeText(QString());
}

void TForm1::ButtonClick() {
  // Emptied first, so that a run that fails leaves the box empty.
  Memo3->SetWholeText(QString());
  // The input as the box holds it, line breaks included.
  // The input is read only up to the limit the tool has too; the box itself
  // takes any paste.
  const auto input_bytes = static_cast<std::uint64_t>(Memo1->SendScintilla(TextBox::SCI_GETLENGTH));
  if (input_bytes > kDefaultMaxInputBytes) {
    throw InputTooLargeError(input_bytes, kDefaultMaxInputBytes,
                             u"請求の範囲だけを貼り付けてください");
  }
  // The tree goes to the box as UTF-8, the form the box keeps it in.
  const std::string output_text = RunAnalysisUtf8(Memo1->text().toStdU16String());
  Memo3->SetWholeUtf8Text(output_text);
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
  const QStringList lines = {
      QStringLiteral("Zelkit Ver2.02"),
      QStringLiteral("(ツリー作成ツール)"),
      QStringLiteral("製作: Zelkit 開発チーム"),
      QStringLiteral("連絡先: ") + site.toString(),
  };
  return lines.join(u'\n') + u'\n';
}

}  // namespace zelkit::app
