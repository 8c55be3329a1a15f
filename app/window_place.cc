#include "window_place.h"

#include <QGuiApplication>
#include <QMetaType>
#include <QPoint>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace zelkit::app {
namespace {

const QString kPositionKey = QStringLiteral("window/position");

// The frame's corner may lie a few pixels off the screen's edge; the title
// bar, just inside it, must be on a screen for the user to reach the window.
constexpr QPoint kTitleBarInset(24, 12);

}  // namespace

void RestoreWindowPlace(QWidget& window) {
  const QSettings settings;
  const QVariant saved = settings.value(kPositionKey);
  if (saved.metaType() != QMetaType::fromType<QPoint>()) return;
  const QPoint position = saved.toPoint();
  if (QGuiApplication::screenAt(position + kTitleBarInset) == nullptr) return;
  window.move(position);
}

void SaveWindowPlace(const QWidget& window) {
  QSettings settings;
  settings.setValue(kPositionKey, window.pos());
}

}  // namespace zelkit::app
