// What a person reads about a report: counts, severity names, the counts
// lines, errors as a message box shows them, the picture's limit and the
// table's cells.
#include "zelkit/wording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/claims_dot.h"
#include "formats/report_text.h"
#include "text/text.h"
#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(ReadableCount, ThousandsSeparatorsAndOneSaturatedForm) {
  const struct {
    std::uint64_t count;
    const char* text;
  } kCases[] = {
      {0, "0"},
      {999, "999"},
      {1'000, "1,000"},
      {123'456, "123,456"},
      {1'234'567, "1,234,567"},
      {kCountSaturated - 1, "18,446,744,073,709,551,614"},
      // Every count past 64 bits.
      {kCountSaturated, "18,446,744,073,709,551,615 以上"},
  };
  for (const auto& [count, text] : kCases) EXPECT_EQ(ReadableCount(count), text) << count;
}

TEST(SeverityLabel, JapaneseBesideTheStableCode) {
  EXPECT_EQ(SeverityLabel(Severity::kError), "エラー");
  EXPECT_EQ(SeverityLabel(Severity::kWarning), "警告");
  EXPECT_EQ(SeverityLabel(Severity::kNote), "注記");
  EXPECT_EQ(SeverityName(Severity::kNote), "note");
}

// 1 independent; 2 cites 1; 3 cites 1 or 2; 4 cites 3 or 2 (multi-multi);
// 5 deleted.
TEST(CountsLines, TheCountsOfAReportInTwoLines) {
  const ClaimsReport report = CheckClaims(
      u"【請求項１】Ａ。\n【請求項２】請求項１に記載のＡ。\n【請求項３】請求項１又は２に記載のＡ。"
      u"\n【請求項４】請求項３又は２に記載のＡ。\n【請求項５】（削除）");
  EXPECT_EQ(CountsLines(report),
            (std::vector<std::string>{
                "請求項 5（削除 1）、独立 1（請求項 1）、従属 3、マルチクレーム 2、"
                "マルチマルチクレーム 1、それを引用する請求項 0",
                "樹形図 8 行（全文の読み 7 行）、組み合わせ 7、引用 5（読めなかった記載 0）、エラー 1、警告 1"}));
}

// The office's checker lists the multi-multi claims and those citing them;
// so does the report, in ranges where numbers run on.
TEST(MultiMultiLines, TheClaimsInShortOrNoLines) {
  EXPECT_EQ(MultiMultiLines(CheckClaims(u"【請求項１】Ａ。【請求項２】請求項１に記載のＡ。")),
            std::vector<std::string>{});
  const Text text =
      u"【請求項１】Ａ。\n【請求項２】請求項１に記載のＡ。\n【請求項３】請求項１又は２に記載のＡ。"
      u"【請求項４】請求項２又は３に記載のＡ。【請求項５】請求項２又は３に記載のＡ。"
      u"【請求項６】請求項２又は３に記載のＡ。【請求項７】請求項４に記載のＡ。【請求項８】Ｂ。"
      u"【請求項９】請求項４に記載のＡ。";
  EXPECT_EQ(MultiMultiLines(CheckClaims(text)),
            (std::vector<std::string>{"マルチマルチクレーム（3 項）：請求項４～６",
                                      "マルチマルチクレームを引用する請求項（2 項）：請求項７、９"}));
}

// Large and saturated counts, trees that could not be drawn, several
// independent claims: a report made by hand.
TEST(CountsLines, LargeCountsGetSeparatorsAndFailedTreesAreNone) {
  ClaimsReport report;
  report.exact_tree_error = u"'' は整数ではありません";
  report.full_tree_error = u"大きすぎます";
  report.counts.claims = 1'234;
  report.counts.independent = 2;
  report.counts.independent_claims = {1, 1'000};
  report.counts.dependent = 1'232;
  report.counts.exact_tree_rows = 0;
  report.counts.full_tree_rows = 0;
  report.counts.combinations = kCountSaturated;
  report.counts.citations = 12'345;
  report.counts.unread_phrases = 1'000;
  Finding warning;
  warning.severity = Severity::kWarning;
  report.findings.assign(1'001, warning);
  EXPECT_EQ(CountsLines(report),
            (std::vector<std::string>{
                "請求項 1,234（削除 0）、独立 2（請求項 1, 1000）、従属 1,232、マルチクレーム 0、"
                "マルチマルチクレーム 0、それを引用する請求項 0",
                "樹形図 なし（全文の読み なし）、組み合わせ 18,446,744,073,709,551,615 以上、"
                "引用 12,345（読めなかった記載 1,000）、エラー 0、警告 1,001"}));
}

// A full stop is added only when the message ends in a character that sorts
// after "." (U+002E).
TEST(WithFullStop, AfterCharactersThatSortAfterIt) {
  const struct {
    const char* message;
    const char* shown;
  } kCases[] = {
      {"'' は整数ではありません", "'' は整数ではありません."},
      {"", ""},
      {"Done.", "Done."},
      {"Why?", "Why?."},   // "?" U+003F sorts after "."
      {"Stop!", "Stop!"},  // "!" U+0021 sorts before it
      {"a-", "a-"},        // U+002D, just before
      {"a/", "a/."},       // U+002F, just after
      {"終わり。", "終わり。."},
      {"\U0001F600", "\U0001F600."},  // outside the BMP
  };
  for (const auto& [message, shown] : kCases) EXPECT_EQ(WithFullStop(message), shown) << message;
}

TEST(ErrorMessageText, EachKindOfErrorInItsWords) {
  const auto text = [](auto error) { return ErrorMessageText(std::make_exception_ptr(error)); };
  EXPECT_EQ(text(EConvertError(u"")), "'' は整数ではありません");
  // A long quote is shortened, as DisplayMessage does.
  EXPECT_EQ(text(EConvertError(Text(100'000, u'1'))),
            "'11111111111111111111…（100,000 文字）' は整数ではありません");
  EXPECT_EQ(text(std::bad_alloc()), "メモリが不足しています");
  EXPECT_EQ(text(std::length_error("vector")), "メモリが不足しています");
  EXPECT_EQ(text(std::out_of_range("index 3")), "index 3");
  EXPECT_EQ(text(42), "不明なエラーが発生しました");
  // The reference limit keeps the analysis' own words.
  EXPECT_EQ(text(TreeTooLargeError(u"請求項の参照が多すぎます")), "請求項の参照が多すぎます");
}

// A tree over the limits: why it explodes, its size with thousands
// separators, and where each claim can be read once instead.
TEST(ErrorMessageText, TreeOverTheLimitsSaysWhyAndWhereToLook) {
  Text claims = u"【請求項1】Ａ。";
  for (int k = 2; k <= 30; ++k) {
    const std::string n = std::to_string(k);
    const std::string before = std::to_string(k - 1);
    claims += u"【請求項" + Text(n.begin(), n.end()) + u"】請求項1～" +
              Text(before.begin(), before.end()) + u"のいずれかに記載のＡ。";
  }
  std::string rows;
  try {
    RunAnalysis(claims);
    FAIL() << "no error";
  } catch (...) {
    rows = ErrorMessageText(std::current_exception());
  }
  EXPECT_TRUE(rows.starts_with("樹形図が大きすぎるため表示できません：536,870,912 行になり、"
                               "上限の 1,000,000 行を超えます。\n\n"))
      << rows;
  EXPECT_TRUE(Contains(rows, "同じ部分木が何度も繰り返して描かれ")) << rows;
  EXPECT_TRUE(rows.ends_with("「請求項の表」と「図」では、各請求項を一度ずつ、その引用とともに確認できます"))
      << rows;

  const std::string beyond = ErrorMessageText(std::make_exception_ptr(
      TreeTooLargeError(u"", TreeTooLargeError::Measure::kChars, UINT64_MAX, 50'000'000)));
  EXPECT_TRUE(Contains(beyond, "：文字数が上限の 50,000,000 文字を超えます。")) << beyond;
}

// A report by hand: claim k + 1 cites the claims cites[k] names.
ClaimsReport ReportCiting(const std::vector<std::vector<int>>& cites) {
  ClaimsReport report;
  for (std::size_t k = 0; k < cites.size(); ++k) {
    Claim claim;
    claim.number = static_cast<int>(k) + 1;
    for (const int n : cites[k]) claim.cites.push_back({n, true, 0, 0});
    report.claims.push_back(claim);
  }
  return report;
}

// Claims and arrows are counted, and the levels the arrows cross: a few
// claims that each cite every claim before them are refused where hundreds
// that cite one or two are drawn.
TEST(PictureLimitMessage, NoneWithinTheLimitsThenWhyAndWhereToLook) {
  const auto chain = [](int claims, int cited_each) {
    std::vector<std::vector<int>> cites(static_cast<std::size_t>(claims));
    for (int k = 2; k <= claims; ++k) {
      for (int n = std::max(1, k - cited_each); n < k; ++n) cites[static_cast<std::size_t>(k - 1)].push_back(n);
    }
    return cites;
  };
  // Twenty layers of twenty claims, each citing three of the layer above:
  // many arrows, each crossing one level.
  std::vector<std::vector<int>> layers(400);
  for (int k = 21; k <= 400; ++k) {
    const int above = (k - 1) / 20 * 20 - 20 + 1;
    layers[static_cast<std::size_t>(k - 1)] = {above, above + 1, above + 2};
  }
  const PictureSize dense = MeasurePicture(ReportCiting(chain(30, 30)));
  EXPECT_EQ(dense.claims, 30u);
  EXPECT_EQ(dense.arrows, 435u);
  EXPECT_EQ(dense.levels_crossed, 4'495u);  // claim k crosses 1 + 2 + … + (k − 1)
  struct Case {
    const char* why;
    std::vector<std::vector<int>> cites;
    std::string message;
  };
  const Case cases[] = {
      {"400 claims in a chain", chain(400, 1), ""},
      {"eighteen claims each citing all before", chain(18, 18), ""},
      {"nineteen claims each citing all before", chain(19, 19), "矢印がまたぐ段が延べ 1,140 段（上限 1,000 段）あり"},
      {"401 claims", chain(401, 1), "請求項が 401 項（上限 400 項）あり"},
      {"thirty claims each citing all before", chain(30, 30), "矢印がまたぐ段が延べ 4,495 段（上限 1,000 段）あり"},
      {"many short arrows", layers, "引用の矢印が 1,140 本（上限 1,000 本）、矢印がまたぐ段が延べ 1,140 段（上限 1,000 段）あり"},
  };
  for (const Case& c : cases) {
    const std::string message = PictureLimitMessage(ReportCiting(c.cites));
    if (c.message.empty()) {
      EXPECT_EQ(message, "") << c.why;
    } else {
      EXPECT_EQ(message, c.message + "、図にしても矢印を追えないため描きません。引用関係は「請求項の表」で確認してください。")
          << c.why;
    }
  }
  EXPECT_EQ(PictureFailureMessage("図をレイアウトできません"),
            "図を描けませんでした：図をレイアウトできません。引用関係は「請求項の表」で確認してください。");
}

// The page's machine failing: the browser's reason in fullwidth brackets and
// what to do, with Japanese punctuation throughout.
TEST(MachineFailureMessage, ReasonInBracketsThenTheRemedy) {
  const struct {
    MachineFailure failure;
    const char* message;
  } kCases[] = {
      {MachineFailure::kLoad,
       "WebAssembly を読み込めませんでした（CompileError: bad magic）。ブラウザーを新しい版にしてください。"},
      {MachineFailure::kRun, "解析を実行できませんでした（CompileError: bad magic）。ページを開き直してください。"},
      {MachineFailure::kChecks,
       "チェックを実行できませんでした（CompileError: bad magic）。ページを開き直してください。"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(MachineFailureMessage(c.failure, "CompileError: bad magic"), c.message);
  }
}

// The cells are what ClaimsTable writes, before any quoting; numbers stay
// plain digits for sorting and spreadsheets.
TEST(ClaimsTableCells, PlainCellsForEachClaim) {
  ClaimsReport report = CheckClaims(u"【請求項１】Ａ。【請求項２】Ｂ。【請求項３】請求項１又は２に記載のＡ。");
  EXPECT_EQ(report.claims.size(), 3u);
  report.claims[2].combinations = kCountSaturated;
  const TableCells cells = ClaimsTableCells(report);
  EXPECT_EQ(cells.header.size(), 7u);
  EXPECT_EQ(cells.header.front(), "請求項");
  ASSERT_EQ(cells.rows.size(), 3u);
  EXPECT_EQ(cells.rows[2], (std::vector<std::string>{"3", "マルチ", "1,2", "", "", "2",
                                                     "18446744073709551615+"}));
  const std::string csv = ClaimsTable(report, TableFormat::kCsv);
  EXPECT_TRUE(csv.ends_with("\n3,マルチ,\"1,2\",,,2,18446744073709551615+\n")) << csv;
}

// The line under the tree: nothing when the readings agree, the count and
// the first place where they differ, or where the tree's reading stopped.
TEST(TreeNotice, SaysWhereTheTreeDiffersFromTheFullReading) {
  const struct {
    const char* why;
    Text text;
    std::string notice;
    bool attention;
  } kCases[] = {
      {"the same reading", u"【請求項１】Ａ。\n【請求項２】請求項１に記載のＡ。", "", false},
      {"a listed number the tree drops",
       u"【請求項１】Ａ。【請求項２】Ｂ。【請求項３】Ｃ。【請求項４】Ｄ。【請求項５】請求項１、２、３又は４に記載のＡ。",
       "この樹形図は全文の読みと 1 か所で異なります：最初は請求項５の「請求項１、２、３又は４」。"
       "解析結果のチェックを見てください。",
       true},
      {"a range the tree cannot read",
       u"【請求項１】Ａ。【請求項２】Ｂ。【請求項３】請求項１乃至請求項２のいずれかに記載のＡ。",
       "樹形図を描けません：請求項３の「請求項１乃至請求項２」で読みが止まります。"
       "全文の読みの樹形図と解析結果のチェックを見てください。",
       true},
  };
  for (const auto& c : kCases) {
    const ClaimsReport report = CheckClaims(c.text);
    EXPECT_EQ(TreeNotice(report, c.text), c.notice) << c.why;
    EXPECT_EQ(CallsForAttention(report), c.attention) << c.why;
  }
}

// The window and the page show a large full tree's first rows and say how
// many are left out; the report holds the tree as its index, so drawing
// those rows does not draw the rest.
TEST(ShownTreeText, ShowsTheFirstRowsOfALargeTreeAndHowManyAreLeftOut) {
  // 38 claims in a chain, then 26 each naming the two before: 832,075 rows.
  Text text;
  for (int k = 1; k <= 64; ++k) {
    text += u"【請求項" + NumberText(k) + u"】";
    text += k == 1    ? Text(u"Ａ。")
            : k <= 38 ? u"請求項" + NumberText(k - 1) + u"に記載のＡ。"
                      : u"請求項" + NumberText(k - 2) + u"又は" + NumberText(k - 1) + u"に記載のＡ。";
  }
  const ClaimsReport report = CheckClaims(text);
  ASSERT_EQ(report.full_tree.lines(), 832'075u);
  const std::string shown = ShownTreeText(report.full_tree, report.full_tree_error);
  const std::size_t rows_end = shown.find("\n\n");
  ASSERT_NE(rows_end, std::string::npos);
  const std::string rows = shown.substr(0, rows_end + 1);
  EXPECT_EQ(static_cast<std::uint64_t>(std::count(rows.begin(), rows.end(), '\n')), kShownTreeMaxRows);
  EXPECT_EQ(rows, report.full_tree.FirstLines(kShownTreeMaxRows) + "\n");
  EXPECT_TRUE(rows.starts_with("1\n└2\n　└3\n"));
  EXPECT_NE(shown.find("832,075 行"), std::string::npos) << shown.substr(rows_end);
  EXPECT_NE(shown.find("732,075 行"), std::string::npos) << shown.substr(rows_end);

  // A small tree is shown whole, a failed one by its error.
  const ClaimsReport small = CheckClaims(u"【請求項１】Ａ。【請求項２】請求項１に記載のＡ。");
  EXPECT_EQ(ShownTreeText(small.full_tree, small.full_tree_error), "1\n└2");
  EXPECT_EQ(ShownTreeText(ReportTree(), u"大きすぎます"), "大きすぎます");
}

}  // namespace
}  // namespace zelkit
