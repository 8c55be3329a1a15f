#include "amendment_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <string>
#include <utility>

#include "analysis_view.h"
#include "file_drop.h"
#include "text_box.h"
#include "window_fonts.h"

namespace zelkit::app {
namespace {

QStringList FromUtf8(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) list << QString::fromStdString(text);
  return list;
}

}  // namespace

ComparisonView ViewOfComparison(const ClaimsComparison& comparison) {
  ComparisonView view;
  view.counts = FromUtf8(ComparisonCountsLines(comparison)).join(u'\n');
  const TableCells table = ComparisonTableCells(comparison);
  view.table_header = FromUtf8(table.header);
  for (const std::vector<std::string>& row : table.rows) view.table_rows << FromUtf8(row);
  for (const ClaimCorrespondence& row : comparison.rows) view.edits.push_back(row.edits);
  for (const Finding& finding : ComparisonFindings(comparison)) view.findings.push_back(FindingRowOf(finding));
  view.text = QString::fromStdString(ComparisonText(comparison));
  view.table_tsv = QString::fromStdString(ComparisonTable(comparison, TableFormat::kTsv));
  view.table_csv = QString::fromStdString(ComparisonTable(comparison, TableFormat::kCsv));
  return view;
}

AmendmentPage::AmendmentPage(QWidget* parent) : QWidget(parent) {
  before_ = new TextBox(this);
  before_->setObjectName(QStringLiteral("BeforeText"));
  before_->setToolTip(QStringLiteral("補正前の請求の範囲を貼り付けるか、ファイルをドロップしてください"));
  before_->setFont(BoxFont(before_->logicalDpiY()));
  compare_ = new QPushButton(QStringLiteral("比較(&M)"), this);
  compare_->setObjectName(QStringLiteral("Compare"));
  compare_->setToolTip(QStringLiteral("補正前の請求の範囲と、メインウィンドウの請求の範囲（補正後）を比べます"));

  table_ = new QTableWidget(this);
  table_->setObjectName(QStringLiteral("ComparisonTable"));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->verticalHeader()->setVisible(false);
  edits_ = new QTextEdit(this);
  edits_->setObjectName(QStringLiteral("ChangedText"));
  edits_->setReadOnly(true);
  // The claims' text is never read as markup: it goes in through a cursor.
  edits_->setAcceptRichText(false);
  findings_ = new FindingsPage(this);
  findings_->setObjectName(QStringLiteral("ComparisonFindings"));
  // Named apart from the チェック page's, which tests and tools look up by name.
  for (QObject* child : findings_->children()) {
    if (!child->objectName().isEmpty()) child->setObjectName(QStringLiteral("Comparison") + child->objectName());
  }

  auto* top = new QWidget(this);
  auto* top_layout = new QHBoxLayout(top);
  top_layout->setContentsMargins(0, 0, 0, 0);
  top_layout->addWidget(before_, 1);
  top_layout->addWidget(compare_, 0, Qt::AlignTop);
  auto* middle = new QSplitter(Qt::Horizontal, this);
  middle->addWidget(table_);
  middle->addWidget(edits_);
  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->addWidget(top);
  splitter->addWidget(middle);
  splitter->addWidget(findings_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(splitter);

  connect(compare_, &QPushButton::clicked, this, [this] { emit CompareRequested(BeforeText()); });
  connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) { ShowEdits(row); });
  connect(findings_, &FindingsPage::PhraseSelected, this, &AmendmentPage::PhraseSelected);
  connect(new FileDropTarget(before_), &FileDropTarget::FileDropped, this, &AmendmentPage::FileDropped,
          Qt::QueuedConnection);
}

QString AmendmentPage::BeforeText() const { return before_->text(); }

void AmendmentPage::SetBeforeText(const QString& text) { before_->SetWholeText(text); }

void AmendmentPage::Show(const ComparisonView& view) {
  view_ = view;
  table_->clear();
  table_->setColumnCount(static_cast<int>(view.table_header.size()));
  table_->setHorizontalHeaderLabels(view.table_header);
  table_->setRowCount(static_cast<int>(view.table_rows.size()));
  for (int r = 0; r < table_->rowCount(); ++r) {
    const QStringList& cells = view.table_rows[r];
    for (int c = 0; c < cells.size(); ++c) table_->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  table_->resizeColumnsToContents();
  edits_->clear();
  findings_->Show(QString(), view.counts, QString(), view.findings);
  // The first changed claim, if any, is shown at once.
  for (std::size_t r = 0; r < view.edits.size(); ++r) {
    if (!view.edits[r].empty()) {
      table_->setCurrentCell(static_cast<int>(r), 0);
      break;
    }
  }
}

void AmendmentPage::ShowEdits(int row) {
  edits_->clear();
  if (row < 0 || static_cast<std::size_t>(row) >= view_.edits.size()) return;
  QTextCursor cursor(edits_->document());
  for (const TextEdit& edit : view_.edits[static_cast<std::size_t>(row)]) {
    QTextCharFormat format;
    if (edit.kind == TextEdit::Kind::kDeleted) {
      format.setFontStrikeOut(true);
      format.setForeground(QColor(0xB0, 0x00, 0x20));
    } else if (edit.kind == TextEdit::Kind::kInserted) {
      format.setFontUnderline(true);
      format.setForeground(QColor(0x00, 0x50, 0xB0));
    }
    cursor.insertText(QString::fromStdU16String(edit.text), format);
  }
}

QString AmendmentPage::EditsText() const { return edits_->toPlainText(); }

}  // namespace zelkit::app
