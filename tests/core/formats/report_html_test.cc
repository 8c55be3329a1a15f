// The report as one HTML document to print: its sections, its escaping and
// its cut of a huge tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "zelkit/wording.h"
#include "formats/report_text.h"
#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The text between the first <pre class="tree"> after `after` and its end.
std::string TreeBlock(const std::string& html, const std::string& after) {
  const std::size_t section = html.find(after);
  const std::string open = "<pre class=\"tree\">";
  const std::size_t begin = html.find(open, section);
  if (section == std::string::npos || begin == std::string::npos) return "(none)";
  return html.substr(begin + open.size(), html.find("</pre>", begin) - begin - open.size());
}

// Claim 4 cites the multiple-dependent claim 3 in the alternative, through a
// range the tree cannot read: the tree fails and the full reading's is shown.
const Text kMultiMulti =
    u"【請求項１】Ａ。【請求項２】請求項１に記載のＡ。【請求項３】請求項１又は２に記載のＡ。"
    u"【請求項４】請求項１から請求項３のいずれかに記載のＡ。";

TEST(ReportHtml, HoldsCountsFindingsTableAndTreesOnA4) {
  const ClaimsReport report = CheckClaims(kMultiMulti);
  const std::string html = ReportHtml(report, "claims.txt");
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"ja\">", 0), 0u);
  EXPECT_TRUE(Contains(html, "<meta charset=\"utf-8\">"));
  EXPECT_TRUE(Contains(html, "@page { size: A4; margin: 15mm }"));
  EXPECT_TRUE(Contains(html, "<title>claims.txt - " + std::string(kReportHeading) + "</title>"));
  // The verdict opens the body, before the counts it rests on.
  const std::size_t verdict = html.find("<p id=\"verdict\" class=\"verdict\">" + VerdictLine(report) + "</p>");
  ASSERT_NE(verdict, std::string::npos) << html;
  EXPECT_LT(verdict, html.find("<section id=\"counts\">"));
  EXPECT_EQ(VerdictLine(report), "拒絶の理由になる記載：第５号 請求項４（マルチマルチクレーム）／第１号 請求項２～４（請求項の行と見出し）");
  for (const std::string& line : CountsLines(report)) EXPECT_TRUE(Contains(html, "<p>" + line + "</p>")) << line;
  for (const std::string& line : MultiMultiLines(report)) EXPECT_TRUE(Contains(html, "<p>" + line + "</p>")) << line;
  // A finding's row: severity, claim, message, code.
  const Finding& multi_multi = *std::find_if(report.findings.begin(), report.findings.end(),
                                             [](const Finding& f) { return f.code == "multi-multi"; });
  EXPECT_TRUE(Contains(html, "<tr><td>エラー</td><td>4</td><td>" + ToUtf8(multi_multi.message) +
                                 "</td><td>multi-multi</td></tr>"))
      << html;
  EXPECT_TRUE(Contains(html, "<tr><td>4</td><td>マルチマルチ</td><td>1,2,3</td>")) << html;
  // The tree cannot be drawn: its error, then the full reading's tree.
  EXPECT_EQ(ToUtf8(report.exact_tree_error), "'' は整数ではありません");
  EXPECT_TRUE(Contains(html, "<h2>" + std::string(kReportTreeHeading) +
                                 "</h2>\n<p>&#39;&#39; は整数ではありません</p>"))
      << html;
  EXPECT_EQ(TreeBlock(html, "id=\"full-tree\""), "1\n├2\n｜├3\n｜｜└4\n｜└4\n├3\n｜└4\n└4");
}

TEST(ReportHtml, FullTreeOnlyWhereItDiffersAndNoFindingsSaidSo) {
  const std::string html = ReportHtml(CheckClaims(u"【請求項１】Ａ。\n【請求項２】請求項１に記載のＡ。"), "");
  EXPECT_EQ(TreeBlock(html, "id=\"tree\""), "1\n└2");
  EXPECT_FALSE(Contains(html, "id=\"full-tree\""));
  EXPECT_TRUE(Contains(html, "<p>" + std::string(kReportNoFindings) + "</p>"));
  EXPECT_TRUE(Contains(html, "<title>" + std::string(kReportHeading) + "</title>"));
}

// The claims text reaches the document in the findings' quotes, and the title
// is the caller's: neither may become markup.
TEST(ReportHtml, EscapesQuotesFromTheClaimsAndTheTitle) {
  ClaimsReport report = CheckClaims(u"【請求項１】Ａ。\n【請求項２】請求項(1に記載のＡ。");
  ASSERT_EQ(report.findings.size(), 1u);  // unread-citation, quoting 「請求項(1」
  report.findings[0].message = u"請求項２の「請求項<b>&\"x\"</b>」は、引用として読めませんでした。";
  const std::string html = ReportHtml(report, "<script>a&b</script>");
  EXPECT_FALSE(Contains(html, "<b>")) << html;
  EXPECT_FALSE(Contains(html, "<script>"));
  EXPECT_TRUE(Contains(html, "「請求項&lt;b&gt;&amp;&quot;x&quot;&lt;/b&gt;」")) << html;
  EXPECT_TRUE(Contains(html, "&lt;script&gt;a&amp;b&lt;/script&gt;"));
}

Text Number(int n) {
  const std::string digits = std::to_string(n);
  return Text(digits.begin(), digits.end());
}

// Thirteen claims that each cite every claim before them: 4,096 rows.
TEST(ReportHtml, HugeTreeIsCutWithANote) {
  Text claims = u"【請求項１】Ａ。【請求項２】請求項１に記載のＡ。";
  for (int n = 3; n <= 13; ++n) {
    claims += u"【請求項" + Number(n) + u"】請求項１～" + Number(n - 1) +
              u"のいずれかに記載のＡ。";
  }
  const ClaimsReport report = CheckClaims(claims);
  ASSERT_EQ(report.counts.exact_tree_rows, 4'096u);
  const std::string html = ReportHtml(report, "");
  const std::string tree = TreeBlock(html, "id=\"tree\"");
  EXPECT_EQ(std::count(tree.begin(), tree.end(), '\n') + 1, static_cast<long>(kReportMaxTreeRows));
  EXPECT_TRUE(Contains(html, ReportTreeCutNote(kReportTreeHeading, 4'096, kReportMaxTreeRows)));
  EXPECT_TRUE(Contains(ReportTreeCutNote(kReportTreeHeading, 4'096, kReportMaxTreeRows), "4,096 行"));
  EXPECT_TRUE(Contains(ReportTreeCutNote(kReportTreeHeading, 4'096, kReportMaxTreeRows), "2,096 行"));
}

}  // namespace
}  // namespace zelkit
