// The pages of the analysis window, each a widget of its own that shows one
// view of a run's report and saves it. They take plain values, so that each
// can be filled and tested alone.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QLabel;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QStackedWidget;

namespace zelkit::app {

class PictureView;
class TextBox;

// One finding as the チェック page lists it.
struct FindingRow {
  enum class Severity { kError, kWarning, kNote };
  Severity severity = Severity::kNote;  // its icon
  QString severity_name;                // "エラー", "警告", "注記"
  int claim = 0;       // 0 when the finding concerns no single claim
  QString code;        // "multi-multi", "missing-claim" …
  QString message;
  // The phrase at fault as UTF-16 offsets into the input text, [begin, end);
  // begin == end when there is none.
  qsizetype begin = 0;
  qsizetype end = 0;
};

// チェック: the verdict first, then the counts (their lines joined by LF)
// above the findings, each with a severity icon and name, the claim and the
// message, in the order given (errors first). Selecting a finding emits
// PhraseSelected.
class FindingsPage : public QWidget {
  Q_OBJECT

 public:
  explicit FindingsPage(QWidget* parent = nullptr);
  // multi_multi: the list of multi-multi claims and the claims citing them,
  // under the counts; "" hides it, and so does "" the verdict.
  void Show(const QString& verdict, const QString& counts, const QString& multi_multi,
            std::vector<FindingRow> findings);
  const std::vector<FindingRow>& Findings() const { return findings_; }

 signals:
  void PhraseSelected(qsizetype begin, qsizetype end);

 private:
  void OnCurrentItemChanged(QTreeWidgetItem* item);

  QLabel* verdict_ = nullptr;  // Verdict
  QLabel* counts_ = nullptr;
  QLabel* multi_multi_ = nullptr;  // MultiMultiList
  QTreeWidget* list_ = nullptr;
  QLabel* detail_ = nullptr;  // the current finding's whole message
  std::vector<FindingRow> findings_;
};

// A claim's text as UTF-16 offsets into the input text, [begin, end): its
// header to the end of its body.
struct ClaimSpan {
  qsizetype begin = 0;
  qsizetype end = 0;
};

// 請求項の表: one row per claim, from the table's cells (a header, then a row
// per claim). Sortable by any column; numbers sort as numbers. Ctrl+C copies
// the selected rows as tab-separated text, with the header line, ready for a
// spreadsheet. Choosing a row emits PhraseSelected with its claim's text.
class ClaimsTablePage : public QWidget {
  Q_OBJECT

 public:
  explicit ClaimsTablePage(QWidget* parent = nullptr);
  // spans: one per row, in the rows' order.
  void Show(const QStringList& header, const QList<QStringList>& rows,
            const std::vector<ClaimSpan>& spans);
  // The selected rows (all rows when none is selected) as tab-separated
  // lines, the header first, each ended by LF.
  QString SelectedRowsText() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  void PhraseSelected(qsizetype begin, qsizetype end);

 private:
  QTableWidget* table_ = nullptr;
};

// ツリー: a tree text, one row per line, never wrapped, in the aligned font.
class TreePage : public QWidget {
  Q_OBJECT

 public:
  explicit TreePage(QWidget* parent = nullptr);
  void Show(const QString& tree);
  QString Text() const;

 private:
  TextBox* box_ = nullptr;
};

// 図: the picture, or a note that says why there is none (too many claims
// for a picture that can be read and laid out quickly, or a failed layout).
class PicturePage : public QWidget {
  Q_OBJECT

 public:
  explicit PicturePage(QWidget* parent = nullptr);
  // Shows svg, or note when svg is empty or cannot be read.
  void Show(const QByteArray& svg, const QString& note);
  bool HasPicture() const;
  PictureView* View() const { return view_; }
  QString Note() const;

 private:
  void ShowNote(const QString& note);

  QStackedWidget* stack_ = nullptr;
  PictureView* view_ = nullptr;
  QLabel* note_ = nullptr;
};

}  // namespace zelkit::app
