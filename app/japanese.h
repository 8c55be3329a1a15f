// Japanese for the parts of the window that the toolkit draws itself,
// whatever the system's locale: Qt's standard dialogs and buttons (Debian's
// qtbase_ja.qm from qt6-translations-l10n) and the text boxes' context menu.
//
// Debian ships no Japanese catalogue for the editor component (QScintilla has
// Czech, German, Spanish, French and Brazilian Portuguese), so the seven
// items of its context menu are translated here.
#pragma once

class QCoreApplication;

namespace zelkit::app {

// Installs the translators into application, which owns them. A missing
// qtbase_ja.qm leaves Qt's own texts in English; nothing else fails.
void InstallJapaneseTranslations(QCoreApplication& application);

}  // namespace zelkit::app
