#include "form1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "analysis_view.h"
#include "analysis_window.h"
#include "claims_file.h"
#include "error_handler.h"
#include "file_drop.h"
#include "manual.h"
#include "text_box.h"
#include "tree_box.h"
#include "window_place.h"
#include "zelkit/compare.h"
#include "zelkit/wording.h"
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
  BuildStatusLine();
  FitClientArea();
  analysis_window_ = new AnalysisWindow(this);
  ConnectHandlers();
  EmptyBoxes();
  RestoreWindowPlace(*this);
}

void TForm1::closeEvent(QCloseEvent* event) {
  SaveWindowPlace(*this);
  QMainWindow::closeEvent(event);
}

TForm1::~TForm1() = default;

void TForm1::ConnectHandlers() {
  // Every handler runs inside the default error handler.
  const auto guarded = [this](void (TForm1::*handler)()) {
    return [this, handler] { RunHandler(this, [this, handler] { (this->*handler)(); }); };
  };
  connect(run_button_, &QPushButton::clicked, this, guarded(&TForm1::OnRunClicked));
  connect(open_action_, &QAction::triggered, this, guarded(&TForm1::OnOpenTriggered));
  connect(exit_action_, &QAction::triggered, this, guarded(&TForm1::OnExitTriggered));
  connect(manual_action_, &QAction::triggered, this, guarded(&TForm1::OnManualTriggered));
  connect(version_action_, &QAction::triggered, this, guarded(&TForm1::OnVersionTriggered));
  connect(analysis_action_, &QAction::triggered, this, guarded(&TForm1::OnAnalysisTriggered));
  connect(analysis_window_, &AnalysisWindow::PhraseSelected, this, &TForm1::SelectInputPhrase);
  // A new filing date checks the claims of the last run again, while the
  // input box still holds them.
  connect(analysis_window_, &AnalysisWindow::FiledChanged, this, [this] {
    if (newest_checks_->load() != 0 && checks_edits_ == input_edits_) {
      StartChecks(input_box_->text().toStdU16String(), nullptr);
    }
  });
  connect(analysis_window_, &AnalysisWindow::ComparisonRequested, this,
          [this](const QString& before) { RunHandler(analysis_window_, [&] { CompareWithInput(before); }); });
  connect(analysis_window_, &AnalysisWindow::ComparedPhraseSelected, this,
          [this](qsizetype begin, qsizetype end) { SelectPhraseOfInput(begin, end, compared_edits_); });
  connect(input_box_, &QsciScintilla::textChanged, this, [this] { ++input_edits_; });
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
  tree_notice_->clear();
  // The input as the box holds it, line breaks included.
  // The input is read only up to the limit the tool has too; the box itself
  // takes any paste.
  const std::uint64_t input_bytes = input_box_->PastedBytes();
  if (input_bytes > kDefaultMaxInputBytes) {
    throw InputTooLargeError(input_bytes, kDefaultMaxInputBytes,
                             u"請求の範囲だけを貼り付けてください");
  }
  Text input = input_box_->text().toStdU16String();
  // The checks follow every run, also one whose tree fails (they say why),
  // once the tree is shown.
  // What the run read goes to the checks, which then read the text once more,
  // not twice.
  std::shared_ptr<const ExactScan> scan;
  shown_notice_.reset();
  try {
    // The tree goes to the box as UTF-8, the form the box keeps it in.
    if (exact_tree_action_->isChecked()) {
      tree_box_->SetWholeUtf8Text(RunTreeUtf8(input, {}, scan));
    } else {
      const ShownTree shown = ShowTree(input);
      scan = shown.scan;
      StringSink tree;
      shown.tree.Write(tree, LineBreak::kCrLf);
      tree_box_->SetWholeUtf8Text(tree.text);
      shown_notice_ = QString::fromStdString(shown.notice);
      tree_notice_->setText(*shown_notice_);
    }
  } catch (...) {
    StartChecks(std::move(input), std::move(scan));
    throw;
  }
  StartChecks(std::move(input), std::move(scan));
}

void TForm1::StartChecks(Text input, std::shared_ptr<const ExactScan> scan) {
  const unsigned run = ++*newest_checks_;
  checks_edits_ = input_edits_;
  analysis_window_->ShowStatus(QString::fromUtf8(kChecksUnderWay));
  const std::optional<FilingDate> filed = analysis_window_->Filed();
  auto* watcher = new QFutureWatcher<AnalysisView>(this);
  connect(watcher, &QFutureWatcher<AnalysisView>::finished, this, [this, watcher, run] {
    watcher->deleteLater();
    RunHandler(this, [&] { OnChecksFinished(run, watcher->result()); });
  });
  // The full reading repeats whole subtrees too; off the window's thread, the
  // tree is shown while it runs.
  watcher->setFuture(QtConcurrent::run([input = std::move(input), scan = std::move(scan),
                                        newest = newest_checks_, run, filed] {
    // A newer run's checks make these useless: their view is never shown.
    if (newest->load() != run) return AnalysisView{};
    CheckRequest request;
    request.scan = scan;
    request.filed = filed;
    return ViewOfReport(CheckClaims(input, request), input);
  }));
}

void TForm1::OnChecksFinished(unsigned run, const AnalysisView& view) {
  if (run != newest_checks_->load()) return;  // a newer run is under way
  shown_edits_ = checks_edits_;
  analysis_window_->Show(view);
  // Which tree is shown and why, then the verdict: who keeps the analysis
  // window closed still reads whether the office will refuse the claims.
  QStringList line;
  for (const QString& part : {shown_notice_.value_or(view.tree_notice), view.verdict}) {
    if (!part.isEmpty()) line << part;
  }
  tree_notice_->setText(line.join(u'\n'));
  tree_notice_->setToolTip(tree_notice_->text());
  if (view.calls_for_attention && analysis_window_->ComesUpOnErrors()) {
    analysis_window_->ComeUpBeside(this);
  }
  emit ChecksShown();
  if (view.picture_pending) StartPicture(run, view.dot);
}

void TForm1::StartPicture(unsigned run, std::string dot) {
  auto* watcher = new QFutureWatcher<LaidOutPicture>(this);
  connect(watcher, &QFutureWatcher<LaidOutPicture>::finished, this, [this, watcher, run] {
    watcher->deleteLater();
    if (run != newest_checks_->load()) return;  // a newer run's picture comes
    const LaidOutPicture picture = watcher->result();
    analysis_window_->ShowPicture(picture.svg, picture.note);
    emit PictureShown();
  });
  watcher->setFuture(QtConcurrent::run([dot = std::move(dot), newest = newest_checks_, run] {
    if (newest->load() != run) return LaidOutPicture{};
    return LayOutPicture(dot);
  }));
}

void TForm1::OnAnalysisTriggered() { analysis_window_->Open(this); }

void TForm1::CompareWithInput(const QString& before_text) {
  const BusyCursor busy;
  // Both texts are held to the limit of a run.
  const auto before_bytes = static_cast<std::uint64_t>(before_text.toUtf8().size());
  const std::uint64_t after_bytes = input_box_->PastedBytes();
  for (const std::uint64_t bytes : {before_bytes, after_bytes}) {
    if (bytes > kDefaultMaxInputBytes) {
      throw InputTooLargeError(bytes, kDefaultMaxInputBytes, u"請求の範囲だけを貼り付けてください");
    }
  }
  compared_edits_ = input_edits_;
  const ClaimsComparison comparison =
      CompareClaims(before_text.toStdU16String(), input_box_->text().toStdU16String());
  analysis_window_->ShowComparison(ViewOfComparison(comparison));
}

void TForm1::SelectInputPhrase(qsizetype begin, qsizetype end) {
  SelectPhraseOfInput(begin, end, shown_edits_);
}

void TForm1::SelectPhraseOfInput(qsizetype begin, qsizetype end, unsigned made_at) {
  if (made_at != input_edits_) {
    analysis_window_->ShowStatus(
        QString::fromUtf8(kFindingOfEarlierText));
    return;
  }
  // Scintilla counts bytes of UTF-8; the offsets count UTF-16 code units.
  const auto position = [this](qsizetype offset) {
    return input_box_->SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS, 0L,
                                     static_cast<long>(offset));
  };
  const long from = position(begin);
  const long to = position(end);
  // (wParam, lParam): the anchor, then the caret; the end is scrolled to last.
  input_box_->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(from), to);
  input_box_->SendScintilla(QsciScintillaBase::SCI_SCROLLRANGE, static_cast<unsigned long>(to),
                            from);
}

void TForm1::OpenClaimsFile(const QString& path) {
  RunHandler(this, [this, &path] { LoadClaimsFile(path); });
}

void TForm1::LoadClaimsFile(const QString& path) {
  const BusyCursor busy;
  input_box_->SetWholeText(ReadClaimsFile(path));
}

void TForm1::OnOpenTriggered() {
  const QString path =
      choose_file_ ? choose_file_(this)
                   : QFileDialog::getOpenFileName(
                         this, QStringLiteral("開く"),
                         QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                         QStringLiteral("テキスト (*.txt);;請求の範囲の文書 (*.docx *.html *.htm *.xml);;"
                                        "すべてのファイル (*)"));
  if (!path.isEmpty()) LoadClaimsFile(path);
}

void TForm1::OnExitTriggered() { QCoreApplication::quit(); }

void TForm1::OnManualTriggered() { QDesktopServices::openUrl(ManualAddress()); }

void TForm1::OnVersionTriggered() {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("バージョン情報"), VersionText(),
                  QMessageBox::Ok, this);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

QString VersionText() {
  const QStringList lines = {
      QStringLiteral("Zelkit Ver2.02"),
      QStringLiteral("(ツリー作成ツール)"),
      QStringLiteral("製作：Zelkit 開発チーム"),
      ContactLine(OnlineManual()),
  };
  return lines.join(u'\n') + u'\n';
}

}  // namespace zelkit::app
