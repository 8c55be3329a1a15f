// Where the tree, which follows the exact reading, differs from the full
// reading: each kind of difference becomes an "exact-reading" finding, and
// the exact tree itself stays what RunAnalysis draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_texts.h"
#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

struct Difference {
  int claim;
  Text phrase;       // the text the finding selects; "" for none
  Text in_message;   // a part of its message
};

std::vector<Difference> Differences(const Text& text, const ClaimsReport& report) {
  std::vector<Difference> found;
  for (const Finding& finding : report.findings) {
    if (finding.code != "exact-reading") continue;
    EXPECT_EQ(finding.severity, Severity::kWarning);
    found.push_back({finding.claim, text.substr(finding.phrase_begin, finding.phrase_end - finding.phrase_begin),
                     finding.message});
  }
  return found;
}

TEST(ExactReading, EachKindOfDifferenceIsAFinding) {
  struct Case {
    const char* why;
    Text text;
    std::vector<Difference> expected;
  };
  const Case cases[] = {
      {"the same reading", testing::kDriveUnitClaims, {}},
      {"a fourth listed number is dropped",
       u"【請求項１】Ａ。【請求項２】Ｂ。【請求項３】Ｃ。【請求項４】Ｄ。【請求項５】請求項１、２、３又は４に記載のＡ。",
       {{5, u"請求項１、２、３又は４", u"請求項４への引用が出ません"}}},
      {"a number after a range and a list is dropped",
       u"【請求項１】Ａ。【請求項２】Ｂ。【請求項３】Ｃ。【請求項４】Ｄ。【請求項５】Ｅ。【請求項６】Ｆ。"
       u"【請求項７】請求項１～３、５又は６に記載のＡ。",
       {{7, u"請求項１～３、５又は６", u"請求項６への引用が出ません"}}},
      {"請求項 repeated in a list drops the first",
       u"【請求項１】Ａ。【請求項２】Ｂ。【請求項３】Ｃ。【請求項４】請求項１、請求項２又は請求項３に記載のＡ。",
       {{4, u"請求項１、請求項２又は請求項３", u"請求項１への引用が出ません"}}},
      {"a range with the wave dash is read as its first number",
       u"【請求項１】Ａ。【請求項２】Ｂ。【請求項３】Ｃ。【請求項４】請求項１〜３のいずれかに記載のＡ。",
       {{4, u"請求項１〜３", u"請求項２、３への引用が出ません"}}},
      {"a reference into another document is added",
       u"【請求項１】Ａ。【請求項２】特許第１２３号の請求項１に記載のＡ。",
       {{2, u"【請求項２】", u"他の文献の請求項"}}},
      {"a formula tag starts a line counted as a claim",
       u"【請求項１】Ａ。【請求項２】式【化１】の化合物。【化２】Ｘ。請求項１に記載のＡ。【請求項３】請求項２に記載のＡ。",
       {{2, u"【化２】", u"請求項３として数えています"},
        {2, u"請求項１", u"引用のない独立した請求項"}}},
      {"a paragraph after the claims is counted as a claim",
       u"【請求項１】Ａ。【請求項２】請求項１に記載のＡ。【発明の詳細な説明】本発明は請求項１の装置。",
       {{0, u"【発明の詳細な説明】", u"請求項３として数えています"}}},
      {"a header the exact reading cannot read leaves the claim out",
       u"【請求項１】Ａ。【請求項 ２】Ｂ。【請求項３】請求項１に記載のＡ。",
       {{2, u"【請求項 ２】", u"請求項として数えていません"}}},
      {"a deleted claim drawn as a root",
       u"【請求項１】Ａ。【請求項２】（削除）【請求項３】請求項１に記載のＡ。",
       {{2, u"（削除）", u"独立した請求項として描かれています"}}},
  };
  for (const Case& c : cases) {
    const ClaimsReport report = CheckClaims(c.text);
    const std::vector<Difference> found = Differences(c.text, report);
    ASSERT_EQ(found.size(), c.expected.size()) << c.why;
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].claim, c.expected[i].claim) << c.why;
      EXPECT_EQ(ToUtf8(found[i].phrase), ToUtf8(c.expected[i].phrase)) << c.why;
      EXPECT_NE(found[i].in_message.find(c.expected[i].in_message), Text::npos)
          << c.why << ": " << ToUtf8(found[i].in_message);
    }
    EXPECT_EQ(report.exact_tree.ToText(), RunAnalysis(c.text)) << c.why;
  }
}

// 請求項１から請求項３ ends the exact reading with the conversion error: the
// tree is empty, the finding names the claim and the phrase and says how the
// full reading reads it, and the full reading is all there.
TEST(ExactReading, TheRangeThatEndsTheExactReadingIsAFinding) {
  const Text text =
      u"【請求項１】Ａ。【請求項２】Ｂ。【請求項３】Ｃ。"
      u"【請求項４】請求項１から請求項３のいずれか一項に記載のＡ。【請求項５】請求項４に記載のＡ。";
  EXPECT_THROW(RunAnalysis(text), EConvertError);
  const ClaimsReport report = CheckClaims(text);
  EXPECT_EQ(report.exact_tree.ToText(), u"");
  EXPECT_EQ(report.exact_tree_error, u"'' は整数ではありません");
  const std::vector<Difference> found = Differences(text, report);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].claim, 4);
  EXPECT_EQ(found[0].phrase, u"請求項１から請求項３");
  for (const Text& part : {Text(u"'' は整数ではありません"), Text(u"請求項１～３の択一的な引用")}) {
    EXPECT_NE(found[0].in_message.find(part), Text::npos) << ToUtf8(found[0].in_message);
  }
  EXPECT_EQ(report.claims.size(), 5u);
  EXPECT_EQ(report.claims[3].cites.size(), 3u);
  EXPECT_EQ(report.full_tree.ToText(), u"1\r\n└4\r\n　└5\r\n2\r\n└4\r\n　└5\r\n3\r\n└4\r\n　└5\r\n");
}

TEST(ExactReading, TheExactTreeIsRunAnalysisByteForByte) {
  const Text texts[] = {
      u"", u"特許請求の範囲", testing::kDriveUnitClaims,
      u"【請求項１】Ａ。【請求項２】請求項１０～１２に記載の",
      u"Ａ。請求項1に記載の装置。\r\n請求項2、3に記載の装置。",
      u"【請求項１】Ａ。【請求項２】請求項１に記載の【化１】請求項１、２、３、４",
  };
  for (const Text& text : texts) {
    const ClaimsReport report = CheckClaims(text);
    EXPECT_EQ(report.exact_tree.ToText(), RunAnalysis(text)) << ToUtf8(text);
    EXPECT_EQ(report.exact_tree_error, u"") << ToUtf8(text);
  }
  AnalysisLimits small;
  small.max_rows = 2;
  const ClaimsReport over = CheckClaims(testing::kDriveUnitClaims, small);
  EXPECT_EQ(over.exact_tree.ToText(), u"");
  EXPECT_THROW(RunAnalysis(testing::kDriveUnitClaims, small), TreeTooLargeError);
  EXPECT_FALSE(over.exact_tree_error.empty());
}


}  // namespace
}  // namespace zelkit
