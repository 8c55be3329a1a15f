#include "japanese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QTranslator>
#include <QtGlobal>

namespace zelkit::app {
namespace {

struct MenuText {
  const char* english;
  QStringView japanese;
};

// The context menu of the text boxes, as the editor component names its items
// (translation context "QsciScintilla"), in the words of Japanese Windows.
constexpr MenuText kEditorMenu[] = {
    {"&Undo", u"元に戻す(&U)"},
    {"&Redo", u"やり直し(&R)"},
    {"Cu&t", u"切り取り(&T)"},
    {"&Copy", u"コピー(&C)"},
    {"&Paste", u"貼り付け(&P)"},
    {"Delete", u"削除(&D)"},
    {"Select All", u"すべて選択(&A)"},
};

class EditorMenuTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;

  bool isEmpty() const override { return false; }

  QString translate(const char* context, const char* source_text, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (qstrcmp(context, "QsciScintilla") != 0) return {};
    for (const MenuText& item : kEditorMenu) {
      if (qstrcmp(source_text, item.english) == 0) return item.japanese.toString();
    }
    return {};
  }
};

}  // namespace

void InstallJapaneseTranslations(QCoreApplication& application) {
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  // Dates and sizes in the file dialogs as a Japanese desktop writes them,
  // whatever the locale the program was started in.
  QLocale::setDefault(japanese);
  auto* qt_texts = new QTranslator(&application);
  if (qt_texts->load(japanese, QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt_texts);
  }
  QCoreApplication::installTranslator(new EditorMenuTranslator(&application));
}

}  // namespace zelkit::app
