// The JSON document of a report, read back with the same library.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

using nlohmann::json;

const Text kClaims =
    u"【請求項１】Ａ。\r\n【請求項２】請求項１に記載のＡ。\r\n【請求項３】請求項１又は２に記載のＡ。\r\n"
    u"【請求項４】請求項１～３のいずれか一項に記載のＡ。\r\n";

TEST(ReportJson, HoldsClaimsFindingsCountsAndTheTreeOnOneLine) {
  const ClaimsReport report = CheckClaims(kClaims);
  const std::string text = ReportJson(report);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  const json document = json::parse(text);

  ASSERT_EQ(document["claims"].size(), 4u);
  const json& fourth = document["claims"][3];
  EXPECT_EQ(fourth["number"], 4);
  EXPECT_EQ(fourth["kind"], "dependent");
  EXPECT_EQ(fourth["cites"], json({1, 2, 3}));
  EXPECT_EQ(fourth["alternative"], true);
  EXPECT_EQ(fourth["multi_multi"], true);
  EXPECT_EQ(document["claims"][0]["kind"], "independent");
  EXPECT_EQ(document["claims"][1]["alternative"], false);

  // Offsets select the phrase in the original text.
  const json& phrase = fourth["citations"][0]["phrase"];
  const auto begin = phrase[0].get<std::size_t>();
  const auto end = phrase[1].get<std::size_t>();
  EXPECT_EQ(kClaims.substr(begin, end - begin), u"請求項１～３");

  ASSERT_EQ(document["findings"].size(), 1u);
  const json& finding = document["findings"][0];
  EXPECT_EQ(finding["code"], "multi-multi");
  EXPECT_EQ(finding["claim"], 4);
  EXPECT_EQ(finding["severity"], "error");
  EXPECT_EQ(finding["message"], ToUtf8(report.findings[0].message));
  EXPECT_EQ(finding["chain"], json({4, 3}));

  EXPECT_EQ(document["counts"]["claims"], 4);
  EXPECT_EQ(document["counts"]["multi_multi"], 1);
  EXPECT_EQ(document["counts"]["citations"], 6);
  EXPECT_EQ(document["counts"]["unread_phrases"], 0);
  EXPECT_EQ(document["counts"]["independent_claims"], json({1}));
  EXPECT_EQ(document["tree"], json({"1", "├2", "｜├3", "｜｜└4", "｜└4", "├3", "｜└4", "└4"}));
  EXPECT_EQ(document["full_tree"], document["tree"]);
  EXPECT_FALSE(document.contains("tree_error"));
}

TEST(ReportJson, AFailedExactReadingLeavesTheTreeEmptyAndSaysWhy) {
  const Text text = u"【請求項１】Ａ。\n【請求項２】Ｂ。\n【請求項３】請求項１乃至請求項２のいずれかに記載のＡ。";
  const json document = json::parse(ReportJson(CheckClaims(text)));
  EXPECT_EQ(document["tree"], json::array());
  EXPECT_EQ(document["tree_error"], "'' は整数ではありません");
  EXPECT_EQ(document["claims"][2]["cites"], json({1, 2}));
  EXPECT_EQ(document["findings"][0]["code"], "exact-reading");
  EXPECT_EQ(document["full_tree"], json({"1", "└3", "2", "└3"}));
}

TEST(ReportJson, EmptyTextAndFindingsWithoutAPhrase) {
  const json empty = json::parse(ReportJson(CheckClaims(u"")));
  EXPECT_EQ(empty["claims"], json::array());
  EXPECT_EQ(empty["tree"], json({"(1)"}));
  AnalysisLimits limits;
  limits.max_citations = 0;
  const json cut = json::parse(ReportJson(CheckClaims(u"【請求項１】Ａ。【請求項２】請求項１。", limits)));
  EXPECT_EQ(cut["findings"].back()["code"], "too-many-citations");
  EXPECT_TRUE(cut["findings"].back()["phrase"].is_null());
}

}  // namespace
}  // namespace zelkit
