// TForm1, the main window: the input box, the run button, the tree box and the
// menu (File > Exit, Help > How to use and Version info). Tests and other code
// find them by object name: Form1, Memo1, Button, Memo3, MainMenu1 and the
// menu items F1 > E1, H1 > P1 and V1.
//
// Beside them, the menu ツール > 解析結果 (ToolsMenu > AnalysisAction) opens
// the analysis window, which every run fills: the checks run in the
// background after the tree is shown, and when they find an error the window
// comes up by itself (unless the user turned that off).
//
// The tree box shows the tree of ShowTree: the line-by-line tree where it is
// right, the full reading's where it would be wrong, with the sentence that
// says so under the boxes (TreeNotice). ツール > 行ごとの読みの樹形図
// (ExactTreeAction, checkable) shows the line-by-line tree instead, also
// where it is wrong, and a range it cannot read ends the run in the error box.
//
// The controls sit at fixed places in a 643 × 594 client area and stay there
// when the window is resized. Each handler runs inside RunHandler, so an
// error that escapes from it is shown and the window stays usable.
//
// Beside them: a text file dropped onto the input box replaces its text, the
// cursor shows that a run is busy, and the window opens where it was last
// closed.
#pragma once

#include <QMainWindow>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "zelkit/zelkit.h"

class QAction;
class QCloseEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

namespace zelkit::app {

class AnalysisWindow;
class TextBox;
struct AnalysisView;
class TreeBox;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the window, runs EmptyBoxes and moves the window to where it was
  // last closed; the window is not shown yet.
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  AnalysisWindow* Analysis() const { return analysis_window_; }

  // Fills the input box from a claims file, as a file dropped onto it does
  // (`zelkit FILE`, the desktop's "open with"). A file that cannot be read or
  // decoded is reported in a message box and leaves the box as it was.
  void OpenClaimsFile(const QString& path);

  // What ファイル > 開く… asks for the file with: the file dialog, unless a
  // test puts something in its place. An empty path opens nothing.
  void SetFileChooser(std::function<QString(QWidget* parent)> chooser) { choose_file_ = std::move(chooser); }

 signals:
  // The analysis window has the report of the last run.
  void ChecksShown();
  // And its picture, laid out after it.
  void PictureShown();

 protected:
  // Remembers where the window was closed.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildClientArea();
  void BuildMenu();
  void BuildStatusLine();
  void ConnectHandlers();
  void FitClientArea();

  // Runs once, before the window is shown: empties the input box, then the
  // tree box.
  void EmptyBoxes();
  // The run command: empties the tree box, reads the input box, runs the
  // analysis and puts its tree into the tree box. A failed run leaves the
  // tree box empty; the input box is only read.
  void OnRunClicked();
  // Replaces the input box's text with the file's, decoded as the
  // command-line tool decodes; throws ClaimsFileError, before the box is
  // touched, when the file cannot be read or decoded.
  void LoadClaimsFile(const QString& path);
  // Asks for a claims file and reads it into the input box.
  void OnOpenTriggered();
  // Ends the program with exit code 0.
  void OnExitTriggered();
  // Opens the manual (ManualAddress) in the desktop's web browser; a failure
  // is not reported.
  void OnManualTriggered();
  // Shows the version box.
  void OnVersionTriggered();
  // Opens the analysis window.
  void OnAnalysisTriggered();

  // Runs the checks on input in the background; the newest run's report
  // reaches the analysis window, older ones are dropped.
  void StartChecks(Text input, std::shared_ptr<const ExactScan> scan);
  void OnChecksFinished(unsigned run, const AnalysisView& view);
  // Lays the picture of run out in the background, once its findings are
  // shown; dropped when a newer run comes first.
  void StartPicture(unsigned run, std::string dot);
  // Selects input[begin, end) of the input box, without changing its text.
  void SelectInputPhrase(qsizetype begin, qsizetype end);
  // The same for a finding of the comparison: made of the input as it was
  // at made_at edits.
  void SelectPhraseOfInput(qsizetype begin, qsizetype end, unsigned made_at);
  // 補正の比較: before_text against the input box's claims, the claims after
  // the amendment.
  void CompareWithInput(const QString& before_text);

  TextBox* input_box_ = nullptr;       // Memo1
  QPushButton* run_button_ = nullptr;  // Button
  TreeBox* tree_box_ = nullptr;        // Memo3
  QMenuBar* menu_bar_ = nullptr;       // MainMenu1
  QMenu* file_menu_ = nullptr;         // F1
  QAction* open_action_ = nullptr;     // OpenAction
  QAction* exit_action_ = nullptr;     // E1
  QMenu* help_menu_ = nullptr;         // H1
  QAction* manual_action_ = nullptr;   // P1
  QAction* version_action_ = nullptr;  // V1
  QMenu* tools_menu_ = nullptr;
  QAction* analysis_action_ = nullptr;
  QAction* exact_tree_action_ = nullptr;  // ExactTreeAction
  // Under the client area: which reading the tree is and why, then the
  // verdict of the checks.
  QLabel* tree_notice_ = nullptr;  // TreeNotice
  // The last run's sentence about its tree (ShowTree), or, for the
  // line-by-line tree, unset: the checks then say where it differs.
  std::optional<QString> shown_notice_;
  AnalysisWindow* analysis_window_ = nullptr;
  // The newest run's number, read by the window and by the background checks:
  // checks still waiting for a thread when a newer run starts are dropped
  // unrun, and only the newest run's view is shown.
  std::shared_ptr<std::atomic<unsigned>> newest_checks_ =
      std::make_shared<std::atomic<unsigned>>(0);
  // Edits of the input box so far, when the newest checks started, and for
  // the findings shown: a finding's offsets hold only for the text it was
  // found in.
  std::function<QString(QWidget* parent)> choose_file_;
  unsigned input_edits_ = 0;
  unsigned checks_edits_ = 0;
  unsigned shown_edits_ = 0;
  unsigned compared_edits_ = 0;  // the input's edits when it was last compared
};

// The version box's text: four lines, each ended by LF.
QString VersionText();

}  // namespace zelkit::app
