// The picture laid out: SVG that an XML reader takes, with one node per claim.
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QString>

#include <string>

#include "zelkit/picture.h"
#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

int NodeCount(const QDomDocument& svg) {
  int nodes = 0;
  const QDomNodeList groups = svg.elementsByTagName(QStringLiteral("g"));
  for (int i = 0; i < groups.size(); ++i) {
    const QDomElement group = groups.at(i).toElement();
    if (group.attribute(QStringLiteral("class")) != QStringLiteral("node")) continue;
    // The legend's examples are nodes too; claims are c0, c1, ….
    const QString title = group.firstChildElement(QStringLiteral("title")).text();
    if (title.startsWith(u'c')) ++nodes;
  }
  return nodes;
}

TEST(LayOutSvg, GivesSvgWithOneNodePerClaim) {
  const ClaimsReport report = CheckClaims(
      u"【請求項１】Ａ。【請求項２】請求項１に記載のＡ。【請求項３】請求項１又は２に記載のＡ。"
      u"【請求項４】請求項３に記載のＡ。");
  const std::string svg = LayOutSvg(ClaimsDot(report));
  QDomDocument document;
  QString error;
  ASSERT_TRUE(document.setContent(QByteArray::fromStdString(svg), &error)) << error.toStdString();
  EXPECT_EQ(document.documentElement().tagName(), QStringLiteral("svg"));
  EXPECT_EQ(NodeCount(document), 4);
}

// Graphviz keeps state from layout to layout: one process (a window used all
// day, the tool given many files) lays out picture after picture.
TEST(LayOutSvg, TwoHundredPicturesInOneProcess) {
  const std::string dot = ClaimsDot(CheckClaims(
      u"【請求項１】Ａ。【請求項２】請求項１に記載のＡ。【請求項３】請求項１又は２に記載のＡ。"
      u"【請求項４】請求項１～３のいずれかに記載のＡ。【請求項５】（削除）"));
  for (int n = 1; n <= 200; ++n) {
    ASSERT_FALSE(LayOutSvg(dot).empty()) << n;
  }
}

TEST(LayOutSvg, TextThatIsNoGraphIsAPictureError) {
  EXPECT_THROW(LayOutSvg("this is no graph {"), PictureError);
  EXPECT_THROW(LayOutSvg(""), PictureError);
}

}  // namespace
}  // namespace zelkit
