// Claims in English, Chinese and Korean: the language told from the text,
// claims found by their numbered lines, references in each language's forms.
#include "full/foreign_reading.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "full/language.h"
#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

using Cites = std::vector<std::pair<int, bool>>;  // (claim, alternative)

constexpr bool kAlt = true;
constexpr bool kNot = false;

Cites CitesOf(const Claim& claim) {
  Cites cites;
  for (const Citation& citation : claim.cites) cites.emplace_back(citation.claim, citation.alternative);
  return cites;
}

// The references of claim 5, after four claims and before three more, each
// claim on its own numbered line as the language writes it.
Cites ReadFifthClaim(ClaimLanguage language, const Text& body) {
  Text text;
  for (int n = 1; n <= 8; ++n) {
    Text header = NumberText(n) + u". ";
    if (language == ClaimLanguage::kKorean) header = u"【청구항 " + NumberText(n) + u"】\n";
    text += header + (n == 5 ? body : Text(u"X.")) + u"\n";
  }
  const FullReading reading = ReadForeignClaims(text, language, {});
  return reading.claims.size() != 8 ? Cites{{-1, false}} : CitesOf(reading.claims[4]);
}

struct ReferenceCase {
  Text body;
  Cites cites;
};

void ExpectReferences(ClaimLanguage language, const std::vector<ReferenceCase>& cases) {
  for (const ReferenceCase& c : cases) {
    EXPECT_EQ(ReadFifthClaim(language, c.body), c.cites) << ToUtf8(c.body);
  }
}

TEST(DetectLanguage, TellsEachLanguageByWhatTheOthersLack) {
  const std::pair<Text, ClaimLanguage> cases[] = {
      {u"【請求項１】Ａ。【請求項２】請求項１に記載のＡ。", ClaimLanguage::kJapanese},
      // Latin names inside Japanese claims stay Japanese.
      {u"【請求項１】CPU と memory controller を備えるＡ。", ClaimLanguage::kJapanese},
      {u"1. A pump.\n2. The pump of claim 1.", ClaimLanguage::kEnglish},
      {u"1. 一种泵。\n2. 根据权利要求1所述的泵。", ClaimLanguage::kChinese},
      // Korean claims write some words in Han characters.
      {u"【청구항 1】\n펌프(喞筒).\n【청구항 2】\n제1항에 있어서, 펌프.", ClaimLanguage::kKorean},
      {u"", ClaimLanguage::kJapanese},
      {u"1. 2. 3.", ClaimLanguage::kJapanese},
  };
  for (const auto& [text, language] : cases) {
    EXPECT_EQ(DetectLanguage(text), language) << ToUtf8(text);
  }
}

TEST(LanguageCodes, RoundTripAndRefuseTheUnknown) {
  for (const ClaimLanguage language : {ClaimLanguage::kJapanese, ClaimLanguage::kEnglish, ClaimLanguage::kChinese,
                                       ClaimLanguage::kKorean}) {
    EXPECT_EQ(LanguageFromCode(LanguageCode(language)), language);
  }
  for (const PatentOffice office :
       {PatentOffice::kJp, PatentOffice::kUs, PatentOffice::kEp, PatentOffice::kCn, PatentOffice::kKr}) {
    EXPECT_EQ(OfficeFromCode(OfficeCode(office)), office);
  }
  EXPECT_EQ(LanguageFromCode("EN"), ClaimLanguage::kEnglish);
  EXPECT_EQ(LanguageFromCode("de"), std::nullopt);
  EXPECT_EQ(OfficeFromCode("wo"), std::nullopt);
  EXPECT_EQ(DefaultOffice(ClaimLanguage::kEnglish), PatentOffice::kUs);
}

TEST(ForeignReading, ReadsEveryEnglishReferenceForm) {
  ExpectReferences(ClaimLanguage::kEnglish, {
      // Single claims and lists.
      {u"The pump of claim 1.", {{1, kNot}}},
      {u"The pump of Claim 2, wherein", {{2, kNot}}},
      {u"The pump of claims 1 or 2.", {{1, kAlt}, {2, kAlt}}},
      {u"The pump of claim 1 or claim 2.", {{1, kAlt}, {2, kAlt}}},
      {u"The pump of claim 1, 2, or 3.", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"The pump of claims 1 and 2.", {{1, kNot}, {2, kNot}}},
      {u"The pump of claims 1 and/or 2.", {{1, kAlt}, {2, kAlt}}},
      // Ranges.
      {u"The pump of any one of claims 1 to 3.", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"The pump of claims 1-3 and 4.", {{1, kNot}, {2, kNot}, {3, kNot}, {4, kNot}}},
      {u"The pump of claims 1 through 3.", {{1, kNot}, {2, kNot}, {3, kNot}}},
      {u"The pump of any of claims 1\u20132.", {{1, kAlt}, {2, kAlt}}},
      {u"The pump according to one of claims 2 to 3.", {{2, kAlt}, {3, kAlt}}},
      {u"The pump of either claim 1 or 2.", {{1, kAlt}, {2, kAlt}}},
      // Every claim before this one.
      {u"The pump of any preceding claim.", {{1, kAlt}, {2, kAlt}, {3, kAlt}, {4, kAlt}}},
      {u"The pump of any one of the preceding claims.", {{1, kAlt}, {2, kAlt}, {3, kAlt}, {4, kAlt}}},
      {u"The pump as in any of the previous claims.", {{1, kAlt}, {2, kAlt}, {3, kAlt}, {4, kAlt}}},
      // Lines wrapped inside the phrase, as a publication prints them.
      {u"Apparatus as claimed in any of the foregoing\nclaims, wherein", {{1, kAlt}, {2, kAlt}, {3, kAlt}, {4, kAlt}}},
      {u"Apparatus as claimed in any of the\r\nforegoing claims.", {{1, kAlt}, {2, kAlt}, {3, kAlt}, {4, kAlt}}},
      // Two references joined by "or".
      {u"The pump of claim 1 or the valve of claim 3.", {{1, kAlt}, {3, kAlt}}},
      {u"The pump of claim 1. The valve of claim 3.", {{1, kNot}, {3, kNot}}},
      // What is no citation of this document's claims.
      {u"The pump as claimed in claim 4.", {{4, kNot}}},
      {u"The pump of claim 1 of U.S. Patent No. 5,000,000.", {}},
      {u"The pump of claims 1-3 of the parent application.", {}},
      {u"The pump of claims 1-3 of the\nparent application.", {}},
      {u"The pump of claim 1 in which the application of heat is reduced.", {{1, kNot}}},
      {u"A pump whose claims are many.", {}},
      {u"The pump of claim 1 to provide water.", {{1, kNot}}},
      // Every earlier claim, as European and international claims cite it.
      {u"The pump according to one of the preceding claims.", {{1, kAlt}, {2, kAlt}, {3, kAlt}, {4, kAlt}}},
      {u"The pump as claimed in any of the foregoing claims.", {{1, kAlt}, {2, kAlt}, {3, kAlt}, {4, kAlt}}},
      {u"The pump according to any of the preceding claims,, characterised in that",
       {{1, kAlt}, {2, kAlt}, {3, kAlt}, {4, kAlt}}},
      {u"The pump according to one or more of the preceding claims.", {{1, kAlt}, {2, kAlt}, {3, kAlt}, {4, kAlt}}},
      {u"The pump according to at least one of the preceding claims.", {{1, kAlt}, {2, kAlt}, {3, kAlt}, {4, kAlt}}},
      {u"The pump as claimed in any one of the foregoing claims.", {{1, kAlt}, {2, kAlt}, {3, kAlt}, {4, kAlt}}},
      {u"The pump according to the preceding claims.", {{1, kAlt}, {2, kAlt}, {3, kAlt}, {4, kAlt}}},
      // "the preceding claim" is the one just before.
      {u"The pump according to the preceding claim.", {{4, kNot}}},
      {u"The pump according to any one of the claims 1 to 4.", {{1, kAlt}, {2, kAlt}, {3, kAlt}, {4, kAlt}}},
      {u"The pump according to any one of claims 1,, 2 or 3.", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"The pump of any of claims 1 to 3.", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"The pump of claims 1, 2 or 3.", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"The pump according to claim 1 or 2, characterized in that", {{1, kAlt}, {2, kAlt}}},
      {u"The pump according to claims 1 to 3 or 4.", {{1, kAlt}, {2, kAlt}, {3, kAlt}, {4, kAlt}}},
      {u"The pump of claim 1,wherein", {{1, kNot}}},
      // Items of the claim's own listed in the alternative are no citations.
      {u"The pump of claim 1, wherein the seal is (a) a ring or (b) a disc.", {{1, kNot}}},
      {u"The pump of claim 1, comprising: (a) a rotor, or (b) a piston of claim 2 size.", {{1, kNot}, {2, kNot}}},
      {u"The pump of claim 1, wherein (1) the rotor turns or (2) the piston moves.", {{1, kNot}}},
  });
}

TEST(ForeignReading, ReadsEveryChineseReferenceForm) {
  ExpectReferences(ClaimLanguage::kChinese, {
      {u"根据权利要求1所述的泵。", {{1, kNot}}},
      {u"如权利要求1或2所述的泵。", {{1, kAlt}, {2, kAlt}}},
      {u"根据权利要求1或权利要求3所述的泵。", {{1, kAlt}, {3, kAlt}}},
      {u"根据权利要求1-3任一项所述的泵。", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"根据权利要求1至3中任一项所述的泵。", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"根据权利要求1～2中任意一项所述的泵。", {{1, kAlt}, {2, kAlt}}},
      {u"根据权利要求1、2或4所述的泵。", {{1, kAlt}, {2, kAlt}, {4, kAlt}}},
      {u"根据权利要求1和2所述的泵。", {{1, kNot}, {2, kNot}}},
      {u"根据权利要求1至3所述的泵。", {{1, kNot}, {2, kNot}, {3, kNot}}},
      {u"根据权利要求1所述的泵或权利要求2所述的阀。", {{1, kAlt}, {2, kAlt}}},
      // Another document's claims.
      {u"中国专利第123456号的权利要求1所述的泵。", {}},
      {u"如在先专利申请的权利要求1所述的泵。", {}},
      {u"如中国专利的权利要求1所述的泵。", {}},
      {u"对比文件1的权利要求2所述的泵。", {}},
      {u"专利CN1234567A的权利要求1所述的泵。", {}},
      // Every earlier claim, in the alternative.
      {u"根据前述权利要求中任一项所述的泵。", {{1, kAlt}, {2, kAlt}, {3, kAlt}, {4, kAlt}}},
      {u"根据前述任一项权利要求所述的泵。", {{1, kAlt}, {2, kAlt}, {3, kAlt}, {4, kAlt}}},
      {u"如上述权利要求任一项所述的泵。", {{1, kAlt}, {2, kAlt}, {3, kAlt}, {4, kAlt}}},
      {u"根据权利要求1-4中任一项所述的泵。", {{1, kAlt}, {2, kAlt}, {3, kAlt}, {4, kAlt}}},
      {u"根据权利要求 1 或 2 所述的泵。", {{1, kAlt}, {2, kAlt}}},
      {u"根据权利要求1~3中的任一项所述的泵。", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"根据权利要求1至3之一所述的泵。", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
  });
}

TEST(ForeignReading, ReadsEveryKoreanReferenceForm) {
  ExpectReferences(ClaimLanguage::kKorean, {
      {u"제1항에 있어서, 펌프.", {{1, kNot}}},
      {u"청구항 1에 있어서, 펌프.", {{1, kNot}}},
      {u"제1항 또는 제2항에 있어서, 펌프.", {{1, kAlt}, {2, kAlt}}},
      {u"청구항 1 또는 2에 있어서, 펌프.", {{1, kAlt}, {2, kAlt}}},
      {u"제1항 내지 제3항 중 어느 한 항에 있어서, 펌프.", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"제1항, 제2항 또는 제4항에 있어서, 펌프.", {{1, kAlt}, {2, kAlt}, {4, kAlt}}},
      {u"제1항 및 제2항에 있어서, 펌프.", {{1, kNot}, {2, kNot}}},
      {u"제1항 내지 제3항에 있어서, 펌프.", {{1, kNot}, {2, kNot}, {3, kNot}}},
      {u"제1항의 펌프 또는 제2항의 밸브.", {{1, kAlt}, {2, kAlt}}},
      // Another document's claims, and a law's article.
      {u"특허 제1234567호의 청구항 1에 기재된 펌프.", {}},
      {u"특허법 제42조 제4항에 따른 펌프.", {}},
      {u"특허출원 제10-2018-0014945호의 청구항 1에 기재된 펌프.", {}},
      // Without 제 or 청구항, and with blanks between the number and 항.
      {u"1항에 있어서, 펌프.", {{1, kNot}}},
      {u"2 항에 있어서, 펌프.", {{2, kNot}}},
      {u"제 1 항에 있어서, 펌프.", {{1, kNot}}},
      {u"제 1 항 내지 제 4 항 중 어느 한 항에 있어서, 펌프.", {{1, kAlt}, {2, kAlt}, {3, kAlt}, {4, kAlt}}},
      {u"제 1 항 또는 제 2 항에 있어서, 펌프.", {{1, kAlt}, {2, kAlt}}},
      {u"제1 내지 3항 중 어느 한 항에 있어서, 펌프.", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"청구항 1 내지 청구항 3 중 어느 하나에 있어서, 펌프.", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"청구항 1 내지 3 중 어느 한 항에 있어서, 펌프.", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      // 선택 and 어느 하나 make the list alternative.
      {u"제1항 내지 제3항 중에서 선택된 어느 한 항에 있어서, 펌프.", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"제1항 내지 제3항 중 선택된 어느 하나의 항에 있어서, 펌프.", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"제1항 내지 제3항 중의 어느 한 항에 있어서, 펌프.", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"제1항 내지 제3항 가운데 어느 한 항에 있어서, 펌프.", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"제1항 또는 제2항 중 어느 하나에 있어서, 펌프.", {{1, kAlt}, {2, kAlt}}},
      {u"제1항 내지 제3항 중 어느 하나의 항에 있어서, 펌프.", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"제1항 내지 제3항의 어느 한 항에 있어서, 펌프.", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"제1항 내지 제3항 중 택일된 어느 한 항에 있어서, 펌프.", {{1, kAlt}, {2, kAlt}, {3, kAlt}}},
      {u"제1항 내지 제3항에 있어서, 펌프.", {{1, kNot}, {2, kNot}, {3, kNot}}},
      // 제1 is also "the first": words that begin with 항 are not claims.
      {u"제1 항체 및 제2 항체를 포함하는, 제2항의 키트.", {{2, kNot}}},
      {u"제1 항목 및 3 항원을 갖는 제1항의 키트.", {{1, kNot}}},
      {u"제1 내지 제3 돌출부를 갖는, 제2항의 펌프.", {{2, kNot}}},
  });
}

struct ClaimShape {
  int number;
  ClaimKind kind;
};

std::vector<ClaimShape> ShapesOf(const FullReading& reading) {
  std::vector<ClaimShape> shapes;
  for (const Claim& claim : reading.claims) shapes.push_back({claim.number, claim.kind});
  return shapes;
}

void ExpectShapes(const FullReading& reading, const std::vector<ClaimShape>& expected, const Text& text) {
  const std::vector<ClaimShape> shapes = ShapesOf(reading);
  ASSERT_EQ(shapes.size(), expected.size()) << ToUtf8(text);
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    EXPECT_EQ(shapes[i].number, expected[i].number) << ToUtf8(text) << " #" << i;
    EXPECT_EQ(shapes[i].kind, expected[i].kind) << ToUtf8(text) << " #" << i;
  }
}

constexpr ClaimKind kInd = ClaimKind::kIndependent;
constexpr ClaimKind kDep = ClaimKind::kDependent;
constexpr ClaimKind kDel = ClaimKind::kDeleted;

TEST(ForeignReading, FindsClaimsByTheirNumberedLines) {
  struct Case {
    ClaimLanguage language;
    Text text;
    std::vector<ClaimShape> claims;
  };
  const Case cases[] = {
      // The heading and the words before claim 1 belong to no claim.
      {ClaimLanguage::kEnglish, u"What is claimed is:\n1. A pump.\n2. The pump of claim 1.\n", {{1, kInd}, {2, kDep}}},
      {ClaimLanguage::kEnglish, u"Claims\nClaim 1: A pump.\nClaim 2. The pump of claim 1.", {{1, kInd}, {2, kDep}}},
      {ClaimLanguage::kEnglish, u"[Claim 1]\nA pump.\n[Claim 2]\nThe pump of claim 1.", {{1, kInd}, {2, kDep}}},
      // A wrapped line that starts with a number or "claim" goes on the claim.
      {ClaimLanguage::kEnglish, u"1. A pump of\n1.5 mm.\n2. The pump according to\nclaim 1.", {{1, kInd}, {2, kDep}}},
      // Cancelled claims, alone or together.
      {ClaimLanguage::kEnglish, u"1. (Canceled)\n2. (Cancelled).\n3. [Deleted]\n4. A pump.",
       {{1, kDel}, {2, kDel}, {3, kDel}, {4, kInd}}},
      {ClaimLanguage::kEnglish, u"1-3. (Canceled)\n4. (Currently amended) A pump.",
       {{1, kDel}, {2, kDel}, {3, kDel}, {4, kInd}}},
      {ClaimLanguage::kEnglish, u"Claims 1-2 (Canceled)\nClaim 3 (Original) A pump.\nClaim 4 (New) The pump of claim 3.",
       {{1, kDel}, {2, kDel}, {3, kInd}, {4, kDep}}},
      // A range too wide to be claims cancelled together makes no claims.
      {ClaimLanguage::kEnglish, u"1. A pump.\n2-900000000. (Canceled)\n3. The pump of claim 1.", {{1, kInd}, {3, kDep}}},
      // The abstract after the claims is no claim's.
      {ClaimLanguage::kEnglish, u"1. A pump.\n2. The pump of claim 1.\nAbstract\nA pump of claim 1 is shown.",
       {{1, kInd}, {2, kDep}}},
      {ClaimLanguage::kChinese, u"1.一种泵。\n2、根据权利要求1所述的泵。\n3. 删除\n", {{1, kInd}, {2, kDep}, {3, kDel}}},
      {ClaimLanguage::kChinese, u"1. 一种泵，长度为\n2.5毫米。\n2. 根据权利要求1所述的泵。", {{1, kInd}, {2, kDep}}},
      {ClaimLanguage::kKorean, u"【청구항 1】\n펌프.\n【청구항 2】\n삭제\n【청구항 3】\n제1항에 있어서, 펌프.\n【요약서】\n제1항",
       {{1, kInd}, {2, kDel}, {3, kDep}}},
      {ClaimLanguage::kKorean, u"청구항 1\n펌프.\n청구항 2\n청구항 1에 있어서, 펌프.", {{1, kInd}, {2, kDep}}},
      // No blank behind the number.
      {ClaimLanguage::kEnglish, u"1.A pump.\n2.The pump of claim 1.\n3.(Canceled)", {{1, kInd}, {2, kDep}, {3, kDel}}},
      {ClaimLanguage::kEnglish, u"1.A pump of\n2.5 mm.\n2.The pump of claim 1.", {{1, kInd}, {2, kDep}}},
      // Claims run together on one line: only the next number starts a claim.
      {ClaimLanguage::kChinese, u"权利要求书1.一种泵。2.根据权利要求1所述的泵。3、根据权利要求2所述的泵。",
       {{1, kInd}, {2, kDep}, {3, kDep}}},
      {ClaimLanguage::kChinese, u"1.一种泵，长度为2.5毫米。5.泵体为铁。2、根据权利要求1所述的泵。",
       {{1, kInd}, {2, kDep}}},
      {ClaimLanguage::kEnglish, u"1. A pump. 2. The pump of claim 1. 4. The pump of claim 2.", {{1, kInd}, {2, kDep}}},
      {ClaimLanguage::kKorean, u"1. 펌프. 2. 제1항에 있어서, 펌프.", {{1, kInd}, {2, kDep}}},
      // Deleted Korean claims as KIPRIS and the gazettes print them.
      {ClaimLanguage::kKorean, u"【청구항 1】\n펌프.\n【청구항 2】\n(삭제)\n【청구항 3】(삭제)\n청구항 4(삭제)\n5. 삭제\n6. (삭제).",
       {{1, kInd}, {2, kDel}, {3, kDel}, {4, kDel}, {5, kDel}, {6, kDel}}},
  };
  for (const Case& c : cases) {
    ExpectShapes(ReadForeignClaims(c.text, c.language, {}), c.claims, c.text);
  }
}

TEST(ForeignReading, KeepsPhrasesAndOffsetsIntoTheText) {
  const Text text = u"1. A pump.\n2. A valve.\n3. The pump of any one of claims 1 to 2.\n";
  const FullReading reading = ReadForeignClaims(text, ClaimLanguage::kEnglish, {});
  ASSERT_EQ(reading.claims.size(), 3u);
  const Claim& third = reading.claims[2];
  EXPECT_EQ(text.substr(third.header_begin, third.header_end - third.header_begin), u"3.");
  EXPECT_EQ(text.substr(third.body_begin, third.body_end - third.body_begin), u"The pump of any one of claims 1 to 2.");
  ASSERT_EQ(reading.phrases[2].size(), 1u);
  const ReferencePhrase& phrase = reading.phrases[2][0];
  EXPECT_EQ(text.substr(phrase.begin, phrase.end - phrase.begin), u"claims 1 to 2");
  EXPECT_TRUE(phrase.has_range);
}

TEST(ForeignReading, KeepsWhatItCannotReadAndStopsAtTheCitationLimit) {
  const FullReading unread =
      ReadForeignClaims(u"1. A pump.\n2. The pump of claim 12345678901.", ClaimLanguage::kEnglish, {});
  ASSERT_EQ(unread.unread.size(), 1u);
  EXPECT_EQ(unread.unread[0].claim, 1u);
  AnalysisLimits limits;
  limits.max_citations = 2;
  const FullReading cut = ReadForeignClaims(u"1. A.\n2. B.\n3. C of claims 1 or 2.\n4. D of any preceding claim.",
                                            ClaimLanguage::kEnglish, limits);
  EXPECT_TRUE(cut.citations_cut);
  EXPECT_EQ(cut.claims[3].cites.size(), 0u);
  // A range past the last claim is written out only to it.
  const FullReading clipped =
      ReadForeignClaims(u"1. A.\n2. B of any one of claims 1 to 900000000.", ClaimLanguage::kEnglish, {});
  EXPECT_EQ(clipped.claims[1].cites.size(), 2u);
  ASSERT_EQ(clipped.phrases[1].size(), 1u);
  EXPECT_EQ(clipped.phrases[1][0].clipped_from, 3);
}

Text ReadSection(const std::string& name) {  // UTF-8, as the fixtures are
  std::ifstream file(std::string(ZELKIT_LANGUAGES_DATA) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return DecodeInput(bytes.str(), InputEncoding::kUtf8).text;
}

Cites One(int claim) { return {{claim, kNot}}; }
Cites AnyOf(int first, int last) {
  Cites cites;
  for (int n = first; n <= last; ++n) cites.emplace_back(n, kAlt);
  return cites;
}

// Published claims sections (sources in data/README.md), each claim's
// citations checked by hand against the publication; and the same sections
// run together on one line, as some viewers copy them.
TEST(ForeignReading, ReadsPublishedSectionsClaimByClaim) {
  struct Case {
    const char* file;
    ClaimLanguage language;
    std::vector<Cites> claims;  // claim 1 first
    // Read on one line too: not where a claim ends without a full stop
    // (claim 4 of EP 3 940 806 A1 ends in a comma) or page numbers stand
    // between claims.
    bool one_line = true;
  };
  const Cites none;
  const Case cases[] = {
      {"us20150151444a1_claims.txt", ClaimLanguage::kEnglish,
       {none, One(1), One(1), One(1), One(1), One(1), One(1), One(1), One(1), none, One(10), One(10), One(10),
        One(10), none, One(15), One(15), One(15), One(15), One(15)}},
      // "any one of the claims 2 to 3", "any one of the preceding claims",
      // "any one of claims 8 and 9", page numbers between the claims.
      {"ep1119997_bpatg_claims.txt", ClaimLanguage::kEnglish,
       {none, One(1), AnyOf(1, 2), AnyOf(2, 3), AnyOf(2, 4), AnyOf(1, 5), AnyOf(3, 6), none, One(8), AnyOf(8, 9),
        One(10), One(11), none, One(13), AnyOf(13, 14), none, One(16)},
       false},
      // "one of the preceding claims,," and "the preceding claim".
      {"ep3940806a1_claims.txt", ClaimLanguage::kEnglish,
       {none, One(1), AnyOf(1, 2), One(3), AnyOf(1, 4), AnyOf(1, 5), AnyOf(1, 6), AnyOf(1, 7), AnyOf(1, 8),
        AnyOf(1, 9), AnyOf(1, 10), AnyOf(1, 11), One(12), AnyOf(1, 13), none, One(15)},
       false},
      {"cn116327231a_claims.txt", ClaimLanguage::kChinese,
       {none, One(1), One(2), One(3), One(4), One(5), One(6), One(1)}},
      {"kr1020190100885_claims.txt", ClaimLanguage::kKorean, {none, One(1), One(1)}},
  };
  for (const Case& c : cases) {
    const Text text = ReadSection(c.file);
    Text one_line = text;
    for (char16_t& unit : one_line) {
      if (unit == u'\n' || unit == u'\r') unit = u' ';
    }
    for (const Text& section : {text, c.one_line ? one_line : text}) {
      const FullReading reading = ReadForeignClaims(section, c.language, {});
      ASSERT_EQ(reading.claims.size(), c.claims.size()) << c.file << (section == text ? "" : " on one line");
      for (std::size_t i = 0; i < c.claims.size(); ++i) {
        EXPECT_EQ(reading.claims[i].number, static_cast<int>(i) + 1) << c.file;
        EXPECT_EQ(CitesOf(reading.claims[i]), c.claims[i]) << c.file << " claim " << i + 1;
      }
      EXPECT_TRUE(reading.unread.empty()) << c.file;
    }
  }
}

}  // namespace
}  // namespace zelkit
