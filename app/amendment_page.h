// 補正の比較: the claims before an amendment, pasted or dropped into a box of
// their own, compared with the claims in the main window's input box (the
// claims after it): the table of what became of each claim, the changed text
// of the chosen row with its deletions and insertions marked, and the
// findings, all in the core's words (zelkit/compare.h).
//
//   AmendmentPage page;
//   connect(&page, &AmendmentPage::CompareRequested, …);  // the button
//   page.Show(ViewOfComparison(CompareClaims(before, after)));
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "analysis_pages.h"
#include "zelkit/compare.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTextEdit;

namespace zelkit::app {

class TextBox;

// One comparison as the page shows it.
struct ComparisonView {
  QString counts;                             // ComparisonCountsLines, joined by LF
  QStringList table_header;
  QList<QStringList> table_rows;
  std::vector<std::vector<TextEdit>> edits;   // per row; empty where the text is the same
  std::vector<FindingRow> findings;           // ComparisonFindings
  QString text;                               // ComparisonText, for saving
  QString table_tsv;
  QString table_csv;
};

// Safe on any thread; it touches no widget.
ComparisonView ViewOfComparison(const ClaimsComparison& comparison);

class AmendmentPage : public QWidget {
  Q_OBJECT

 public:
  explicit AmendmentPage(QWidget* parent = nullptr);

  void Show(const ComparisonView& view);
  const ComparisonView& View() const { return view_; }
  // The claims before the amendment as the box holds them.
  QString BeforeText() const;
  void SetBeforeText(const QString& text);
  TextBox* BeforeBox() const { return before_; }
  // The changed text shown for the chosen row, as plain text.
  QString EditsText() const;

 signals:
  // The 比較 button: compare before_text with the main window's claims.
  void CompareRequested(const QString& before_text);
  // A finding chosen: its phrase in the claims after the amendment.
  void PhraseSelected(qsizetype begin, qsizetype end);
  // A file dropped onto the box.
  void FileDropped(const QString& path);

 private:
  void ShowEdits(int row);

  ComparisonView view_;
  TextBox* before_ = nullptr;       // BeforeText
  QPushButton* compare_ = nullptr;  // Compare
  QLabel* counts_ = nullptr;        // ComparisonCounts
  QTableWidget* table_ = nullptr;   // ComparisonTable
  QTextEdit* edits_ = nullptr;      // ChangedText
  FindingsPage* findings_ = nullptr;
};

}  // namespace zelkit::app
