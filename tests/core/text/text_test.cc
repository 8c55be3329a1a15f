#include "text/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "support/error_of.h"
#include "support/seeded_random.h"
#include "support/text_operations.h"

namespace zelkit {
namespace {

TEST(TextPos, FindsFirstOccurrenceAndGivesZeroForEmptyTexts) {
  struct Case {
    TextView sub, s;
    TextSize expected;
  };
  const Case cases[] = {
      {u"(1)", u"(1),(2)", 1},
      {u"(2)", u"(1),(2)", 5},
      {u"(1)", u"(11),(21)", 0},  // brackets keep claim 1 apart from 11 and 21
      {u"", u"abc", 0},
      {u"a", u"", 0},
      {u"", u"", 0},
      {u"abcd", u"abc", 0},
      {u"\u3010", u"\u3010\u3010", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextPos(c.sub, c.s), c.expected) << ToUtf8(c.sub) << " in " << ToUtf8(c.s);
  }
}

TEST(SubText, ClampsInsteadOfFailing) {
  struct Case {
    TextView s;
    TextSize from, count;
    TextView expected;
  };
  const Case cases[] = {
      {u"abcde", 2, 3, u"bcd"},
      {u"abcde", 4, 10, u"de"},   // cut at the end
      {u"abcde", 6, 1, u""},      // from past the end
      {u"abcde", 5, 1, u"e"},
      {u"abcde", 0, 2, u"ab"},    // from <= 0 counts as 1 and count stays
      {u"abcde", -3, 2, u"ab"},
      {u"abcde", 2, 0, u""},
      {u"abcde", 2, -1, u""},
      {u"", 1, 1, u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SubText(c.s, c.from, c.count), c.expected)
        << ToUtf8(c.s) << " " << c.from << " " << c.count;
  }
}

TEST(SubText, EndsOfTexts) {
  EXPECT_EQ(LastChar(u"1,2,"), u",");
  EXPECT_EQ(LastChar(u""), u"");
  EXPECT_EQ(WithoutLastChar(u"1,2,"), u"1,2");
  EXPECT_EQ(WithoutLastChar(u""), u"");
  EXPECT_EQ(WithoutFirstChar(u";*;1"), u"*;1");
  EXPECT_EQ(WithoutFirstChar(u"x"), u"");
  EXPECT_EQ(WithoutFirstChar(u""), u"");
}

TEST(SplitText, KeepsEmptyFieldsAndGivesNoneForEmptyText) {
  struct Case {
    TextView s;
    TextArray expected;
  };
  const Case cases[] = {
      {u"", {}},
      {u",", {u"", u""}},
      {u"a", {u"a"}},
      {u"a,b", {u"a", u"b"}},
      {u",a,,b,", {u"", u"a", u"", u"b", u""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitText(c.s, u","), c.expected) << ToUtf8(c.s);
  EXPECT_EQ(SplitText(u"a;b,c", u";,"), (TextArray{u"a", u"b", u"c"}));
}

TEST(ReplaceEvery, ReplacesFromTheLeftWithoutOverlapOrRescanning) {
  struct Case {
    TextView s, old, replacement, expected;
  };
  const Case cases[] = {
      {u"aaa", u"aa", u"b", u"ba"},          // non-overlapping from the left
      {u"  x", u"  ", u"\u3000", u"\u3000x"},
      {u"   x", u"  ", u"\u3000", u"\u3000 x"},  // an odd space is left over
      {u"ab", u"a", u"aa", u"aab"},          // inserted text is not searched again
      {u"\u3010\u3010", u"\u3010", u"\n\u3010", u"\n\u3010\n\u3010"},
      {u"abc", u"", u"x", u"abc"},           // empty old changes nothing
      {u"abc", u"x", u"y", u"abc"},
      {u"(1),(2)", u"(", u"", u"1),2)"},
      {u"Aa", u"a", u"b", u"Ab"},            // case-sensitive
      {u"", u"a", u"b", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReplaceEvery(c.s, c.old, c.replacement), c.expected) << ToUtf8(c.s);
  }
}

TEST(NumberText, WritesDecimalWithoutLeadingZeros) {
  EXPECT_EQ(NumberText(0), u"0");
  EXPECT_EQ(NumberText(12), u"12");
  EXPECT_EQ(NumberText(-7), u"-7");
  EXPECT_EQ(NumberText(2147483647), u"2147483647");
  EXPECT_EQ(NumberText(INT64_MIN), u"-9223372036854775808");
  EXPECT_EQ(CountText(0), u"0");
  EXPECT_EQ(CountText(999), u"999");
  EXPECT_EQ(CountText(9'471'055), u"9,471,055");
  EXPECT_EQ(CountText(UINT64_MAX), u"18,446,744,073,709,551,615");
}

TEST(TextNumber, ReadsSignedDecimalIntegers) {
  struct Case {
    TextView s;
    std::int32_t expected;
  };
  const Case cases[] = {
      {u"0", 0},           {u"12", 12},
      {u"007", 7},         {u"  3", 3},  // leading spaces are allowed
      {u"+5", 5},          {u"-5", -5},
      {u" -0", 0},         {u"2147483647", 2147483647},
      {u"-2147483648", INT32_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(TextNumber(c.s), c.expected) << ToUtf8(c.s);
}

TEST(TextNumber, RejectsEverythingElseWithTheConversionError) {
  const TextView bad[] = {
      u"",     u" ",     u"+",    u"-",       u"3 ",    u"1,2", u"2\uFF5E3",
      u"\uFF13",  // a fullwidth digit is no digit
      u"+-1",  u"1a",    u"\t1",  u"2147483648", u"-2147483649", u"99999999999999999999",
  };
  for (const auto s : bad) {
    const auto error = testing::ErrorOf<EConvertError>([&] { TextNumber(s); });
    ASSERT_TRUE(error) << "accepted " << ToUtf8(s);
    EXPECT_EQ(error->message(), u"'" + Text(s) + u"' は整数ではありません");
  }
}

TEST(TextNumber, ErrorMessageIsTheSameInUtf8) {
  const auto error = testing::ErrorOf<AnalysisError>([] { TextNumber(u""); });
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "'' は整数ではありません");
}

TEST(TrimBlanks, RemovesControlsAndSpacesButNotTheIdeographicSpace) {
  EXPECT_EQ(TrimBlanks(u"    \u2514(3)"), u"\u2514(3)");
  EXPECT_EQ(TrimBlanks(u"\t\r\n x \x01"), u"x");
  EXPECT_EQ(TrimBlanks(u"\u3000x\u3000"), u"\u3000x\u3000");
  EXPECT_EQ(TrimBlanks(u"   "), u"");
  EXPECT_EQ(TrimBlanks(u""), u"");
}

TEST(ToUtf8, EncodesEveryPlaneAndReplacesLoneSurrogates) {
  EXPECT_EQ(ToUtf8(u"a\u00E9\u3010"), "a\xC3\xA9\xE3\x80\x90");
  EXPECT_EQ(ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(ToUtf8(Text{u'a', char16_t{0xD800}, u'b'}), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(ToUtf8(Text{char16_t{0xDC00}}), "\xEF\xBF\xBD");
  // A pair, then a high half cut off at the end; a low half before a high one.
  EXPECT_EQ(ToUtf8(Text{char16_t{0xD83D}, char16_t{0xDE00}, char16_t{0xD83D}}),
            "\xF0\x9F\x98\x80\xEF\xBF\xBD");
  EXPECT_EQ(ToUtf8(Text{char16_t{0xDE00}, char16_t{0xD83D}}), "\xEF\xBF\xBD\xEF\xBF\xBD");
  std::string gathered = "x";
  AppendUtf8(gathered, u"\u00E9");
  EXPECT_EQ(gathered, "x\xC3\xA9");
}

// A text is measured before it is written: every kind of unit, in runs and
// alone, beside every other, and the last unit of each size, must come out
// as it does alone, and be counted so. (The lone high half is followed by a letter, so that no
// two pieces make a pair.)
TEST(ToUtf8, EncodesLongTextsAsTheirPieces) {
  struct Piece {
    Text text;
    std::string utf8;
  };
  const Piece pieces[] = {
      {u"a", "a"},
      {Text{char16_t{0x7F}}, "\x7F"},
      {Text{char16_t{0x80}}, "\xC2\x80"},
      {Text{char16_t{0x7FF}}, "\xDF\xBF"},
      {Text{char16_t{0x800}}, "\xE0\xA0\x80"},
      {u"請", "\xE8\xAB\x8B"},
      {Text{char16_t{0xFFFF}}, "\xEF\xBF\xBF"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {Text{char16_t{0xD800}, u'x'}, "\xEF\xBF\xBDx"},
      {Text{char16_t{0xDC00}}, "\xEF\xBF\xBD"},
  };
  testing::SeededRandom random(1218);
  for (int round = 0; round < 2'000; ++round) {
    Text text;
    std::string expected;
    for (std::int64_t i = random.Between(0, 40); i > 0; --i) {
      const Piece& piece = pieces[random.Index(std::size(pieces))];
      for (auto run = random.Chance(30) ? random.Between(2, 12) : 1; run > 0; --run) {
        text += piece.text;
        expected += piece.utf8;
      }
    }
    ASSERT_EQ(ToUtf8(text), expected) << "round " << round;
    // The front ends measure a text against the input limit without writing it.
    ASSERT_EQ(Utf8Size(text), expected.size()) << "round " << round;
  }
}

TEST(ClaimName, FullwidthDigitsAfterTheClaimWord) {
  EXPECT_EQ(ClaimName(0), u"請求項０");
  EXPECT_EQ(ClaimName(120), u"請求項１２０");
  EXPECT_EQ(FullwidthNumber(-7), u"-７");
  for (const std::int64_t n : {std::int64_t{0}, std::int64_t{9}, std::int64_t{120}, std::int64_t{-7},
                               std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
    std::string utf8 = "x";
    AppendClaimNameUtf8(utf8, n);
    EXPECT_EQ(utf8, "x" + ToUtf8(ClaimName(n))) << n;
  }
}

}  // namespace
}  // namespace zelkit
