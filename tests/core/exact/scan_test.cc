#include "exact/scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include "support/prepared_text.h"
#include "support/scan_claim_lines.h"
#include "support/reference_scan.h"
#include "support/error_of.h"
#include "support/seeded_random.h"

namespace zelkit {
namespace {

using testing::ErrorOf;
using testing::SeededRandom;

ReferenceList Scan(const ClaimLines& lines, const AnalysisLimits& limits = {}) {
  ClaimReferencePattern pattern;
  return ScanClaimReferences(lines, pattern, limits);
}

// The entry of one line that another claim line follows; "" when it has none.
Text EntryOf(TextView line) {
  const Text list = Scan({Text(line), u"【請求項99】Ｚ。"});
  EXPECT_EQ(SubText(list, Length(list) - 1, 2), u";*") << ToUtf8(line);
  return SubText(WithoutLastChar(WithoutLastChar(list)), 2, Length(list));
}

struct EntryCase {
  TextView line;
  TextView entry;
};

void ExpectEntries(const std::vector<EntryCase>& cases) {
  for (const auto& c : cases) EXPECT_EQ(EntryOf(c.line), c.entry) << ToUtf8(c.line);
}

// A scan's list, or "error: " and the message it ended with.
template <typename Scan>
Text OutcomeOf(Scan scan) {
  try {
    return scan();
  } catch (const AnalysisError& error) {
    return u"error: " + error.message();
  }
}

TEST(ScanClaimReferences, EntriesOfTypicalClaimLines) {
  ExpectEntries({
      {u"【書類名】特許請求の範囲", u""},
      {u"【請求項1】Ａを備える装置。", u"*"},
      {u"【請求項2】請求項1に記載の装置において、Ｂを備える装置。", u"1"},
      {u"【請求項3】請求項1、2に記載の装置。", u"1,2"},
      {u"【請求項4】請求項1～3のいずれか一項に記載の装置。", u"1,2,3"},
      {u"【請求項5】請求項1～3、5に記載の装置。", u"1,2,3,5"},
      {u"【請求項6】請求項1、3～5に記載の装置。", u"1,3,4,5"},
      {u"【請求項7】請求項1、10～12に記載の装置。", u"1,10,11,12"},
      {u"【請求項8】請求項1、2、3、4に記載の装置。", u"1,2,3"},
      {u"【請求項9】請求項1、請求項2に記載の装置。", u"1,2"},
      {u"【請求項10】請求項1に記載の方法で製造された請求項5に記載の装置。", u"5,1"},
      {u"【請求項11】請求項1、2に記載の装置と請求項3に記載の装置とを備える装置。", u"1,2,3"},
      {u"【請求項12】請求項3～1のいずれかに記載の装置。", u""},
      {u"【請求項13】請求項01に記載の装置。", u"01"},
  });
}

TEST(ScanClaimReferences, HowSeveralReferencesOnOneLineCombine) {
  ExpectEntries({
      // Singles gather newest first.
      {u"請求項1と請求項5", u"5,1"},
      // A repeated single is taken once, unless another single came between.
      {u"請求項1と請求項1", u"1"},
      {u"請求項1と請求項2と請求項1", u"1,2,1"},
      // A list match replaces the line's list.
      {u"請求項1、請求項2、請求項3", u"2,3"},
      // A plain range counts only as the line's last match.
      {u"請求項1～3と請求項5", u"5"},
      {u"請求項5と請求項1～3", u"1,2,3"},
      // Mixed list-and-range matches add to the line's list.
      {u"請求項1～2、4と請求項6、7～8", u"1,2,4,6,7,8"},
      // The line's list stands in front of every later result of the line.
      {u"請求項1、2と請求項3", u"1,2,3"},
      {u"請求項1、2と請求項3と請求項4", u"1,2,4,1,2,3"},
      {u"請求項1、2と請求項3と請求項3", u"1,2,1,2,3"},
      {u"請求項1、2と請求項4～5", u"1,2,4,5"},
      // Singles do not enter the line's list, so a list or range drops them.
      {u"請求項1と請求項2、3", u"2,3"},
      // An empty field between two list marks stays.
      {u"請求項1、、2", u"1,,2"},
  });
}

TEST(ScanClaimReferences, EdgesOfNumbersAndMarks) {
  ExpectEntries({
      {u"請求項3～3", u"3"},                      // equal bounds
      {u"請求項01～03", u"1,2,3"},                // ranges drop leading zeros
      {u"請求項1、2345", u"1,2345"},              // the second number runs on
      {u"請求項1、2、3456に", u"1,2,345"},        // a third number keeps three digits
      {u"請求項1、に記載の", u"1"},               // the closing "," goes
      {u"請求項に記載の", u""},
      {u"請求項一に記載の", u""},
      {u"請求項第1項に記載の", u""},
      {u"請求項1\u301C3", u"1"},                  // the wave dash is no range mark
      {u"【請求項3】請求項3に記載の", u"3"},      // a claim may name itself
      {u"【請求項3】請求項7に記載の", u"7"},      // or a later claim
  });
}

TEST(ScanClaimReferences, TracedLineWithHeaderListAndSingle) {
  EXPECT_EQ(Scan({u"【請求項11】請求項1、2に記載の装置と請求項3に記載の装置とを備える装置。"}),
            u";1,2,3");
}

TEST(ScanClaimReferences, WholeListAndLineRules) {
  struct Case {
    const char* why;
    ClaimLines lines;
    ReferenceList expected;
  };
  const Case cases[] = {
      {"worked list",
       {u"【書類名】特許請求の範囲", u"【請求項1】Ａ。", u"【請求項2】請求項1に記載の装置。",
        u"【請求項3】請求項1、2に記載の装置。"},
       u";*;1;1,2"},
      {"no lines", {}, u""},
      {"no line yields an entry", {u"【書類名】", u"", u"説明"}, u""},
      {"the last claim without references is independent", {u"【請求項1】Ａ。"}, u";*"},
      {"empty lines are skipped, and are no reference",
       {u"【請求項1】Ａ。", u"", u"【請求項2】請求項1。"}, u";*;1"},
      {"an empty next line counts as one without references", {u"【請求項1】Ａ。", u""}, u";*"},
      {"a quoting line takes a claim's place",
       {u"【請求項1】Ａ。", u"【発明の効果】本発明は請求項1の装置を用いる。"}, u";1"},
      {"references behind a formula tag form an entry of their own",
       {u"【請求項1】Ａ。", u"【請求項2】請求項1の式", u"【化1】請求項1に記載の"},
       u";*;1;1"},
      {"a claim continued behind a tag, with references only there",
       {u"【請求項1】Ａ。", u"【請求項2】式", u"【化1】請求項1に記載の"}, u";*;1"},
      {"a heading line that names the claims section",
       {u"許請求の範囲", u"【請求項1】Ａ。"}, u";*"},
  };
  for (const auto& c : cases) EXPECT_EQ(Scan(c.lines), c.expected) << c.why;
}

TEST(ScanClaimReferences, TextWithoutTagsIsOneLine) {
  const ClaimLines lines = PrepareClaimText(u"Ａ。請求項1に記載の装置。\r\n請求項2、3に記載の装置。");
  EXPECT_EQ(Scan(lines), u";2,3");
}

TEST(ScanClaimReferences, RangesCutShortFailWithTheConversionError) {
  struct Case {
    TextView text;  // before preparation
    TextView offending;
  };
  const Case cases[] = {
      {u"【請求項1】請求項1乃至請求項3", u""},
      {u"【請求項1】請求項1から請求項3", u""},
      {u"【請求項1】請求項1、3～請求項5", u""},
      {u"【請求項1】請求項1～2～3", u"2～3"},
      {u"【請求項1】請求項1、～3", u""},
  };
  for (const auto& c : cases) {
    const auto error = ErrorOf<EConvertError>([&] { Scan(PrepareClaimText(c.text)); });
    ASSERT_TRUE(error) << ToUtf8(c.text);
    EXPECT_EQ(error->message(), u"'" + Text(c.offending) + u"' は整数ではありません")
        << ToUtf8(c.text);
  }
}

// No number above the count of claim lines can name a claim, so beyond the
// numbers of any real claims section a range stops after the first such number:
// the entry keeps its shape and the tree its rows.
TEST(ScanClaimReferences, HugeRangesStopAfterTheFirstNumberNoClaimCanHave) {
  const auto ends_with = [](TextView text, TextView end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
  };
  // Two claim lines: numbers up to 9,999 + 2 are written, then the first above.
  const Text range = EntryOf(u"請求項1～999999");
  EXPECT_EQ(SubText(range, 1, 6), u"1,2,3,");
  EXPECT_TRUE(ends_with(range, u",10000,10001,10002"));
  EXPECT_EQ(EntryOf(u"請求項20000～999999"), u"20000");
}

// The scan keeps each line's candidate entry as a recipe; written out, it must
// be the text the step-by-step scan holds, on any mix of references. Numbers
// stay below five digits, where ranges are written out in full.
TEST(ScanClaimReferences, EqualsTheStepByStepScanOnSeededLines) {
  const TextView pieces[] = {u"請求項", u"請求項", u"請求項", u"【請求項", u"【", u"1", u"2",
                             u"3", u"0", u"12", u"、", u"、", u"～", u"～", u"と", u"の",
                             u"に記載の", u"請求項1", u"請求項2"};
  SeededRandom random(1215);
  const auto piece = [&] { return random.Index(std::size(pieces)); };
  const auto pieces_per_line = [&] { return random.Between(0, 14); };
  const auto lines_per_text = [&] { return random.Between(1, 5); };
  const auto has_long_number = [](TextView line) {
    int run = 0;
    for (const char16_t c : line) {
      run = (c >= u'0' && c <= u'9') ? run + 1 : 0;
      if (run > 4) return true;
    }
    return false;
  };
  ClaimReferencePattern pattern;
  int compared = 0;
  for (int round = 0; round < 20000; ++round) {
    ClaimLines lines;
    for (auto k = lines_per_text(); k > 0; --k) {
      Text line;
      for (auto m = pieces_per_line(); m > 0; --m) line += pieces[piece()];
      lines.push_back(line);
    }
    if (std::any_of(lines.begin(), lines.end(), has_long_number)) continue;
    ++compared;
    const Text product = OutcomeOf([&] { return ScanClaimReferences(lines, pattern); });
    const Text reference =
        OutcomeOf([&] { return testing::ReferenceScanClaimReferences(lines, pattern); });
    if (product != reference) {
      std::string shown;
      for (const Text& line : lines) shown += ToUtf8(line) + " | ";
      FAIL() << shown << "\n  scan:      " << ToUtf8(product) << "\n  reference: " << ToUtf8(reference);
    }
  }
  EXPECT_GT(compared, 10000);
}

// The run scans the input with each line prepared as it is reached, its
// ranges compact; written out, the list is that of the prepared lines, and
// every error, its sizes and line numbers included, is theirs too.
TEST(ScanClaimText, EqualsTheScanOfThePreparedLines) {
  const TextView pieces[] = {u"【請求項１】", u"【請求項２】", u"【化１】", u"【", u"請求項",
                             u"請求項", u"１", u"２", u"3", u"12", u"又は", u"乃至", u"、",
                             u"～", u"に記載の", u"\r\n", u"Ａ。", u"請求項1～12", u"請求項2～3、5",
                             u"請求項4、6～9", u"請求項7～2"};
  SeededRandom random(1217);
  ClaimReferencePattern pattern;
  for (int round = 0; round < 20000; ++round) {
    Text input;
    for (auto k = random.Between(0, 30); k > 0; --k) input += pieces[random.Index(std::size(pieces))];
    AnalysisLimits limits;
    if (random.Chance(20)) limits.max_reference_chars = static_cast<std::uint64_t>(random.Between(0, 30));
    const Text whole =
        OutcomeOf([&] { return ScanClaimReferences(PrepareClaimText(input), pattern, limits); });
    const Text in_turn =
        OutcomeOf([&] { return testing::WrittenOut(ScanClaimText(input, pattern, limits)); });
    ASSERT_EQ(in_turn, whole) << ToUtf8(input);
  }
}

TEST(ScanClaimReferences, TooManyReferencesEndTheRunWithTheSizeError) {
  AnalysisLimits limits;
  limits.max_reference_chars = 20;
  EXPECT_EQ(Scan({u"【請求項1】Ａ。", u"【請求項2】請求項1、2、3"}, limits), u";*;1,2,3");
  // Singles gather on one line: the limit holds there too.
  Text many_singles = u"【請求項1】";
  for (int i = 0; i < 100; ++i) many_singles += u"請求項" + NumberText(i % 2) + u"と";
  try {
    Scan({many_singles}, limits);
    FAIL() << "no error";
  } catch (const TreeTooLargeError& error) {
    // The claim and line at fault, how large the list grew, and the limit.
    EXPECT_EQ(error.message(),
              u"請求項の参照が多すぎます：請求項 1（1 番目の行）までの参照の一覧が 21 文字以上"
              u"になり、上限の 20 文字を超えます。請求項の範囲（～、乃至）の番号を確かめてください");
  }
  try {
    Scan({u"【請求項1】Ａ。", u"【請求項2】請求項1", u"【請求項3】請求項1～20"}, limits);
    FAIL() << "no error";
  } catch (const TreeTooLargeError& error) {
    EXPECT_NE(error.message().find(u"請求項 3（3 番目の行）までの参照の一覧が 55 文字になり"),
              Text::npos)
        << ToUtf8(error.message());
  }
}

}  // namespace
}  // namespace zelkit
