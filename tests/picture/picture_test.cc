// The picture laid out: SVG that an XML reader takes, with one node per claim.
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QString>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "zelkit/picture.h"
#include "zelkit/wording.h"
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

// Each layout is a process of its own: the window lays out one picture while
// the tool, or a newer run, asks for another.
TEST(LayOutSvg, SeveralLayoutsAtOnce) {
  const std::string dot = ClaimsDot(CheckClaims(
      u"【請求項１】Ａ。【請求項２】請求項１に記載のＡ。【請求項３】請求項１又は２に記載のＡ。"
      u"【請求項４】請求項１～３のいずれかに記載のＡ。【請求項５】（削除）"));
  std::vector<std::string> svgs(4);
  std::vector<std::thread> threads;
  for (std::string& svg : svgs) threads.emplace_back([&svg, &dot] { svg = LayOutSvg(dot); });
  for (std::thread& thread : threads) thread.join();
  for (const std::string& svg : svgs) EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

// A layout that outlasts its budget is ended, with the core's reason.
TEST(LayOutSvg, LayoutOverItsBudgetIsEnded) {
  // Sixty claims that each cite every claim before them.
  const auto fullwidth = [](int number) {
    std::u16string digits;
    for (const char digit : std::to_string(number)) digits += static_cast<char16_t>(u'０' + (digit - '0'));
    return digits;
  };
  std::u16string text = u"【請求項１】Ａ。";
  for (int k = 2; k <= 60; ++k) {
    text += u"【請求項" + fullwidth(k) + u"】請求項１～" + fullwidth(k - 1) + u"のいずれかに記載のＡ。";
  }
  try {
    LayOutSvg(ClaimsDot(CheckClaims(text)), std::chrono::milliseconds(1));
    FAIL() << "no PictureError";
  } catch (const PictureError& error) {
    EXPECT_EQ(error.what(), kPictureOverTimeReason);
  }
}

// The layout program's own reason reaches the caller.
TEST(LayOutSvg, TextThatIsNoGraphIsAPictureError) {
  for (const char* dot : {"this is no graph {", ""}) {
    try {
      LayOutSvg(dot);
      FAIL() << "no PictureError: " << dot;
    } catch (const PictureError& error) {
      EXPECT_EQ(error.what(), kPictureUnreadableGraphReason) << dot;
    }
  }
}

}  // namespace
}  // namespace zelkit
