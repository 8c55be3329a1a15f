// The answer a report opens with: the reasons for refusal by rule, the rules
// a filing date applies, and what the reading could not read; the order the
// findings are listed in and each claim's worst finding.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "zelkit/wording.h"
#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

constexpr char16_t kMultiMulti[] =
    u"【請求項１】Ａ。\n【請求項２】請求項１に記載のＡ。\n【請求項３】請求項１又は２に記載のＡ。"
    u"\n【請求項４】請求項３又は２に記載のＡ。";

ClaimsReport Checked(const Text& text, std::optional<FilingDate> filed = std::nullopt,
                     std::optional<PatentOffice> office = std::nullopt) {
  CheckRequest request;
  request.filed = filed;
  request.office = office;
  return CheckClaims(text, request);
}

// Claims 2 to count + 1 each cite claim 999, which does not exist.
Text ManyCitingAMissingClaim(int count) {
  Text text = u"【請求項1】Ａ。\n";
  for (int c = 2; c <= count + 1; ++c) {
    const std::string n = std::to_string(c);
    text += u"【請求項" + Text(n.begin(), n.end()) + u"】請求項999に記載のＡ。\n";
  }
  return text;
}

FilingDate Day(int y, unsigned m, unsigned d) {
  return FilingDate{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

TEST(VerdictLine, OneLineByReasonNamingTheRule) {
  const struct {
    const char* why;
    Text text;
    std::optional<FilingDate> filed;
    std::optional<PatentOffice> office;
    const char* line;
  } kCases[] = {
      // Nothing found.
      {"no finding", u"【請求項１】Ａ。\n【請求項２】請求項１に記載のＡ。", {}, {},
       "拒絶の理由になる記載は見つかりませんでした"},
      {"warnings and notes are no reasons",
       u"【請求項１】Ａ。\n【請求項２】式【化１】の化合物。【化２】Ｘ。請求項１に記載のＡ。", {}, {},
       "拒絶の理由になる記載は見つかりませんでした"},
      // Each reason: the numbered items of the rule, then faults named plainly.
      {"multi-multi", kMultiMulti, {}, {}, "拒絶の理由になる記載：第５号 請求項４（マルチマルチクレーム）"},
      {"later claim", u"【請求項１】Ａ。\n【請求項２】請求項３に記載のＡ。\n【請求項３】請求項１に記載のＡ。", {}, {},
       "拒絶の理由になる記載：第４号 請求項２（後の請求項の引用）"},
      {"no number", u"【請求項１】Ａ。\n【請求項２】前記請求項に記載のＡ。", {}, {},
       "拒絶の理由になる記載：第３号 請求項２（番号によらない引用）"},
      {"numbering", u"【請求項１】Ａ。\n【請求項３】請求項１に記載のＡ。", {}, {},
       "拒絶の理由になる記載：第２号 請求項３（請求項の番号）"},
      {"claim line", u"【請求項１】Ａ。【請求項２】請求項１に記載のＡ。", {}, {},
       "拒絶の理由になる記載：第１号 請求項２（請求項の行と見出し）"},
      {"missing claim", u"【請求項１】Ａ。\n【請求項２】請求項９に記載のＡ。", {}, {},
       "拒絶の理由になる記載：引用先のない請求項 請求項２"},
      {"deleted claim", u"【請求項１】Ａ。\n【請求項２】（削除）\n【請求項３】請求項２に記載のＡ。", {}, {},
       "拒絶の理由になる記載：削除された請求項の引用 請求項３"},
      {"itself", u"【請求項１】Ａ。\n【請求項２】請求項２に記載のＡ。", {}, {},
       "拒絶の理由になる記載：自身を引用する請求項 請求項２"},
      // Several: by rule, claims of one reason together, runs as ranges.
      {"several",
       u"【請求項１】Ａ。\n【請求項２】請求項１に記載のＡ。\n【請求項３】請求項１又は２に記載のＡ。"
       u"\n【請求項４】請求項３又は２に記載のＡ。\n【請求項５】請求項６に記載のＡ。"
       u"\n【請求項６】請求項３又は４に記載のＡ。\n【請求項７】請求項３又は１に記載のＡ。"
       u"\n【請求項８】請求項２又は３に記載のＡ。\n【請求項９】請求項１２に記載のＡ。",
       {}, {},
       "拒絶の理由になる記載：第５号 請求項４、６～８（マルチマルチクレーム）／第４号 請求項５（後の請求項の引用）"
       "／引用先のない請求項 請求項９"},
      {"many claims: the first twenty, then how many more", ManyCitingAMissingClaim(25), {}, {},
       "拒絶の理由になる記載：引用先のない請求項 請求項２～２１ほか 5 項"},
      // The filing date decides whether the multi-multi rule applies.
      {"filed before the rule", kMultiMulti, Day(2021, 3, 1), {},
       "拒絶の理由になる記載は見つかりませんでした（出願日 2021年3月1日：第５号は適用されません）"},
      {"filed the day before", kMultiMulti, Day(2022, 3, 31), {},
       "拒絶の理由になる記載は見つかりませんでした（出願日 2022年3月31日：第５号は適用されません）"},
      {"filed the first day", kMultiMulti, Day(2022, 4, 1), {},
       "拒絶の理由になる記載：第５号 請求項４（マルチマルチクレーム）（出願日 2022年4月1日：第１号～第５号を適用）"},
      {"an early date leaves the other rules",
       u"【請求項１】Ａ。\n【請求項２】請求項３に記載のＡ。\n【請求項３】請求項１に記載のＡ。", Day(2020, 1, 1), {},
       "拒絶の理由になる記載：第４号 請求項２（後の請求項の引用）（出願日 2020年1月1日：第５号は適用されません）"},
      // Nothing passes silently that the reading could not read.
      {"unread phrase", u"【請求項１】Ａ。\n【請求項２】請求項（１）に記載のＡ。\n【請求項３】請求項②に記載のＡ。", {}, {},
       "拒絶の理由になる記載は見つかりませんでした。ただし請求項２の「請求項（１）」ほか 1 か所は読めませんでした"},
      {"no claim at all", u"", {}, {}, "拒絶の理由になる記載は見つかりませんでした。ただし請求項が一つもありません"},
      {"no claim header", u"この請求項について", {}, {},
       "拒絶の理由になる記載：請求項の見出しがない記載。ただしどの請求項も確かめていません"},
      // Other offices, their rules as their messages name them.
      {"US", u"1. A device.\n2. The device of claim 1.\n3. The device of claim 1 or 2.\n4. The device of claim 3 or 2.",
       Day(2021, 3, 1), {},
       "拒絶の理由になる記載：37 CFR 1.75(c) 請求項４（マルチマルチクレーム）"},
      {"US, cumulative", u"1. A device.\n2. The device of claim 1.\n3. The device of claims 1 and 2.", {}, {},
       "拒絶の理由になる記載：37 CFR 1.75(c) 請求項３（累積的に引用するマルチクレーム）"},
      {"EP allows multi-multi", kMultiMulti, {}, PatentOffice::kEp, "拒絶の理由になる記載は見つかりませんでした"},
      {"KR", kMultiMulti, {}, PatentOffice::kKr,
       "拒絶の理由になる記載：特許法施行令第５条第６項 請求項４（マルチマルチクレーム）"},
  };
  for (const auto& c : kCases) {
    const ClaimsReport report = Checked(c.text, c.filed, c.office);
    const Verdict verdict = MakeVerdict(report);
    EXPECT_EQ(verdict.line, c.line) << c.why;
    EXPECT_EQ(VerdictLine(report), verdict.line) << c.why;
    // Every error is in exactly one reason, by its code, with its claim.
    for (const Finding& finding : report.findings) {
      if (finding.severity != Severity::kError) continue;
      const auto holds = [&](const VerdictReason& reason) {
        const bool code = std::find(reason.codes.begin(), reason.codes.end(), finding.code) != reason.codes.end();
        const bool claim = finding.claim == 0 ||
                           std::find(reason.claims.begin(), reason.claims.end(), finding.claim) != reason.claims.end();
        return code && claim;
      };
      EXPECT_EQ(std::count_if(verdict.reasons.begin(), verdict.reasons.end(), holds), 1)
          << c.why << ": " << finding.code << "@" << finding.claim;
    }
  }
}

// A tree no reading can draw: the exact reading stops at a range, and the
// full reading's tree is over the limits. The verdict names where.
TEST(Verdict, SaysWhereNoReadingCouldDrawTheTree) {
  CheckRequest request;
  request.limits.max_rows = 2;
  const ClaimsReport report =
      CheckClaims(u"【請求項１】Ａ。\n【請求項２】請求項１に記載のＡ。\n【請求項３】請求項１乃至請求項２のいずれかに記載のＡ。", request);
  ASSERT_FALSE(report.exact_tree_error.empty());
  ASSERT_FALSE(report.full_tree_error.empty());
  EXPECT_EQ(VerdictLine(report),
            "拒絶の理由になる記載は見つかりませんでした。ただし請求項３の「請求項１乃至請求項２」は読めませんでした");
}

TEST(Verdict, ReasonsCarryTheirRuleClaimsAndCodes) {
  const Verdict verdict = MakeVerdict(Checked(kMultiMulti));
  ASSERT_EQ(verdict.reasons.size(), 1u);
  EXPECT_EQ(verdict.reasons[0].rule, "第５号");
  EXPECT_EQ(verdict.reasons[0].label, "マルチマルチクレーム");
  EXPECT_EQ(verdict.reasons[0].claims, std::vector<int>{4});
  EXPECT_EQ(verdict.reasons[0].codes, std::vector<std::string>{"multi-multi"});
  EXPECT_TRUE(MakeVerdict(Checked(u"【請求項１】Ａ。")).reasons.empty());
}

// Before the rule the findings stay, as notes that say why they are no
// reason; the counts still count the claims.
TEST(FilingDate, MultiMultiFindingsAreNotesBeforeTheRule) {
  const ClaimsReport today = Checked(kMultiMulti);
  const ClaimsReport before = Checked(kMultiMulti, Day(2021, 3, 1));
  ASSERT_EQ(before.findings.size(), today.findings.size());
  for (std::size_t i = 0; i < before.findings.size(); ++i) {
    if (today.findings[i].code != "multi-multi") {
      EXPECT_EQ(before.findings[i].severity, today.findings[i].severity);
      continue;
    }
    EXPECT_EQ(today.findings[i].severity, Severity::kError);
    EXPECT_EQ(before.findings[i].severity, Severity::kNote);
    EXPECT_NE(ToUtf8(before.findings[i].message).find("出願日の２０２１年３月１日は２０２２年４月１日より前のため、この規則は適用されず"),
              std::string::npos);
  }
  EXPECT_EQ(before.counts.multi_multi, 1u);
  // Other offices have no such date.
  CheckRequest us;
  us.filed = Day(2021, 3, 1);
  us.office = PatentOffice::kUs;
  for (const Finding& finding : CheckClaims(kMultiMulti, us).findings) {
    if (finding.code == "multi-multi") {
      EXPECT_EQ(finding.severity, Severity::kError);
    }
  }
}

TEST(FilingDate, ReadFromYearMonthDay) {
  EXPECT_EQ(FilingDateFromText("2021-03-01"), Day(2021, 3, 1));
  EXPECT_EQ(FilingDateFromText("2024-02-29"), Day(2024, 2, 29));
  for (const char* bad : {"", "2021-3-1", "2021/03/01", "2021-02-30", "2023-02-29", "2021-13-01", "2021-00-10",
                          "+021-03-01", "2021-03-01x", "２０２１-03-01"}) {
    EXPECT_EQ(FilingDateFromText(bad), std::nullopt) << bad;
  }
  EXPECT_NE(FilingDateMessage("2021-02-30").find("「2021-02-30」"), std::string::npos);
}

// Errors first, then warnings, then notes; text order within each.
TEST(FindingsBySeverity, ErrorsFirstTextOrderWithin) {
  const ClaimsReport report = CheckClaims(
      u"【請求項１】Ａ。\n【請求項２】式【化１】の化合物。【化２】Ｘ。請求項１に記載のＡ。"
      u"\n【請求項３】請求項２又は１に記載のＡ。\n【請求項４】請求項３又は２に記載のＡ。\n【請求項５】請求項９に記載のＡ。");
  const std::vector<std::size_t> order = FindingsBySeverity(report);
  ASSERT_EQ(order.size(), report.findings.size());
  for (std::size_t i = 1; i < order.size(); ++i) {
    const Finding& a = report.findings[order[i - 1]];
    const Finding& b = report.findings[order[i]];
    EXPECT_TRUE(a.severity < b.severity || (a.severity == b.severity && order[i - 1] < order[i]));
  }
  EXPECT_EQ(report.findings[order.front()].severity, Severity::kError);
  EXPECT_NE(report.findings[order.back()].severity, Severity::kError);
}

TEST(WorstFindingCells, EachClaimsWorstSeverityAndCode) {
  const ClaimsReport report = CheckClaims(
      u"【請求項１】Ａ。\n【請求項２】請求項１に記載のＡ。\n【請求項３】請求項１又は２に記載のＡ。"
      u"\n【請求項４】請求項３又は２に記載のＡ。\n【請求項５】請求項１に記載の装置を用いた測定方法。");
  const std::vector<std::string> cells = WorstFindingCells(report);
  ASSERT_EQ(cells.size(), 5u);
  EXPECT_EQ(cells[0], "");
  EXPECT_EQ(cells[3], "エラー multi-multi");
  EXPECT_EQ(cells[4], "注記 category-change");
}

}  // namespace
}  // namespace zelkit
