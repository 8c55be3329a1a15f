#include "analysis_window.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>
#include <string_view>

#include "claims_file.h"
#include "error_handler.h"
#include "picture_view.h"
#include "report_print.h"
#include "zelkit/wording.h"

namespace zelkit::app {
namespace {

const QString kGeometryKey = QStringLiteral("analysis_window/geometry");
const QString kComeUpKey = QStringLiteral("analysis_window/come_up_on_errors");
// "YYYY-MM-DD", or "" for today's rules.
const QString kFiledKey = QStringLiteral("analysis_window/filed");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// Written to a file beside path and moved over it only once every byte has
// reached the disk: a full disk or a lost drive leaves the old file as it
// was, and the failure is reported, never a cut or empty file as success.
bool SaveThrough(const QString& path, const std::function<bool(QIODevice&)>& write) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError) {
    file.cancelWriting();
    file.commit();  // removes the file beside it
    return false;
  }
  return file.commit();
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  return SaveThrough(path, [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); });
}

// Spreadsheets and Windows editors read UTF-8 text as such only with a byte
// order mark.
QByteArray Utf8WithMark(const QString& text) { return "\xEF\xBB\xBF" + text.toUtf8(); }

// Hands the tree's blocks to a file as they are drawn.
class FileSink final : public TreeSink {
 public:
  explicit FileSink(QIODevice& file) : file_(file) {}
  void Write(std::string_view block) override {
    const auto size = static_cast<qint64>(block.size());
    written_ = written_ && file_.write(block.data(), size) == size;
  }
  bool Written() const { return written_; }

 private:
  QIODevice& file_;
  bool written_ = true;
};

// The whole tree, however large, where the page shows only its first rows:
// ended by LF, after a byte order mark.
bool WriteTreeFile(const QString& path, const ReportTree& tree) {
  return SaveThrough(path, [&tree](QIODevice& file) {
    FileSink sink(file);
    sink.Write("\xEF\xBB\xBF");
    tree.Write(sink, LineBreak::kLf);
    return sink.Written();
  });
}

// The picture on one page of its own size.
bool DrawPdf(QIODevice& file, QSvgRenderer& renderer) {
  QPdfWriter pdf(&file);
  const QSizeF size = renderer.defaultSize();
  pdf.setPageSize(QPageSize(size, QPageSize::Point));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setResolution(72);
  QPainter painter(&pdf);
  if (!painter.isActive()) return false;
  renderer.render(&painter);
  return painter.end();
}

bool WritePdf(const QString& path, const QByteArray& svg) {
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) return false;
  return SaveThrough(path, [&renderer](QIODevice& file) { return DrawPdf(file, renderer); });
}

}  // namespace

AnalysisWindow::AnalysisWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("AnalysisWindow"));
  setWindowTitle(QStringLiteral("解析結果"));
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("Pages"));
  checks_ = new FindingsPage(pages_);
  table_ = new ClaimsTablePage(pages_);
  tree_ = new TreePage(pages_);
  picture_ = new PicturePage(pages_);
  amendment_ = new AmendmentPage(pages_);
  pages_->addTab(checks_, QStringLiteral("チェック(&C)"));
  pages_->addTab(table_, QStringLiteral("請求項の表(&L)"));
  pages_->addTab(tree_, QString::fromUtf8(kFullTreeName) + QStringLiteral("(&T)"));
  pages_->addTab(picture_, QStringLiteral("図(&G)"));
  pages_->addTab(amendment_, QStringLiteral("補正の比較(&A)"));

  QSettings settings;
  come_up_on_errors_ = new QCheckBox(
      QStringLiteral("エラーや%1の違いが見つかったら自動で表示する(&U)").arg(QString::fromUtf8(kTreeName)), this);
  come_up_on_errors_->setObjectName(QStringLiteral("ComeUpOnErrors"));
  come_up_on_errors_->setChecked(settings.value(kComeUpKey, true).toBool());
  save_ = new QPushButton(QStringLiteral("保存(&S)..."), this);
  save_->setObjectName(QStringLiteral("Save"));
  print_ = new QPushButton(QStringLiteral("印刷(&P)..."), this);
  print_->setObjectName(QStringLiteral("Print"));
  print_->setEnabled(false);  // until there is a report

  // The filing date: off, today's rules; on, the rules of that date.
  const QString filed = settings.value(kFiledKey).toString();
  filed_on_ = new QCheckBox(QStringLiteral("%1を指定(&F)").arg(QString::fromUtf8(kFilingDateName)), this);
  filed_on_->setObjectName(QStringLiteral("FiledOn"));
  filed_on_->setToolTip(QString::fromUtf8(kFilingDateHint));
  filed_ = new QDateEdit(this);
  filed_->setObjectName(QStringLiteral("Filed"));
  filed_->setDisplayFormat(kDateFormat);
  filed_->setCalendarPopup(true);
  const QDate kept = QDate::fromString(filed, kDateFormat);
  filed_on_->setChecked(kept.isValid());
  filed_->setDate(kept.isValid() ? kept : QDate::currentDate());
  filed_->setEnabled(kept.isValid());

  status_ = new QLabel(this);
  status_->setTextFormat(Qt::PlainText);
  status_->setObjectName(QStringLiteral("Status"));
  status_->setWordWrap(true);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(come_up_on_errors_);
  bottom->addWidget(status_, 1);
  bottom->addWidget(save_);
  bottom->addWidget(print_);
  auto* rules = new QHBoxLayout;
  rules->addWidget(filed_on_);
  rules->addWidget(filed_);
  rules->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addLayout(rules);
  layout->addLayout(bottom);

  connect(checks_, &FindingsPage::PhraseSelected, this, &AnalysisWindow::PhraseSelected);
  connect(table_, &ClaimsTablePage::PhraseSelected, this, &AnalysisWindow::PhraseSelected);
  // The picture's nodes are the claims by their index, as the table's rows.
  connect(picture_->View(), &PictureView::ClaimChosen, this, [this](std::size_t index) {
    if (index < view_.claim_spans.size()) {
      emit PhraseSelected(view_.claim_spans[index].begin, view_.claim_spans[index].end);
    }
  });
  connect(amendment_, &AmendmentPage::CompareRequested, this, &AnalysisWindow::ComparisonRequested);
  connect(amendment_, &AmendmentPage::PhraseSelected, this, &AnalysisWindow::ComparedPhraseSelected);
  connect(amendment_, &AmendmentPage::FileDropped, this, [this](const QString& path) {
    RunHandler(this, [this, &path] {
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
      try {
        amendment_->SetBeforeText(ReadClaimsFile(path));
      } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        throw;
      }
      QGuiApplication::restoreOverrideCursor();
    });
  });
  connect(save_, &QPushButton::clicked, this, [this] { OnSaveClicked(); });
  connect(print_, &QPushButton::clicked, this, [this] { OnPrintClicked(); });
  connect(come_up_on_errors_, &QCheckBox::toggled, this,
          [](bool on) { QSettings().setValue(kComeUpKey, on); });
  connect(filed_on_, &QCheckBox::toggled, this, [this](bool on) {
    filed_->setEnabled(on);
    RememberFiled();
  });
  connect(filed_, &QDateEdit::dateChanged, this, [this] {
    if (filed_on_->isChecked()) RememberFiled();
  });

  resize(720, 560);
  if (restoreGeometry(settings.value(kGeometryKey).toByteArray())) placed_ = true;
}

AnalysisWindow::~AnalysisWindow() = default;

void AnalysisWindow::Show(const AnalysisView& view) {
  view_ = view;
  status_->clear();
  checks_->Show(view.verdict, view.counts, view.multi_multi, view.findings);
  table_->Show(view.table_header, view.table_rows, view.claim_spans);
  tree_->Show(view.full_tree);
  picture_->Show(view.svg, view.picture_note);
  print_->setEnabled(!view.report_html.isEmpty());
}

void AnalysisWindow::ShowComparison(const ComparisonView& view) {
  status_->clear();
  amendment_->Show(view);
}

void AnalysisWindow::ShowPicture(const QByteArray& svg, const QString& note) {
  view_.svg = svg;
  view_.picture_note = note;
  view_.picture_pending = false;
  picture_->Show(svg, note);
}

void AnalysisWindow::ShowStatus(const QString& status) { status_->setText(status); }

QString AnalysisWindow::Status() const { return status_->text(); }

bool AnalysisWindow::ComesUpOnErrors() const { return come_up_on_errors_->isChecked(); }

std::optional<FilingDate> AnalysisWindow::Filed() const {
  if (!filed_on_->isChecked()) return std::nullopt;
  return FilingDateFromText(filed_->date().toString(kDateFormat).toStdString());
}

void AnalysisWindow::RememberFiled() {
  QSettings().setValue(kFiledKey, filed_on_->isChecked() ? filed_->date().toString(kDateFormat) : QString());
  emit FiledChanged();
}

void AnalysisWindow::PlaceBeside(QWidget* main_window) {
  if (isVisible() || placed_ || main_window == nullptr) return;
  // Right of the main window where the screen has room, else left of it.
  const QRect main = main_window->frameGeometry();
  const QScreen* screen = main_window->screen();
  const QRect room = screen != nullptr ? screen->availableGeometry() : QRect();
  QPoint at(main.right() + 8, main.top());
  if (room.isValid() && at.x() + width() > room.right()) {
    at.setX(std::max(room.left(), main.left() - 8 - frameGeometry().width()));
  }
  move(at);
  placed_ = true;
}

void AnalysisWindow::ComeUpBeside(QWidget* main_window) {
  pages_->setCurrentIndex(kChecksPage);
  PlaceBeside(main_window);
  setAttribute(Qt::WA_ShowWithoutActivating, true);
  show();
  setAttribute(Qt::WA_ShowWithoutActivating, false);
  // Some window systems activate a new window all the same: the keyboard goes
  // back to where the user was typing.
  if (main_window != nullptr) main_window->activateWindow();
}

void AnalysisWindow::Open(QWidget* main_window) {
  // The first time beside the main window, as when it comes up by itself.
  PlaceBeside(main_window);
  placed_ = true;
  show();
  raise();
  activateWindow();
}

QString AnalysisWindow::SaveFilters() const {
  switch (pages_->currentIndex()) {
    case kChecksPage:
      return QStringLiteral("テキスト (*.txt);;CSV (*.csv);;PDF %1 (*.pdf)").arg(QString::fromUtf8(kReportName));
    case kTablePage:
      return QStringLiteral("テキスト (*.txt);;CSV (*.csv);;TSV (*.tsv)");
    case kTreePage:
      return QStringLiteral("テキスト (*.txt)");
    case kPicturePage:
      return QStringLiteral("SVG (*.svg);;PNG (*.png);;PDF (*.pdf)");
    case kAmendmentPage:
      return QStringLiteral("テキスト (*.txt);;CSV (*.csv);;TSV (*.tsv)");
    default:
      return {};
  }
}

QString AnalysisWindow::SaveName() const {
  std::string_view name;
  switch (pages_->currentIndex()) {
    case kChecksPage: name = kFindingsFileName; break;
    case kTablePage: name = kClaimsTableFileName; break;
    case kTreePage: name = kFullTreeFileName; break;
    case kPicturePage: name = kPictureFileName; break;
    case kAmendmentPage: name = kComparisonFileName; break;
    default: break;
  }
  // The first filter's suffix: "テキスト (*.txt);;…" -> ".txt".
  return QString::fromUtf8(name) + SaveFilters().section(u'*', 1, 1).section(u')', 0, 0);
}

void AnalysisWindow::OnSaveClicked() {
  QString filter;
  const QString start = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                            .filePath(SaveName());
  QString path = QFileDialog::getSaveFileName(this, QStringLiteral("保存"), start, SaveFilters(), &filter);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) {
    // The suffix of the chosen filter, "テキスト (*.txt)" -> ".txt".
    path += filter.section(u'*', 1).section(u')', 0, 0);
  }
  if (!SaveCurrentPage(path)) {
    QMessageBox::critical(this, QStringLiteral("保存"),
                          QStringLiteral("%1 に保存できませんでした。保存先と形式を確かめてください。")
                              .arg(QDir::toNativeSeparators(path)));
  }
}

void AnalysisWindow::OnPrintClicked() {
  QPrinter printer(QPrinter::HighResolution);
  UseReportPage(printer);
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("印刷"));
  if (dialog.exec() != QDialog::Accepted) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  PrintReport(printer);
  QGuiApplication::restoreOverrideCursor();
}

void AnalysisWindow::PrintReport(QPrinter& printer) const {
  if (!view_.report_html.isEmpty()) app::PrintReport(view_.report_html, printer);
}

bool AnalysisWindow::SaveCurrentPage(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  switch (pages_->currentIndex()) {
    case kChecksPage:
      if (suffix == u"txt") return WriteFile(path, Utf8WithMark(view_.findings_text));
      if (suffix == u"csv") return WriteFile(path, Utf8WithMark(view_.findings_csv));
      if (suffix == u"pdf") return !view_.report_html.isEmpty() && WriteReportPdf(path, view_.report_html);
      return false;
    case kTablePage:
      if (suffix == u"txt" || suffix == u"tsv") return WriteFile(path, Utf8WithMark(view_.table_tsv));
      if (suffix == u"csv") return WriteFile(path, Utf8WithMark(view_.table_csv));
      return false;
    case kTreePage:
      if (suffix != u"txt") return false;
      if (view_.whole_full_tree.empty()) return WriteFile(path, Utf8WithMark(tree_->Text()));
      return WriteTreeFile(path, view_.whole_full_tree);
    case kPicturePage: {
      const QByteArray& svg = picture_->View()->Svg();
      if (svg.isEmpty()) return false;
      if (suffix == u"svg") return WriteFile(path, svg);
      if (suffix == u"png") {
        // Encoded in memory first: the PNG encoder's own failure path on a
        // full disk loses memory; the bytes then go as any other file's.
        QByteArray png;
        QBuffer buffer(&png);
        if (!picture_->View()->Render(2).save(&buffer, "PNG")) return false;
        return WriteFile(path, png);
      }
      if (suffix == u"pdf") return WritePdf(path, svg);
      return false;
    }
    case kAmendmentPage: {
      const ComparisonView& view = amendment_->View();
      if (view.text.isEmpty()) return false;
      if (suffix == u"txt") return WriteFile(path, Utf8WithMark(view.text));
      if (suffix == u"csv") return WriteFile(path, Utf8WithMark(view.table_csv));
      if (suffix == u"tsv") return WriteFile(path, Utf8WithMark(view.table_tsv));
      return false;
    }
    default:
      return false;
  }
}

void AnalysisWindow::RememberGeometry() { QSettings().setValue(kGeometryKey, saveGeometry()); }

void AnalysisWindow::closeEvent(QCloseEvent* event) {
  RememberGeometry();
  QWidget::closeEvent(event);
}

void AnalysisWindow::hideEvent(QHideEvent* event) {
  RememberGeometry();
  QWidget::hideEvent(event);
}

}  // namespace zelkit::app
