#include "app/window_fonts.h"

#include <array>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringView>

namespace zelkit::app {
namespace {

// An even size: at odd sizes the ASCII advance is rounded, and the fullwidth
// glyphs stop being exactly two cells wide.
constexpr int kBoxPixelSize = 12;

constexpr std::array<QStringView, 5> kBoxFamilies{
    u"ＭＳ ゴシック", u"MS Gothic", u"IPAGothic", u"VL Gothic", u"Noto Sans Mono CJK JP"};

QFont PixelFont(const QString& family, int pixel_size) {
  QFont font(family);
  font.setPixelSize(pixel_size);
  return font;
}

}  // namespace

QFont FormFont() { return PixelFont(QStringLiteral("Tahoma"), 11); }

QFont BoxFont() {
  for (const QStringView family : kBoxFamilies) {
    if (!QFontDatabase::hasFamily(family.toString())) continue;
    QFont font = PixelFont(family.toString(), kBoxPixelSize);
    if (TreeGlyphsLineUp(font)) return font;
  }
  QFont fallback = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fallback.setPixelSize(kBoxPixelSize);
  return fallback;
}

bool TreeGlyphsLineUp(const QFont& font) {
  const QFontMetricsF metrics(font);
  const qreal cell = metrics.horizontalAdvance(u'0');
  if (cell <= 0 || metrics.horizontalAdvance(u'M') != cell) return false;
  for (const char16_t glyph : {u'├', u'└', u'｜', u'　'}) {
    if (metrics.horizontalAdvance(QChar(glyph)) != 2 * cell) return false;
  }
  return true;
}

}  // namespace zelkit::app
