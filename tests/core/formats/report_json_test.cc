// The JSON document of a report, read back with the same library.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "support/random_claims_text.h"
#include "formats/report_json.h"
#include "support/reference_report_json.h"
#include "support/seeded_random.h"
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

// The direct writer against the document library's, byte for byte: texts
// with citations of every kind and findings whose quotes hold what JSON
// escapes, and input names of any bytes, UTF-8 or not.
std::string RandomBytes(testing::SeededRandom& random) {
  static constexpr char kPieces[][5] = {"a", "\"", "\\", "\n", "\t", "\x01", "\x7F", "\xE2\x94\x94",
                                        "\xF0\x9F\x98\x80", "\xC3", "\xE2\x94", "\x80", "\xFF",
                                        "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE0\x80\x80", "\xC0\xAF"};
  std::string bytes;
  for (std::int64_t n = random.Between(0, 6); n > 0; --n) bytes += kPieces[random.Index(std::size(kPieces))];
  return bytes;
}

Text WithOddCharacters(testing::SeededRandom& random, Text text) {
  static constexpr char16_t kOdd[] = {u'"', u'\\', u'\b', u'\f', u'\t', u'\x1F', u'\x7F', u'\xD800', u'\xDC00'};
  for (int k = 0; k < 4 && !text.empty(); ++k) {
    // Inside a reference too, where the findings quote it.
    text.insert(random.Index(text.size()), 1, kOdd[random.Index(std::size(kOdd))]);
  }
  return text;
}

TEST(ReportJson, WritesTheDocumentLibrarysBytesOnSeededTexts) {
  int differed = 0;
  for (std::uint32_t seed = 1; seed <= 1'500 && differed < 3; ++seed) {
    testing::SeededRandom random(seed);
    Text text = testing::RandomClaimsText(random);
    if (random.Chance(40)) text = WithOddCharacters(random, text);
    AnalysisLimits limits;
    if (random.Chance(10)) limits.max_rows = 3;  // a tree over the limits
    CheckRequest request;
    request.limits = limits;
    // A filing date before the multi-multi rule, after it and on its first day.
    if (random.Chance(20)) {
      const FilingDate dates[] = {FilingDate{std::chrono::year{2021}, std::chrono::month{3}, std::chrono::day{1}},
                                  FilingDate{std::chrono::year{2023}, std::chrono::month{12}, std::chrono::day{31}},
                                  kMultiMultiRuleFrom};
      request.filed = dates[random.Index(std::size(dates))];
    }
    const ClaimsReport report = CheckClaims(text, request);
    const std::string input = random.Chance(50) ? RandomBytes(random) : std::string();
    const std::string written = ReportJson(report, input);
    if (written != testing::ReferenceReportJson(report, input)) {
      ++differed;
      ADD_FAILURE() << "seed " << seed << ": " << written;
    }
  }
}

// A tree is written into the document as it is drawn, in blocks: rows that
// meet the end of a block come out whole.
TEST(ReportJson, WritesTheLinesOfATreeLargerThanABlock) {
  Text text;
  for (int c = 1; c <= 16; ++c) {
    text += u"【請求項" + NumberText(c) + u"】";
    text += c == 1 ? u"Ａ。" : u"請求項１～" + NumberText(c - 1) + u"のいずれかに記載のＡ。";
  }
  const ClaimsReport report = CheckClaims(text);
  ASSERT_GT(report.exact_tree.size(), 200'000u);
  EXPECT_EQ(ReportJson(report), testing::ReferenceReportJson(report));
}

// The answer beside the findings: the verdict's line and reasons, the
// findings by severity, and the filing date the rules were chosen by.
TEST(ReportJson, HoldsTheVerdictAndTheSeverityTotals) {
  const json today = json::parse(ReportJson(CheckClaims(kClaims)));
  EXPECT_EQ(today["verdict"]["line"], "拒絶の理由になる記載：第５号 請求項４（マルチマルチクレーム）");
  EXPECT_EQ(today["verdict"]["reasons"],
            json::parse(R"([{"rule":"第５号","label":"マルチマルチクレーム","claims":[4],"codes":["multi-multi"]}])"));
  EXPECT_EQ(today["counts"]["errors"], 1);
  EXPECT_EQ(today["counts"]["warnings"], 0);
  EXPECT_EQ(today["counts"]["notes"], 0);
  EXPECT_FALSE(today.contains("filed"));

  CheckRequest request;
  request.filed = FilingDateFromText("2021-03-01");
  const json before = json::parse(ReportJson(CheckClaims(kClaims, request)));
  EXPECT_EQ(before["filed"], "2021-03-01");
  EXPECT_EQ(before["verdict"]["reasons"], json::array());
  EXPECT_EQ(before["counts"]["errors"], 0);
  EXPECT_EQ(before["counts"]["notes"], 1);
  // Every key of today's document is still there, the new ones beside them.
  for (const auto& [key, value] : today.items()) EXPECT_TRUE(before.contains(key)) << key;
}

TEST(FailureJson, NamesTheInputAndTheMessageEscaped) {
  const std::string line = FailureJson("a\"b\n.txt", "'' は整数ではありません");
  EXPECT_EQ(line.find('\n'), std::string::npos);
  const json document = json::parse(line);
  EXPECT_EQ(document, json({{"input", "a\"b\n.txt"}, {"error", "'' は整数ではありません"}}));
}

}  // namespace
}  // namespace zelkit
