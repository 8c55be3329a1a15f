// The window's tests run headless: the offscreen platform is chosen here,
// before the application object exists, so that no display is needed, not
// even for listing the tests.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <QtGlobal>

#include "zelkit_application.h"

namespace {

QtMessageHandler qt_handler = nullptr;

// The offscreen platform says so for every window feature it lacks (raising,
// grabbing the keyboard, ...); that is no news to a headless test.
void DropOffscreenNotices(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
  if (message.startsWith(QLatin1StringView("This plugin does not support"))) return;
  qt_handler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qt_handler = qInstallMessageHandler(DropOffscreenNotices);
  testing::InitGoogleTest(&argc, argv);
  zelkit::app::ZelkitApplication application(argc, argv);
  // The window keeps its position in the user's settings: the tests keep
  // theirs in a scratch folder.
  const QTemporaryDir settings_folder;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_folder.path());
  return RUN_ALL_TESTS();
}
