#include "window_fonts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringView>

namespace zelkit::app {
namespace {

constexpr qreal kBoxPoints = 9;
constexpr qreal kPointsPerInch = 72;

constexpr std::array<QStringView, 5> kBoxFamilies{u"ＭＳ ゴシック", u"MS Gothic", u"IPAGothic",
                                                  u"VL Gothic", u"Noto Sans Mono CJK JP"};

// At an odd number of pixels the ASCII advance is rounded, and the fullwidth
// glyphs stop being exactly two ASCII cells wide.
qreal EvenPixelPoints(qreal points, qreal logical_dpi) {
  const qreal even_pixels =
      2 * std::max<qreal>(1, std::round(points * logical_dpi / kPointsPerInch / 2));
  return even_pixels * kPointsPerInch / logical_dpi;
}

}  // namespace

QFont FormFont() {
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  return font;
}

QFont BoxFont(qreal logical_dpi) {
  const qreal points = EvenPixelPoints(kBoxPoints, logical_dpi);
  for (const QStringView family : kBoxFamilies) {
    if (!QFontDatabase::hasFamily(family.toString())) continue;
    QFont font(family.toString());
    font.setPointSizeF(points);
    if (TreeGlyphsLineUp(font)) return font;
  }
  QFont fallback = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fallback.setPointSizeF(points);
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
