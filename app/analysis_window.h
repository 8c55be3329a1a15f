// The analysis window 解析結果: what the checks found in the last run, the
// claims table, the tree of the full reading and the picture of the claims,
// on four pages (チェック, 請求項の表, ツリー, 図), and on a fifth (補正の比較) the
// claims before an amendment compared with those of the main window; each
// page can be saved;
// the report of all of them (ReportHtml) is printed, or saved as PDF from
// the チェック page.
//
// It is a separate, non-modal top-level window that follows every run of the
// main window; its size and place, whether it comes up by itself after a
// run whose checks find an error, and the application's filing date the
// checks choose their rules by (出願日), are kept between starts (QSettings).
//
//   AnalysisWindow analysis;
//   analysis.Show(ViewOfReport(CheckClaims(text), text));
//   if (view.calls_for_attention && analysis.ComesUpOnErrors()) analysis.ComeUpBeside(&main_window);
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "amendment_page.h"
#include "analysis_pages.h"
#include "zelkit/report.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QPrinter;
class QPushButton;
class QTabWidget;

namespace zelkit::app {

// One run's report as the window shows it.
struct AnalysisView {
  QString verdict;                   // the answer first (VerdictLine)
  QString counts;                    // the counts lines, joined by LF
  QString multi_multi;               // MultiMultiLines joined by LF; "" for none
  std::vector<FindingRow> findings;  // errors first, then warnings, then notes
  bool calls_for_attention = false;  // an error, or the tree differs (CallsForAttention)
  QString tree_notice;               // the line under the tree (TreeNotice)
  QStringList table_header;          // the claims table's cells
  QList<QStringList> table_rows;     // a row per claim, its worst finding last
  QString table_tsv;                 // header line, then a line per claim
  QString table_csv;
  std::vector<ClaimSpan> claim_spans;  // a claim's text per table row
  QString findings_text;             // a line per finding, for saving
  QString findings_csv;
  QString full_tree;                 // as shown: rows joined by LF (ShownTreeText)
  ReportTree whole_full_tree;        // to be saved whole; empty when it failed
  std::string dot;                   // the picture's graph
  QString report_html;               // the report to print (ReportHtml)
  QByteArray svg;                    // laid out; empty when there is none
  QString picture_note;              // why there is no picture (yet)
  // The picture is to be laid out from dot: the findings do not wait for it.
  bool picture_pending = false;
};

class AnalysisWindow : public QWidget {
  Q_OBJECT

 public:
  // Pages in the order of the tabs.
  enum Page { kChecksPage = 0, kTablePage, kTreePage, kPicturePage, kAmendmentPage };

  explicit AnalysisWindow(QWidget* parent = nullptr);
  ~AnalysisWindow() override;

  void Show(const AnalysisView& view);
  // The picture of the view shown, laid out after it: svg, or why there is
  // none.
  void ShowPicture(const QByteArray& svg, const QString& note);
  // The status beside the check box: the busy sign while a newer run's
  // checks are under way (Show clears it), or why a finding was not selected.
  void ShowStatus(const QString& status);
  QString Status() const;

  // Whether the window comes up by itself after a run with an error finding
  // (the check box; on unless the user turned it off).
  bool ComesUpOnErrors() const;
  // The filing date the checks are to apply the rules of, when its check
  // box (出願日を指定) is on; unset: today's rules. Each run's checks take
  // it; a change emits FiledChanged.
  std::optional<FilingDate> Filed() const;
  // Shows the window on its チェック page beside main_window, without taking
  // the keyboard focus from it.
  void ComeUpBeside(QWidget* main_window);
  // Shows and raises it on the page it had, and activates it; placed beside
  // main_window the first time, unless a place was kept from before.
  void Open(QWidget* main_window);

  QTabWidget* Pages() const { return pages_; }
  FindingsPage* Checks() const { return checks_; }
  ClaimsTablePage* Table() const { return table_; }
  TreePage* FullTree() const { return tree_; }
  PicturePage* Picture() const { return picture_; }
  AmendmentPage* Amendment() const { return amendment_; }

  // The comparison the 補正の比較 page asked for (ComparisonRequested).
  void ShowComparison(const ComparisonView& view);

  // Writes the current page to path, in the format its suffix names (.txt,
  // .csv, .tsv, .svg, .png, .pdf; on the チェック page .pdf is the report on
  // A4; on the 補正の比較 page .txt is the whole comparison, .csv and .tsv its
  // table). False when the page has no such format or the file cannot be
  // written.
  bool SaveCurrentPage(const QString& path);
  // The file name the save dialog offers for the current page, with the
  // extension of its first format: "findings.txt".
  QString SaveName() const;

  // Prints the report of the view shown on printer, which its dialog has set
  // up (印刷 starts it on A4); nothing before the first view.
  void PrintReport(QPrinter& printer) const;

 signals:
  void PhraseSelected(qsizetype begin, qsizetype end);
  // The 補正の比較 page's button, with the claims before the amendment.
  void ComparisonRequested(const QString& before_text);
  // A finding of the comparison chosen: its phrase in the claims it compared.
  void ComparedPhraseSelected(qsizetype begin, qsizetype end);
  // The filing date was set, changed or cleared: the claims checked last are
  // to be checked again under its rules.
  void FiledChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void OnSaveClicked();
  void OnPrintClicked();
  QString SaveFilters() const;
  void RememberGeometry();
  void RememberFiled();
  void PlaceBeside(QWidget* main_window);

  AnalysisView view_;
  QTabWidget* pages_ = nullptr;
  FindingsPage* checks_ = nullptr;
  ClaimsTablePage* table_ = nullptr;
  TreePage* tree_ = nullptr;
  PicturePage* picture_ = nullptr;
  AmendmentPage* amendment_ = nullptr;
  QCheckBox* come_up_on_errors_ = nullptr;
  QCheckBox* filed_on_ = nullptr;  // FiledOn
  QDateEdit* filed_ = nullptr;     // Filed
  QLabel* status_ = nullptr;  // Status
  QPushButton* save_ = nullptr;
  QPushButton* print_ = nullptr;
  bool placed_ = false;
};

}  // namespace zelkit::app
