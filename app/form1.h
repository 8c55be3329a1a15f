// TForm1, the main window: the input box Memo1, the run button Button, the
// output box Memo3 and the menu MainMenu1 (File > Exit, Help > How to use and
// Version info).
//
// The controls sit at fixed places in a 643 × 594 client area and stay there
// when the window is resized. Each handler runs inside RunHandler, so an
// error that escapes from it is shown and the window stays usable.
#pragma once

#include <QMainWindow>

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;

namespace zelkit::app {

class TextBox;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the window and runs FormCreate; the window is not shown yet.
  explicit TForm1(QWidget* parent = nullptr);

 private:
  void BuildClientArea();
  void BuildMenu();
  void ConnectHandlers();
  void FitClientArea();

  // Empties Memo1, then Memo3.
  void FormCreate();
  // The run command: empties Memo3, reads Memo1, runs the analysis and puts
  // its tree into Memo3. A failed run leaves Memo3 empty; Memo1 is only read.
  void ButtonClick();
  // Ends the program with exit code 0.
  void E1Click();
  // Opens the online manual in the desktop's web browser; a failure is not
  // reported.
  void P1Click();
  // Shows the version box.
  void V1Click();

  TextBox* Memo1 = nullptr;
  QPushButton* Button = nullptr;
  TextBox* Memo3 = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QMenu* F1 = nullptr;
  QAction* E1 = nullptr;
  QMenu* H1 = nullptr;
  QAction* P1 = nullptr;
  QAction* V1 = nullptr;
};

// The version box's text: four lines, each ended by LF.
QString VersionText();

}  // namespace zelkit::app
