#include "support/bad_texts.h"

#include <string>
#include <utility>

namespace zelkit::testing {

Text Ascii(std::string_view s) { return Text(s.begin(), s.end()); }

Text Number(std::size_t n) { return Ascii(std::to_string(n)); }

Text Fullwidth(std::size_t n) {
  Text digits = Number(n);
  for (char16_t& digit : digits) digit = static_cast<char16_t>(digit - u'0' + u'０');
  return digits;
}

Text Repeat(std::u16string_view piece, std::size_t times) {
  Text text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

Text NamesClaim(std::size_t parent) { return u"請求項" + Fullwidth(parent) + u"に記載の装置。"; }

Text Chain(std::size_t count) {
  return Claims(count, [](std::size_t k) { return k == 1 ? Text(u"装置。") : NamesClaim(k - 1); });
}

Text WithNuls(std::u16string_view text) {
  Text result(text);
  for (char16_t& unit : result) {
    if (unit == u'␀') unit = u'\0';
  }
  return result;
}

namespace {

// 28 claims each naming the two before them, then `unplaced` claims each
// naming claims 29 to 28 + unplaced: none of those ever gets a row.
Text ClaimsNamingUnplacedClaims(std::size_t unplaced) {
  const Text range = u"請求項２９～" + Fullwidth(28 + unplaced) + u"のいずれか一項に記載の装置。";
  return Claims(28 + unplaced, [&range](std::size_t k) -> Text {
    if (k == 1) return u"装置。";
    if (k == 2) return NamesClaim(1);
    if (k <= 28) return u"請求項" + Fullwidth(k - 2) + u"又は" + Fullwidth(k - 1) + u"に記載の装置。";
    return range;
  });
}

// 38 claims each naming the one before, then 26 each naming the two before
// in the alternative: 3,958 bytes whose tree has 832,075 rows, 138 MB in
// UTF-8, inside the limits.
Text ChainThenAlternativePairs() {
  return Claims(64, [](std::size_t k) -> Text {
    if (k == 1) return u"Ａを備える装置。";
    if (k <= 38) return u"請求項" + Fullwidth(k - 1) + u"に記載の装置。";
    return u"請求項" + Fullwidth(k - 2) + u"又は" + Fullwidth(k - 1) + u"に記載の装置。";
  });
}

// The same, followed by a paragraph that the exact reading counts as claim
// 65 under claim 1 and the full reading does not: two trees, both near the
// row limit, that differ in one row.
Text ChainThenAlternativePairsWithTwoTrees() {
  return ChainThenAlternativePairs() + u"【００６５】請求項１に記載の。\r\n";
}

BadText Tree(const char* name, Text (*make)(), std::size_t rows, Text first_row, Text last_row) {
  return {name, make, Ending::kTree, rows, std::move(first_row), std::move(last_row), {}};
}

BadText Error(const char* name, Text (*make)(), Ending ending, Text message = {}) {
  return {name, make, ending, 0, {}, {}, std::move(message)};
}

}  // namespace

const std::vector<BadText>& BadTexts() {
  static const std::vector<BadText> table{
      // Nothing that reads as a claim: the single row "(1)".
      Tree("EmptyText", [] { return Text(); }, 1, u"(1)", u"(1)"),
      Tree("BlanksOnly", [] { return Repeat(u" \t\r\n　\u00A0", 10'000); }, 1, u"(1)", u"(1)"),
      Tree("NulCharactersOnly", [] { return Text(100'000, u'\0'); }, 1, u"(1)", u"(1)"),
      Tree("BinaryGarbage",
           [] {
             Noise noise;
             Text text(1'000'000, u'\0');
             for (char16_t& unit : text) unit = static_cast<char16_t>(noise.Next());
             return text;
           },
           1, u"(1)", u"(1)"),
      Tree("TenThousandBracketsAlone", [] { return Repeat(u"【", 10'000); }, 1, u"(1)", u"(1)"),

      // Characters that are no text in claims that otherwise read normally.
      Tree("NulCharactersInsideClaims",
           [] { return WithNuls(u"␀␀【請求項１】Ａ␀。␀【請求項２】␀請求項１␀に記載のＡ。␀"); }, 2,
           u"1", u"└2"),
      Tree("LoneSurrogates",
           [] { return Text(u"\xD800【請求項１】Ａ\xDC00。【請求項２】\xDBFF請求項１\xDFFFに記載のＡ。\xD800"); },
           2, u"1", u"└2"),
      Tree("TheTreesOwnCharactersInTheText",
           [] { return Text(u"【請求項１】(1)├└｜　(*);,Ａ。【請求項２】請求項１に記載の(3)；Ａ。\r\n"); }, 2,
           u"1", u"└2"),

      // Size.
      // 5,000,000 code units (10 MB in UTF-16) in one claim that names claims
      // 1 and 2 in turn, 100,000 times: claim 2 under claim 1 and under itself.
      Tree("TenMegabytesInOneClaim",
           [] {
             Text text = u"【請求項１】Ａ。【請求項２】";
             for (int i = 0; i < 50'000; ++i) {
               text += u"請求項１に記載の" + Repeat(u"Ａ", 42) + u"請求項２に記載の" + Repeat(u"Ｂ", 42);
             }
             return text;
           },
           3, u"1", u"　└2"),
      // Claim k names claim k / 2: 100,000 rows; the last is claim 65535, at
      // the end of the rightmost path 1, 3, 7, …, depth 15.
      Tree("HundredThousandClaims",
           [] { return Claims(100'000, [](std::size_t k) { return k == 1 ? Text(u"装置。") : NamesClaim(k / 2); }); },
           100'000, u"1", Repeat(u"　", 14) + u"└65535"),
      // Every line asks for up to 999,999 numbers; no number above the
      // count of lines can name a claim, so few are written out, and every
      // claim names every claim: an exploding tree.
      Error("SixDigitRangeOnEveryLine",
            [] { return Claims(200, [](std::size_t) { return Text(u"請求項１～９９９９９９のいずれかに記載の装置。"); }); },
            Ending::kTooLarge),
      Tree("ChainOfTwoThousandClaims", [] { return Chain(2'000); }, 2'000, u"1",
           Repeat(u"　", 1'998) + u"└2000"),
      // As deep, the drawn tree would hold some 200,000,000 code units.
      Error("ChainOfTwentyThousandClaims", [] { return Chain(20'000); }, Ending::kTooLarge),
      // Claim 30 alone would appear 2^28 times.
      Error("ThirtyClaimsNamingEveryEarlierClaim",
            [] {
              return Claims(30, [](std::size_t k) {
                Text body = u"装置であって、";
                for (std::size_t p = 1; p < k; ++p) body += NamesClaim(p);
                return body;
              });
            },
            Ending::kTooLarge),
      // Every "【" starts a line of its own; lines without references add no
      // claim.
      Tree("TenThousandTagsInsideOneClaim",
           [] {
             Text text = u"【請求項１】Ａ。\r\n【請求項２】請求項１に記載のＡであって、";
             for (std::size_t k = 1; k <= 10'000; ++k) text += u"【化" + Fullwidth(k) + u"】";
             return text + u"を含むＡ。\r\n";
           },
           2, u"1", u"└2"),
      // A claim number of a million digits names no claim, so claim 2 is not shown.
      Tree("MillionDigitClaimNumber",
           [] { return u"【請求項１】Ａ。【請求項２】請求項" + Repeat(u"１", 1'000'000) + u"に記載のＡ。"; }, 1,
           u"1", u"1"),

      // References at their budget: 28 claims each name the two before them
      // (832,039 rows), and further claims each name all of them from claim
      // 29 on, which never get a row. 1,004 such claims come to 3,994,055
      // characters of references, just under the 4,000,000 allowed; 3,240
      // come to 49 million, which once took seconds to read.
      Tree("ReferencesJustUnderTheirBudget",
           [] { return ClaimsNamingUnplacedClaims(1'004); }, 832'039, u"1",
           Repeat(u"　", 13) + u"└28"),
      Error("ReferencesFarOverTheirBudget", [] { return ClaimsNamingUnplacedClaims(3'240); },
            Ending::kTooLarge,
            u"請求項の参照が多すぎます：請求項 292（292 番目の行）までの参照の一覧が 4,001,855 "
            u"文字になり、上限の 4,000,000 文字を超えます。請求項の範囲（～、乃至）の番号を確かめてください"),
      // Within every limit, yet a tree of 138 MB: each output of the report
      // is written from the tree as it is drawn (ExpectEveryOutputInBlocks).
      Tree("ChainThenAlternativePairs", ChainThenAlternativePairs, 832'075, u"1",
           Repeat(u"　", 49) + u"└64"),
      Tree("ChainThenAlternativePairsWithTwoTrees", ChainThenAlternativePairsWithTwoTrees, 832'076, u"1",
           u"└65"),
      // 1,000 claims under claim 1, claim 1002 under each of them, and 998
      // claims under each appearance of claim 1002: one row too many.
      Error("TreeOneRowOverTheLimit",
            [] {
              return Claims(2'000, [](std::size_t k) -> Text {
                if (k == 1) return u"装置。";
                if (k <= 1'001) return NamesClaim(1);
                if (k == 1'002) return u"請求項２～１００１のいずれか一項に記載の装置。";
                return NamesClaim(1'002);
              });
            },
            Ending::kTooLarge, u"樹形図が大きすぎます：1,000,001 行になります（上限 1,000,000 行）"),
      // The deepest chain under the character limit: 49,554,864 code units.
      Tree("ChainOf9950Claims", [] { return Chain(9'950); }, 9'950, u"1",
           Repeat(u"　", 9'948) + u"└9950"),
      // The range's start, 10^7 digits, is quoted whole in the message (not
      // compared here: DisplayMessage's test holds that); the front ends show
      // its start and its length.
      {"TenMillionDigitRange",
       [] { return u"【請求項１】【請求項２】請求項" + Repeat(u"1", 10'000'000) + u"～1"; },
       Ending::kConvertError, 0, {}, {}, {},
       u"'11111111111111111111…（10,000,000 文字）' は整数ではありません"},

      // Ranges that cannot be read.
      Error("RangeCutShort", [] { return Text(u"【請求項１】Ａ。【請求項２】請求項１乃至請求項３に記載のＡ。"); },
            Ending::kConvertError, u"'' は整数ではありません"),
      Error("RangeBoundBeyond32Bits",
            [] { return Text(u"【請求項１】Ａ。【請求項２】請求項９９９９９９９９９９９～３に記載のＡ。"); },
            Ending::kConvertError, u"'99999999999' は整数ではありません"),
  };
  return table;
}

void PrintTo(const BadText& row, std::ostream* os) { *os << row.name; }

}  // namespace zelkit::testing
