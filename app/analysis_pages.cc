#include "analysis_pages.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "picture_view.h"
#include "text_box.h"
#include "window_fonts.h"
#include "zelkit/wording.h"

namespace zelkit::app {
namespace {

// Where a table row keeps its claim's text.
constexpr int kBeginRole = Qt::UserRole;
constexpr int kEndRole = Qt::UserRole + 1;

QIcon SeverityIcon(const QStyle* style, FindingRow::Severity severity) {
  switch (severity) {
    case FindingRow::Severity::kError:
      return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case FindingRow::Severity::kWarning:
      return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case FindingRow::Severity::kNote:
      break;
  }
  return style->standardIcon(QStyle::SP_MessageBoxInformation);
}

// A table cell that sorts by number when both cells hold one (claim numbers,
// rows, combinations), and by text otherwise.
class TableCell : public QTableWidgetItem {
 public:
  explicit TableCell(const QString& text) : QTableWidgetItem(text) {
    number_ = text.toULongLong(&is_number_);
  }
  bool operator<(const QTableWidgetItem& other) const override {
    const auto* cell = dynamic_cast<const TableCell*>(&other);
    if (cell != nullptr && is_number_ && cell->is_number_) return number_ < cell->number_;
    return QTableWidgetItem::operator<(other);
  }

 private:
  bool is_number_ = false;
  qulonglong number_ = 0;
};

QVBoxLayout* PageLayout(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);
  return layout;
}

}  // namespace

FindingsPage::FindingsPage(QWidget* parent) : QWidget(parent) {
  auto* layout = PageLayout(this);
  verdict_ = new QLabel(this);
  verdict_->setTextFormat(Qt::PlainText);
  verdict_->setObjectName(QStringLiteral("Verdict"));
  verdict_->setWordWrap(true);
  verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont bold = verdict_->font();
  bold.setBold(true);
  verdict_->setFont(bold);
  counts_ = new QLabel(this);
  counts_->setTextFormat(Qt::PlainText);
  counts_->setObjectName(QStringLiteral("Counts"));
  counts_->setWordWrap(true);
  counts_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  multi_multi_ = new QLabel(this);
  multi_multi_->setTextFormat(Qt::PlainText);
  multi_multi_->setObjectName(QStringLiteral("MultiMultiList"));
  multi_multi_->setWordWrap(true);
  multi_multi_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  multi_multi_->hide();
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("Findings"));
  list_->setColumnCount(3);
  list_->setHeaderLabels({QStringLiteral("重要度"), QStringLiteral("請求項"),
                          QStringLiteral("内容")});
  list_->setRootIsDecorated(false);
  list_->setWordWrap(true);
  list_->setUniformRowHeights(false);
  list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  list_->header()->setStretchLastSection(true);
  detail_ = new QLabel(this);
  // Messages quote the claims text: never markup.
  detail_->setTextFormat(Qt::PlainText);
  detail_->setObjectName(QStringLiteral("FindingDetail"));
  detail_->setWordWrap(true);
  detail_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  detail_->setMinimumHeight(detail_->fontMetrics().height() * 4);
  detail_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  layout->addWidget(verdict_);
  layout->addWidget(counts_);
  layout->addWidget(multi_multi_);
  layout->addWidget(list_, 1);
  layout->addWidget(detail_);
  connect(list_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { OnCurrentItemChanged(item); });
}

void FindingsPage::Show(const QString& verdict, const QString& counts, const QString& multi_multi,
                        std::vector<FindingRow> findings) {
  findings_ = std::move(findings);
  verdict_->setText(verdict);
  verdict_->setVisible(!verdict.isEmpty());
  counts_->setText(counts);
  multi_multi_->setText(multi_multi);
  multi_multi_->setVisible(!multi_multi.isEmpty());
  const QSignalBlocker quiet(list_);
  list_->clear();
  detail_->clear();
  for (std::size_t i = 0; i < findings_.size(); ++i) {
    const FindingRow& finding = findings_[i];
    auto* item = new QTreeWidgetItem(list_);
    item->setIcon(0, SeverityIcon(style(), finding.severity));
    item->setText(0, finding.severity_name);
    item->setText(1, finding.claim > 0 ? QString::number(finding.claim) : QString());
    item->setText(2, finding.message + QStringLiteral(" [") + finding.code + u']');
    // A tooltip takes rich text when its text looks like markup; the message
    // quotes the claims text, so it is escaped and shown as it stands.
    item->setToolTip(2, QStringLiteral("<p>%1</p>").arg(finding.message.toHtmlEscaped()));
    item->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
  }
  // The first message whole, without selecting it (which would select its
  // phrase in the input box).
  if (!findings_.empty()) detail_->setText(findings_.front().message);
}

void FindingsPage::OnCurrentItemChanged(QTreeWidgetItem* item) {
  if (item == nullptr) return;
  const auto i = item->data(0, Qt::UserRole).toULongLong();
  if (i >= findings_.size()) return;
  const FindingRow& finding = findings_[i];
  detail_->setText(finding.message);
  if (finding.end > finding.begin) emit PhraseSelected(finding.begin, finding.end);
}

ClaimsTablePage::ClaimsTablePage(QWidget* parent) : QWidget(parent) {
  auto* layout = PageLayout(this);
  table_ = new QTableWidget(this);
  table_->setObjectName(QStringLiteral("ClaimsTable"));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSortingEnabled(true);
  table_->verticalHeader()->setVisible(false);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->installEventFilter(this);
  layout->addWidget(table_);
  // The span rides on the row's first cell, so that it follows the row when
  // the table is sorted.
  connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) {
    const QTableWidgetItem* first = row >= 0 ? table_->item(row, 0) : nullptr;
    if (first == nullptr) return;
    const QVariant begin = first->data(kBeginRole);
    const QVariant end = first->data(kEndRole);
    if (begin.isValid() && end.toLongLong() > begin.toLongLong()) {
      emit PhraseSelected(static_cast<qsizetype>(begin.toLongLong()), static_cast<qsizetype>(end.toLongLong()));
    }
  });
}

void ClaimsTablePage::Show(const QStringList& header, const QList<QStringList>& rows,
                           const std::vector<ClaimSpan>& spans) {
  table_->setSortingEnabled(false);
  table_->clear();
  table_->setRowCount(0);
  table_->setColumnCount(static_cast<int>(header.size()));
  table_->setHorizontalHeaderLabels(header);
  table_->setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < rows.size(); ++row) {
    const QStringList& cells = rows[row];
    for (int column = 0; column < cells.size() && column < header.size(); ++column) {
      table_->setItem(row, column, new TableCell(cells[column]));
    }
    if (QTableWidgetItem* first = table_->item(row, 0); first != nullptr && static_cast<std::size_t>(row) < spans.size()) {
      first->setData(kBeginRole, static_cast<qlonglong>(spans[static_cast<std::size_t>(row)].begin));
      first->setData(kEndRole, static_cast<qlonglong>(spans[static_cast<std::size_t>(row)].end));
    }
  }
  // Sorted first, so that each header is sized with its sort mark in it.
  table_->setSortingEnabled(true);
  table_->sortByColumn(0, Qt::AscendingOrder);
  table_->resizeColumnsToContents();
}

QString ClaimsTablePage::SelectedRowsText() const {
  std::set<int> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows()) rows.insert(index.row());
  if (rows.empty()) {
    for (int row = 0; row < table_->rowCount(); ++row) rows.insert(row);
  }
  const auto line = [this](auto cell_text) {
    QStringList cells;
    for (int column = 0; column < table_->columnCount(); ++column) cells << cell_text(column);
    return cells.join(u'\t') + u'\n';
  };
  QString text = line([this](int column) {
    const QTableWidgetItem* item = table_->horizontalHeaderItem(column);
    return item != nullptr ? item->text() : QString();
  });
  for (const int row : rows) {
    text += line([this, row](int column) {
      const QTableWidgetItem* item = table_->item(row, column);
      return item != nullptr ? item->text() : QString();
    });
  }
  return text;
}

bool ClaimsTablePage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    QApplication::clipboard()->setText(SelectedRowsText());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

TreePage::TreePage(QWidget* parent) : QWidget(parent) {
  auto* layout = PageLayout(this);
  box_ = new TextBox(this);
  box_->setObjectName(QStringLiteral("FullTree"));
  box_->setFont(BoxFont(box_->logicalDpiY()));
  box_->setWrapMode(QsciScintilla::WrapNone);
  box_->setReadOnly(true);
  layout->addWidget(box_);
}

void TreePage::Show(const QString& tree) {
  box_->setReadOnly(false);
  box_->SetWholeText(tree);
  box_->setWrapMode(QsciScintilla::WrapNone);
  box_->setReadOnly(true);
}

QString TreePage::Text() const { return box_->text(); }

PicturePage::PicturePage(QWidget* parent) : QWidget(parent) {
  auto* layout = PageLayout(this);
  stack_ = new QStackedWidget(this);
  view_ = new PictureView(stack_);
  view_->setObjectName(QStringLiteral("Picture"));
  note_ = new QLabel(stack_);
  note_->setTextFormat(Qt::PlainText);
  note_->setObjectName(QStringLiteral("PictureNote"));
  note_->setAlignment(Qt::AlignCenter);
  note_->setWordWrap(true);
  stack_->addWidget(view_);
  stack_->addWidget(note_);
  layout->addWidget(stack_);
}

void PicturePage::Show(const QByteArray& svg, const QString& note) {
  if (!svg.isEmpty() && view_->SetSvg(svg)) {
    stack_->setCurrentWidget(view_);
    return;
  }
  view_->SetSvg({});
  ShowNote(note.isEmpty() ? QString::fromStdString(PictureFailureMessage(kPictureNotShownReason))
                          : note);
}

bool PicturePage::HasPicture() const { return !view_->Svg().isEmpty(); }

QString PicturePage::Note() const { return note_->text(); }

void PicturePage::ShowNote(const QString& note) {
  note_->setText(note);
  stack_->setCurrentWidget(note_);
}

}  // namespace zelkit::app
