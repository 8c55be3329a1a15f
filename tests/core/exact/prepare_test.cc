#include "exact/prepare.h"
#include "support/prepared_text.h"
#include "support/text_operations.h"

#include <gtest/gtest.h>

#include "support/seeded_random.h"

namespace zelkit {
namespace {

using testing::SeededRandom;

TEST(ReplacementTable, HasTheExactCodePoints) {
  // Look-alikes matter: the range mark is U+FF5E, not the wave dash U+301C.
  EXPECT_EQ(kReplacementTable[0].first, Text{char16_t{0xFF10}});
  EXPECT_EQ(kReplacementTable[9].second, u"9");
  EXPECT_EQ(kReplacementTable[11].first, (Text{0x53C8, 0x306F}));
  EXPECT_EQ(kReplacementTable[14].first, u", ");
  EXPECT_EQ(kReplacementTable[17].second, Text{char16_t{0xFF0E}});
  EXPECT_EQ(kReplacementTable[20].first, (Text{0x4E43, 0x81F3}));
  EXPECT_EQ(kReplacementTable[20].second, Text{char16_t{0xFF5E}});
  EXPECT_EQ(kReplacementTable[23].second, (Text{0x000A, 0x3010}));
}

// The replacements as written: each pair, in order, over the whole text.
Text NormaliseOnePairAtATime(TextView text) {
  Text result(text);
  for (const auto& [old, replacement] : kReplacementTable) {
    result = ReplaceEvery(result, old, replacement);
  }
  return result;
}

TEST(NormaliseClaimText, EqualsTheReplacementsOneAfterTheOther) {
  // Texts made of the pieces the table looks for, cut and mixed, so that
  // words meet, overlap and are split by line breaks.
  const TextView pieces[] = {u"\uFF11", u"\uFF10", u"1", u"ま", u"た", u"は", u"又", u"あ",
                             u"る", u"い", u"或", u"か", u"ら", u"な", u"し", u"乃", u"至",
                             u",", u" ", u"\uFF0C", u".", u"\r", u"\n", u"【", u"請求項",
                             u"、", u"～", u"または", u"あるいは", u"ないし", u"x"};
  SeededRandom random(20261215);
  for (int round = 0; round < 20000; ++round) {
    Text text;
    for (auto k = random.Between(0, 40); k > 0; --k) text += pieces[random.Index(std::size(pieces))];
    ASSERT_EQ(NormaliseClaimText(text), NormaliseOnePairAtATime(text)) << ToUtf8(text);
  }
}

// The whole text normalised, without its first character, cut at LF.
ClaimLines PreparedAtOnce(TextView input) {
  const Text text = NormaliseClaimText(input);
  return SplitText(TextView(text).substr(text.empty() ? 0 : 1), u"\n");
}

// The lines one at a time, as the scan reads them, against the whole text
// cut at once: the same lines, the same look ahead, the same count.
TEST(PreparedLines, AreTheLinesOfThePreparedText) {
  const TextView pieces[] = {u"【", u"【", u"【請求項１】", u"請求項", u"\uFF11", u"2", u"\r\n",
                             u"\n", u"\r", u"又", u"は", u"から", u"乃至", u",", u" ", u"Ａ",
                             u"x", u"、", u"～"};
  SeededRandom random(1216);
  for (int round = 0; round < 20000; ++round) {
    Text input;
    for (auto k = random.Between(0, 16); k > 0; --k) input += pieces[random.Index(std::size(pieces))];
    const ClaimLines expected = PreparedAtOnce(input);
    ClaimLines lines;
    std::size_t non_empty = 0;
    PreparedLines prepared(input);
    for (; !prepared.Done(); prepared.Advance()) {
      const std::size_t i = lines.size();
      lines.emplace_back(prepared.Line());
      if (!lines.back().empty()) ++non_empty;
      ASSERT_EQ(prepared.IsLast(), i + 1 == expected.size()) << ToUtf8(input);
      // A look at the next line, sometimes, changes nothing.
      if (!prepared.IsLast() && random.Chance(50)) {
        ASSERT_EQ(prepared.NextLine(), expected[i + 1]) << ToUtf8(input);
      }
    }
    ASSERT_EQ(lines, expected) << ToUtf8(input);
    ASSERT_EQ(PrepareClaimText(input), expected) << ToUtf8(input);
    ASSERT_EQ(prepared.NonEmptyLines(), non_empty) << ToUtf8(input);
  }
}

TEST(PrepareClaimText, FullwidthDigitsBecomeAsciiAndEachClaimOneLine) {
  const Text input =
      u"【請求項１】\r\n"
      u"　基板と、前記基板の上に設けられた絶縁層と、を備える半導体装置。\r\n"
      u"【請求項２】\r\n"
      u"　前記絶縁層は酸化シリコンからなる、請求項１に記載の半導体装置。\r\n"
      u"【請求項３】\r\n"
      u"　前記絶縁層の厚さは０．５μｍ以下である、請求項１又は２に記載の半導体装置。\r\n"
      u"【請求項４】\r\n"
      u"　請求項１乃至３のいずれか１項に記載の半導体装置を備える電子機器。\r\n";
  EXPECT_EQ(PrepareClaimText(input),
            (ClaimLines{
                u"【請求項1】　基板と、前記基板の上に設けられた絶縁層と、を備える半導体装置。",
                u"【請求項2】　前記絶縁層は酸化シリコン～なる、請求項1に記載の半導体装置。",
                u"【請求項3】　前記絶縁層の厚さは0．5μｍ以下である、請求項1、2に記載の半導体装置。",
                u"【請求項4】　請求項1～3のいずれか1項に記載の半導体装置を備える電子機器。",
            }));
}

TEST(PrepareClaimText, TextBeforeTheFirstClaimLosesItsFirstCharacter) {
  const Text input =
      u"特許請求の範囲\r\n【請求項１】\r\n　Ａを備える装置。\r\n"
      u"【請求項２】\r\n　請求項１，２又は３に記載の装置。\r\n";
  EXPECT_EQ(PrepareClaimText(input), (ClaimLines{
                                         u"許請求の範囲",
                                         u"【請求項1】　Ａを備える装置。",
                                         u"【請求項2】　請求項1、2、3に記載の装置。",
                                     }));
}

TEST(PrepareClaimText, AsciiCommaAndFullStopAndATagThatStartsALine) {
  EXPECT_EQ(PrepareClaimText(u"【請求項1】請求項2, 3 or 4. see【化1】\r\n"),
            (ClaimLines{u"【請求項1】請求項2、3 or 4． see", u"【化1】"}));
}

TEST(PrepareClaimText, EdgeCases) {
  struct Case {
    const char* why;
    TextView input;
    ClaimLines expected;
  };
  const Case cases[] = {
      {"empty text", u"", {}},
      {"one character", u"x", {}},
      {"a lone 【", u"【", {u"【"}},
      {"first character dropped even when it matters", u"請求項１に記載の",
       {u"求項1に記載の"}},
      {"one character before the first 【", u"　【請求項1】",
       {u"", u"【請求項1】"}},
      {"several characters before the first 【", u"ab【x", {u"b", u"【x"}},
      {"no 【 at all", u"ab\r\ncd", {u"bcd"}},
      {"line breaks only", u"\r\n", {}},
      {"every 【 starts a line", u"【書類名】a【請求項1】b【化１】c",
       {u"【書類名】a", u"【請求項1】b", u"【化1】c"}},
      {"lone CR and lone LF", u"【a\rb\nc", {u"【abc"}},
      {"comma and space together", u"【1, 2", {u"【1、2"}},
      {"fullwidth comma keeps its space", u"【1， 2", {u"【1、 2"}},
      {"ASCII comma alone", u"【1,2", {u"【1、2"}},
      {"wave dash left alone", u"【1\u301C3", {u"【1\u301C3"}},
      {"words replaced in prose too", u"【からなる、ないし乃至", {u"【～なる、～～"}},
      {"all the words meaning or", u"【1または2又は3あるいは4或いは5",
       {u"【1、2、3、4、5"}},
      {"decimal point becomes fullwidth", u"【0.5", {u"【0．5"}},
      {"a word split by a line break stays", u"【1また\r\nは2、1か\r\nら3",
       {u"【1または2、1から3"}},
  };
  for (const auto& c : cases) EXPECT_EQ(PrepareClaimText(c.input), c.expected) << c.why;
}

}  // namespace
}  // namespace zelkit
