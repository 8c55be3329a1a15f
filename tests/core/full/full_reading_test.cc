// The full reading: claims by their headers, references in every common form,
// offsets into the original text.
#include "full/full_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

using Cites = std::vector<std::pair<int, bool>>;  // (claim, alternative)

Cites CitesOf(const Claim& claim) {
  Cites cites;
  for (const Citation& citation : claim.cites) cites.emplace_back(citation.claim, citation.alternative);
  return cites;
}

// Claim 2's references, among seven claims.
Cites ReadBody(const Text& body) {
  Text text = u"【請求項１】Ａ。【請求項２】" + body;
  for (int n = 3; n <= 7; ++n) text += ClaimName(n).insert(0, u"【") + u"】Ｂ。";
  const FullReading reading = ReadClaimsFully(text, {});
  return reading.claims.size() < 2 ? Cites{{-1, false}} : CitesOf(reading.claims[1]);
}

constexpr bool kAlt = true;
constexpr bool kNot = false;

TEST(FullReading, ReadsEveryReferenceForm) {
  struct Case {
    Text body;
    Cites cites;
  };
  const Case cases[] = {
      // Single references, and two in one claim.
      {u"請求項１に記載のＡ。", {{1, kNot}}},
      {u"請求項1に記載の方法で製造された請求項３に記載のＡ。", {{1, kNot}, {3, kNot}}},
      // Lists with the words for "or": alternative, of any length.
      {u"請求項１又は２に記載のＡ。", {{1, kAlt}, {2, kAlt}}},
      {u"請求項1または2に記載のＡ。", {{1, kAlt}, {2, kAlt}}},
      {u"請求項１若しくは２", {{1, kAlt}, {2, kAlt}}},
      {u"請求項１もしくは２", {{1, kAlt}, {2, kAlt}}},
      {u"請求項１或いは２", {{1, kAlt}, {2, kAlt}}},
      {u"請求項１あるいは２", {{1, kAlt}, {2, kAlt}}},
      {u"請求項１、２、３又は４に記載のＡ。", {{1, kAlt}, {2, kAlt}, {3, kAlt}, {4, kAlt}}},
      {u"請求項１，３, 4、又は５", {{1, kAlt}, {3, kAlt}, {4, kAlt}, {5, kAlt}}},
      {u"請求項１、請求項２又は請求項３に記載のＡ。", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"請求項１又は請求項２", {{1, kAlt}, {2, kAlt}}},
      {u"請求項１\r\n又は２", {{1, kAlt}, {2, kAlt}}},
      // Lists with the words for "and", or with commas alone: not alternative.
      {u"請求項１及び２に記載のＡ。", {{1, kNot}, {2, kNot}}},
      {u"請求項１および請求項２", {{1, kNot}, {2, kNot}}},
      {u"請求項１、２並びに３", {{1, kNot}, {2, kNot}, {3, kNot}}},
      {u"請求項１ならびに２", {{1, kNot}, {2, kNot}}},
      {u"請求項１と請求項２とを", {{1, kNot}, {2, kNot}}},
      {u"請求項１、２に記載のＡ。", {{1, kNot}, {2, kNot}}},
      // Ranges in every mark, alternative with いずれか, 何れか or のうち.
      {u"請求項１～３のいずれか一項に記載のＡ。", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"請求項１〜３のいずれか", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"請求項1~3の何れか", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"請求項１－３のうち", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"請求項１‐３いずれか", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"請求項1-3", {{1, kNot}, {2, kNot}, {3, kNot}}},
      {u"請求項１から３までのいずれか", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"請求項１から請求項３のいずれか一項", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"請求項１乃至請求項３のいずれか", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"請求項１ないし３のいずれか", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"請求項３～１のいずれか", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"請求項１−３のいずれか", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      // 項 behind the last number, or の内の, before いずれか.
      {u"請求項１～３項のいずれか", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"請求項１ないし３項のいずれか一項", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"請求項１～３の内のいずれか一項", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      // Ranges anywhere in a list.
      {u"請求項１～３、５又は６に記載のＡ。", {{1, kAlt}, {2, kAlt}, {3, kAlt}, {5, kAlt}, {6, kAlt}}},
      {u"請求項１、３～５のいずれか", {{1, kAlt}, {3, kAlt}, {4, kAlt}, {5, kAlt}}},
      // Two references joined by a word for "or": both alternative; within
      // one sentence only, and not for a word for "and".
      {u"請求項１に記載のＡ又は請求項２に記載のＡを備えるＢ。", {{1, kAlt}, {2, kAlt}}},
      {u"請求項１に記載のＡ、または請求項３の方法で得たＡ", {{1, kAlt}, {3, kAlt}}},
      {u"請求項１～３のいずれか一項に記載のベクター、又は請求項５に記載の医薬組成物の使用。",
       {{1, kAlt}, {2, kAlt}, {3, kAlt}, {5, kAlt}}},
      {u"請求項１に記載のＡ若しくは請求項２に記載のＡ。", {{1, kAlt}, {2, kAlt}}},
      {u"請求項１に記載のＡ及び請求項２に記載のＡ。", {{1, kNot}, {2, kNot}}},
      {u"請求項１に記載のＡ。Ｂ又は請求項２に記載のＡ。", {{1, kNot}, {2, kNot}}},
      // Kanji numerals and the old forms with 第…項.
      {u"請求項一に記載のＡ。", {{1, kNot}}},
      {u"請求項十二又は請求項二十", {{12, kAlt}, {20, kAlt}}},
      {u"請求項一乃至三のいずれか", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"請求項１、一対の電極", {{1, kNot}}},
      // Kanji numerals through a list or a range, after a kanji number or a
      // digit; not where they begin a word (一対, 二つ, 二酸化).
      {u"請求項一又は二に記載のＡ。", {{1, kAlt}, {2, kAlt}}},
      {u"請求項十又は十二に記載のＡ。", {{10, kAlt}, {12, kAlt}}},
      {u"請求項一、二又は三に記載のＡ。", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"請求項一乃至三に記載のＡ。", {{1, kNot}, {2, kNot}, {3, kNot}}},
      {u"請求項一及び二", {{1, kNot}, {2, kNot}}},
      {u"請求項一～三、五又は六のいずれか", {{1, kAlt}, {2, kAlt}, {3, kAlt}, {5, kAlt}, {6, kAlt}}},
      {u"請求項一又は二項に記載のＡ。", {{1, kAlt}, {2, kAlt}}},
      {u"請求項一若しくは二の何れか", {{1, kAlt}, {2, kAlt}}},
      {u"請求項１又は二に記載のＡ。", {{1, kAlt}, {2, kAlt}}},
      {u"請求項第一項又は第二項に記載のＡ。", {{1, kAlt}, {2, kAlt}}},
      {u"特許請求の範囲第一項又は第三項記載のＡ。", {{1, kAlt}, {3, kAlt}}},
      {u"請求項一、一対の電極", {{1, kNot}}},
      {u"請求項１と二つの電極", {{1, kNot}}},
      {u"請求項一又は二酸化炭素", {{1, kNot}}},
      {u"請求項１、三次元の", {{1, kNot}}},
      {u"請求項第１項乃至第３項のいずれか", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"請求の範囲第１項に記載のＡ。", {{1, kNot}}},
      {u"特許請求の範囲第２項記載のＡ。", {{2, kNot}}},
      {u"特許請求の範囲に記載のＡ。", {}},
      // Words that only look like list or range marks end the list.
      {u"請求項１からなる群", {{1, kNot}}},
      {u"請求項１とする", {{1, kNot}}},
      // No reference: no number, or another document's claims.
      {u"請求項に記載のＡ。請求項の一つ。", {}},
      {u"特許第１２３４５６７号の請求項１に記載のＡ。", {}},
      {u"特開２０２０－１２３４５６号公報の請求項１又は２に記載のＡ。", {}},
      {u"国際公開第２０２０／１号明細書の請求項３", {}},
      {u"原出願（特願２０２０－１２３４５６号）の請求項２に記載のＡ。", {}},
      {u"特願２０２０－１２３４５６号の特許請求の範囲の請求項１又は２", {}},
      {u"特願２０２０－１２３４５６号の請求の範囲第１項", {}},
      // A number of ten digits is no claim number.
      {u"請求項１２３４５６７８９０", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadBody(c.body), c.cites) << ToUtf8(c.body);
  }
}

TEST(FullReading, PhrasesAndBodiesAreOffsetsIntoTheOriginalText) {
  const Text text = u"特許請求の範囲\r\n【請求項１】\r\n　Ａ。\r\n【請求項２】\r\n　Ｂは請求項１又は\r\n２に記載のＡ。\r\n";
  const FullReading reading = ReadClaimsFully(text, {});
  ASSERT_EQ(reading.claims.size(), 2u);
  const Claim& second = reading.claims[1];
  const auto span = [&text](std::size_t begin, std::size_t end) { return text.substr(begin, end - begin); };
  EXPECT_EQ(span(second.header_begin, second.header_end), u"【請求項２】");
  EXPECT_EQ(span(second.body_begin, second.body_end), u"Ｂは請求項１又は\r\n２に記載のＡ。");
  ASSERT_EQ(second.cites.size(), 2u);
  EXPECT_EQ(span(second.cites[1].phrase_begin, second.cites[1].phrase_end), u"請求項１又は\r\n２");
  EXPECT_EQ(span(reading.claims[0].body_begin, reading.claims[0].body_end), u"Ａ。");
}

TEST(FullReading, FindsClaimsByTheirHeaders) {
  struct Case {
    const char* why;
    Text text;
    std::vector<int> numbers;
    std::vector<ClaimKind> kinds;
  };
  using K = ClaimKind;
  const Case cases[] = {
      {"header forms", u"【請求項１】Ａ。【請求項 2】Ｂ。【　請求項　１２　】請求項２のＣ。",
       {1, 2, 12}, {K::kIndependent, K::kIndependent, K::kDependent}},
      {"text before the first header is no claim", u"【書類名】特許請求の範囲　請求項１の…【請求項１】Ａ。",
       {1}, {K::kIndependent}},
      {"formula, maths and table tags stay in the claim",
       u"【請求項１】Ａ。【請求項２】式【化１】、【数２】及び【表３】の請求項１に記載のＡ。",
       {1, 2}, {K::kIndependent, K::kDependent}},
      {"a heading ends the claims", u"【請求項１】Ａ。【発明の詳細な説明】本発明は請求項１の装置。",
       {1}, {K::kIndependent}},
      {"deleted claims", u"【請求項１】Ａ。【請求項２】\r\n　（削除）\r\n【請求項３】(削除)【請求項４】（削除）を除くＡ。",
       {1, 2, 3, 4}, {K::kIndependent, K::kDeleted, K::kDeleted, K::kIndependent}},
      {"no header at all", u"請求項１に記載の装置。", {}, {}},
      {"a bracket without its closing bracket", u"【請求項１】Ａ。【注Ｂ。", {1}, {K::kIndependent}},
      {"square brackets, ASCII and fullwidth, mixed with the others",
       u"[請求項1]Ａ。\n[請求項 2]請求項１のＡ。\n［請求項３］Ｂ。【請求項４】請求項３のＢ。［ 請求項５ ］Ｃ。",
       {1, 2, 3, 4, 5}, {K::kIndependent, K::kDependent, K::kIndependent, K::kDependent, K::kIndependent}},
      {"a heading ends a claim in square brackets; other square brackets are text",
       u"[請求項1]Ａ[0001]［式１］、[請求項]。【発明の詳細な説明】請求項１。", {1}, {K::kIndependent}},
  };
  for (const Case& c : cases) {
    const FullReading reading = ReadClaimsFully(c.text, {});
    std::vector<int> numbers;
    std::vector<ClaimKind> kinds;
    for (const Claim& claim : reading.claims) {
      numbers.push_back(claim.number);
      kinds.push_back(claim.kind);
    }
    EXPECT_EQ(numbers, c.numbers) << c.why;
    EXPECT_EQ(kinds, c.kinds) << c.why;
  }
}

// 請求項 with a number that gives no citation is kept as unread, with the
// span a finding quotes; another document's claims and 請求項 without a
// number are not.
TEST(FullReading, KeepsWhatLooksLikeACitationButCannotBeRead) {
  struct Case {
    Text body;
    std::vector<Text> unread;
  };
  const Case cases[] = {
      {u"請求項（１）に記載のＡ。", {u"請求項（１）"}},
      {u"請求項(2)又は請求項 [3] に記載のＡ。", {u"請求項(2)", u"請求項 [3]"}},
      {u"請求項①に記載のＡ。", {u"請求項①"}},
      {u"請求項Ⅱに記載のＡ。", {u"請求項Ⅱ"}},
      {u"請求項１２３４５６７８９０に記載のＡ。", {u"請求項１２３４５６７８９０"}},
      {u"請求の範囲１項に記載のＡ。", {u"請求の範囲１"}},
      // Numbers too long to cite, wherever they stand in a list or range.
      {u"請求項2147483648又は１に記載のＡ。", {u"請求項2147483648"}},
      {u"請求項１、9999999999又は請求項１２３４５６７８９０に記載のＡ。",
       {u"9999999999", u"請求項１２３４５６７８９０"}},
      {u"請求項１～9999999999のいずれかに記載のＡ。", {u"～9999999999"}},
      // 請求 of another word after one: read once, and read on from there.
      {u"請求項12345678901に記載の、請求する人のＡ。", {u"請求項12345678901"}},
      // Read after a citation that was: only the unread one is kept.
      {u"請求項１又は請求項（２）に記載のＡ。", {u"請求項（２）"}},
      // A list or range that goes on with a number it cannot read, or a
      // range mark with no number behind it.
      {u"請求項１又は（２）に記載のＡ。", {u"（２）"}},
      {u"請求項一、②又は三に記載のＡ。", {u"②"}},
      {u"請求項一乃至Ⅲのいずれか", {u"乃至Ⅲ"}},
      {u"請求項１～のいずれかに記載のＡ。", {u"請求項１～"}},
      {u"請求項一万に記載のＡ。", {u"請求項一万"}},
      {u"請求項一又は二万に記載のＡ。", {u"二万"}},
      {u"請求項一乃至のいずれか", {u"請求項一乃至"}},
      // Words after a reference, not parts of it.
      {u"請求項１から選ばれるＡ。", {}},
      {u"請求項１、一対の電極", {}},
      // Nothing unread.
      {u"請求項１に記載のＡ。", {}},
      {u"請求項に記載のＡ。特許請求の範囲に記載のＢ。", {}},
      {u"特許第１２３４５６７号の請求項（１）に記載のＡ。", {}},
  };
  for (const Case& c : cases) {
    const Text text = u"【請求項１】Ａ。【請求項２】" + c.body + u"【請求項３】Ｂ。";
    const FullReading reading = ReadClaimsFully(text, {});
    std::vector<Text> unread;
    for (const UnreadPhrase& phrase : reading.unread) {
      EXPECT_EQ(phrase.claim, 1u) << ToUtf8(c.body);
      unread.push_back(text.substr(phrase.begin, phrase.end - phrase.begin));
    }
    EXPECT_EQ(unread, c.unread) << ToUtf8(c.body);
  }
}

// A claim whose first words name it as the subject (請求項２記載の発明は、
// in claim 2, as published claims write it) cites only what follows; the
// phrase is kept for a note. Named anywhere else, or naming another claim,
// it is an ordinary citation.
TEST(FullReading, AClaimNamingItselfAsItsSubjectCitesWhatFollows) {
  struct Case {
    Text body;
    Cites cites;
    Text named;  // the self-naming phrase; empty: none
  };
  const Case cases[] = {
      {u"請求項２記載の発明は、Ｂを特徴とする請求項１記載のＡ。", {{1, kNot}}, u"請求項２記載の発明は"},
      {u"請求項２に記載の発明は、Ｂを有する請求項１に記載のＡ。", {{1, kNot}}, u"請求項２に記載の発明は"},
      {u"請求項２に係る発明は、請求項１に記載のＡにおいて、Ｂを有する。", {{1, kNot}}, u"請求項２に係る発明は"},
      {u"請求項 ２ にかかる発明は、請求項１のＡ。", {{1, kNot}}, u"請求項 ２ にかかる発明は"},
      {u"請求項２に記載された発明は、請求項１のＡ。", {{1, kNot}}, u"請求項２に記載された発明は"},
      {u"請求項二記載の発明は、Ｂを特徴とする請求項一記載のＡ。", {{1, kNot}}, u"請求項二記載の発明は"},
      {u"請求項２の発明であって、請求項１又は３のＡ。", {{1, kAlt}, {3, kAlt}}, u"請求項２の発明であって"},
      {u"請求項２記載の発明は、Ｂを備えるＡ。", {}, u"請求項２記載の発明は"},
      // Not self-naming: another claim as the subject, or not the first words.
      {u"請求項１記載の発明は、Ｂを特徴とする。", {{1, kNot}}, u""},
      {u"Ｂであって、請求項２記載の発明は", {{2, kNot}}, u""},
      {u"請求項２に記載のＡ。", {{2, kNot}}, u""},
      {u"請求項２記載の発明品。", {{2, kNot}}, u""},
  };
  for (const Case& c : cases) {
    const Text text = u"【請求項１】Ａ。【請求項２】" + c.body + u"【請求項３】Ｂ。";
    const FullReading reading = ReadClaimsFully(text, {});
    ASSERT_EQ(reading.claims.size(), 3u);
    EXPECT_EQ(CitesOf(reading.claims[1]), c.cites) << ToUtf8(c.body);
    Text named;
    for (const SelfNaming& phrase : reading.self_naming) {
      EXPECT_EQ(phrase.claim, 1u) << ToUtf8(c.body);
      named += text.substr(phrase.begin, phrase.end - phrase.begin);
    }
    EXPECT_EQ(named, c.named) << ToUtf8(c.body);
  }
}

// A number too long to cite does not take the rest of its list with it.
TEST(FullReading, ANumberTooLongToCiteKeepsTheRestOfItsList) {
  const FullReading reading = ReadClaimsFully(
      u"【請求項１】Ａ。【請求項２】請求項2147483648又は１に記載のＡ。"
      u"【請求項３】請求項２、9999999999又は請求項１に記載のＡ。",
      {});
  ASSERT_EQ(reading.claims.size(), 3u);
  EXPECT_EQ(CitesOf(reading.claims[1]), (Cites{{1, kAlt}}));
  EXPECT_EQ(CitesOf(reading.claims[2]), (Cites{{2, kAlt}, {1, kAlt}}));
}

TEST(FullReading, RangesAreWrittenOutOnlyUpToTheHighestHeader) {
  const FullReading reading =
      ReadClaimsFully(u"【請求項１】Ａ。【請求項２】請求項１～１０００００００のいずれか", {});
  ASSERT_EQ(reading.claims.size(), 2u);
  EXPECT_EQ(CitesOf(reading.claims[1]), (Cites{{1, kAlt}, {2, kAlt}}));
  ASSERT_EQ(reading.phrases[1].size(), 1u);
  EXPECT_EQ(reading.phrases[1][0].clipped_from, 3);
  EXPECT_EQ(reading.phrases[1][0].clipped_to, 10'000'000);
}

TEST(FullReading, StopsAtTheCitationLimit) {
  AnalysisLimits limits;
  limits.max_citations = 3;
  const FullReading reading =
      ReadClaimsFully(u"【請求項１】Ａ。【請求項２】請求項１。【請求項３】請求項１又は２。【請求項４】請求項３。", limits);
  EXPECT_TRUE(reading.citations_cut);
  EXPECT_EQ(CitesOf(reading.claims[2]), (Cites{{1, kAlt}, {2, kAlt}}));
  EXPECT_TRUE(reading.claims[3].cites.empty());
}

}  // namespace
}  // namespace zelkit
