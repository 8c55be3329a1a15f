// Each office's rules and counts, on claims in every language, through
// CheckClaims as the front ends call it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "text/text.h"
#include "zelkit/wording.h"
#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

ClaimsReport Check(const Text& text, std::optional<PatentOffice> office = std::nullopt,
                   std::optional<ClaimLanguage> language = std::nullopt) {
  CheckRequest request;
  request.office = office;
  request.language = language;
  return CheckClaims(text, request);
}

std::vector<std::string> CodesOf(const ClaimsReport& report) {
  std::vector<std::string> codes;
  for (const Finding& finding : report.findings) codes.push_back(finding.code + ":" + std::to_string(finding.claim));
  return codes;
}

// Claim 3 cites two claims in the alternative (a multiple-dependent claim),
// claim 4 cites claim 3 and another in the alternative (a multiple-dependent
// claim on another), claim 5 cites two claims cumulatively.
const Text kEnglish =
    u"1. A pump.\n2. The pump of claim 1.\n3. The pump of claim 1 or 2.\n"
    u"4. The pump of any one of claims 1 to 3.\n5. The pump of claims 1 and 2.\n";
const Text kChinese =
    u"1. 一种泵。\n2. 根据权利要求1所述的泵。\n3. 根据权利要求1或2所述的泵。\n"
    u"4. 根据权利要求1至3中任一项所述的泵。\n5. 根据权利要求1和2所述的泵。\n";
const Text kKorean =
    u"【청구항 1】\n펌프.\n【청구항 2】\n제1항에 있어서, 펌프.\n【청구항 3】\n제1항 또는 제2항에 있어서, 펌프.\n"
    u"【청구항 4】\n제1항 내지 제3항 중 어느 한 항에 있어서, 펌프.\n【청구항 5】\n제1항 및 제2항에 있어서, 펌프.\n";

TEST(OfficeRules, EachOfficeFindsWhatItForbids) {
  struct Case {
    const char* why;
    Text text;
    std::optional<PatentOffice> office;
    std::vector<std::string> codes;
  };
  const std::vector<std::string> forbidden = {"multi-multi:4", "multiple-cumulative:5"};
  const Case cases[] = {
      {"US by default for English", kEnglish, std::nullopt, forbidden},
      {"Europe allows both", kEnglish, PatentOffice::kEp, {}},
      {"China", kChinese, std::nullopt, forbidden},
      {"Korea", kKorean, std::nullopt, forbidden},
      // Japan forbids the first alone; cumulative citations are allowed.
      {"Japan's rule on English claims", kEnglish, PatentOffice::kJp, {"multi-multi:4"}},
      {"a claim citing one claim is no multiple-dependent claim", u"1. A.\n2. B of claim 1.\n3. C of claim 2 and claim 2.",
       std::nullopt, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CodesOf(Check(c.text, c.office)), c.codes) << c.why;
  }
}

TEST(OfficeRules, FindingsNameTheOfficesRuleThePhraseAndWhatToDo) {
  const Text text = kEnglish;
  const ClaimsReport report = Check(text);
  ASSERT_EQ(report.findings.size(), 2u);
  const std::string multi = ToUtf8(report.findings[0].message);
  EXPECT_NE(multi.find("37 CFR 1.75(c)"), std::string::npos) << multi;
  EXPECT_NE(multi.find("「claims 1 to 3」"), std::string::npos) << multi;
  const Finding& cumulative = report.findings[1];
  EXPECT_EQ(text.substr(cumulative.phrase_begin, cumulative.phrase_end - cumulative.phrase_begin), u"claims 1 and 2");
  EXPECT_NE(ToUtf8(cumulative.message).find("択一的に引用するか"), std::string::npos);
  EXPECT_NE(ToUtf8(Check(kChinese).findings[0].message).find("专利法实施细则"), std::string::npos);
  EXPECT_NE(ToUtf8(Check(kKorean).findings[0].message).find("特許法施行令"), std::string::npos);
}

TEST(OfficeRules, EachOfficeCountsItsWay) {
  // Twenty-two claims: two independent, claim 3 refers to claims 1 and 2,
  // claim 4 depends on claim 3 and so counts as two as well.
  Text text = u"1. A pump.\n2. A valve.\n3. The pump of claim 1 or 2.\n4. The pump of claim 3.\n";
  for (int n = 5; n <= 22; ++n) text += NumberText(n) + u". The pump of claim 1.\n";
  text += u"23. (Canceled)\n";
  const OfficeCounts us = Check(text).office_counts;
  EXPECT_EQ(us.claims, 24u);
  EXPECT_EQ(us.independent, 2u);
  EXPECT_EQ(us.claims_over, 4u);
  EXPECT_EQ(us.independent_over, 0u);
  EXPECT_TRUE(us.multiple_dependent_fee);
  const OfficeCounts ep = Check(text, PatentOffice::kEp).office_counts;
  EXPECT_EQ(ep.claims, 22u);
  EXPECT_EQ(ep.claims_over, 7u);
  EXPECT_FALSE(ep.multiple_dependent_fee);
  EXPECT_EQ(Check(text, PatentOffice::kCn).office_counts.claims_over, 12u);
  EXPECT_EQ(Check(text, PatentOffice::kKr).office_counts.claims, 22u);
  EXPECT_EQ(Check(text, PatentOffice::kJp).office_counts.claims, 22u);

  const ClaimsReport report = Check(text);
  EXPECT_EQ(OfficeLines(report),
            (std::vector<std::string>{
                "言語 英語（全文の読みで読み、樹形図もその読みのもの）、規則 米国",
                "米国の数え方（37 CFR 1.16、1.75(c)）：独立クレーム 2（3 を超える分 0）、クレーム 24"
                "（マルチクレームは引用する請求項の数で数える。20 を超える分 4）、マルチクレーム手数料 あり"}));
  EXPECT_EQ(OfficeLines(Check(u"【請求項１】Ａ。")).back(), "日本の数え方：審査請求料の請求項の数 1");
}

// Other languages than Japanese have no exact reading: their tree is the
// full reading's, and the checks that read Japanese wording do not run.
TEST(OfficeRules, OtherLanguagesAreReadByTheFullReadingAlone) {
  const Text text = u"1. A pump comprising a valve.\n2. The pump of claim 1, wherein said 前記 valve.\n"
                    u"3. The pump of claim 2.";
  const ClaimsReport report = Check(text);
  EXPECT_EQ(report.language, ClaimLanguage::kEnglish);
  EXPECT_EQ(report.office, PatentOffice::kUs);
  EXPECT_TRUE(report.findings.empty()) << ToUtf8(report.findings.front().message);
  EXPECT_TRUE(report.exact_tree_error.empty());
  EXPECT_EQ(report.exact_tree.ToText(), u"1\r\n└2\r\n　└3\r\n");
  EXPECT_EQ(report.exact_tree, report.full_tree);
  EXPECT_EQ(report.counts.exact_tree_rows, 3u);
  EXPECT_EQ(report.claims[2].exact_tree_rows, 1u);
  EXPECT_EQ(TreeNotice(report, text), "この樹形図は英語の請求項を全文の読みで読んだものです（規則と数え方は米国）。");
  std::shared_ptr<const ExactScan> scan;
  EXPECT_EQ(RunTree(text, {}, scan), report.exact_tree.ToText());
  EXPECT_EQ(scan, nullptr);
  // The same text read as Japanese gets the exact reading's tree.
  EXPECT_EQ(Check(text, std::nullopt, ClaimLanguage::kJapanese).language, ClaimLanguage::kJapanese);
}

TEST(OfficeRules, ATextThatSpeaksOfClaimsButHasNoneIsAnError) {
  EXPECT_EQ(CodesOf(Check(u"The claims of this patent are many.")), (std::vector<std::string>{"no-claims:0"}));
  EXPECT_EQ(CodesOf(Check(u"权利要求书")), (std::vector<std::string>{"no-claims:0"}));
  // Korean claim words: 항 behind a number, with or without 제.
  EXPECT_EQ(CodesOf(Check(u"펌프. 1항에 있어서 밸브.", std::nullopt, ClaimLanguage::kKorean)),
            (std::vector<std::string>{"no-claims:0"}));
  EXPECT_TRUE(Check(u"A note on pumps.").findings.empty());
}

// The word for claim with a number the reading did not take is said to be
// unread, quoted, in every language: the claim is never drawn as
// independent without a word.
TEST(OfficeRules, AClaimWordWithANumberThatIsNotReadIsNamed) {
  struct Case {
    Text text;
    const char* quote;
    const char* advice;  // from the advice, in the language
  };
  const Case cases[] = {
      {u"1. A pump.\n2. The pump of claim (1).", "「claim (1)」", "「claim 1」"},
      {u"1. A pump.\n2. The pump of claim \u2460.", "「claim \u2460」", "「claim 1」"},
      {u"1. A pump.\n2. The pump of claim 12345678901.", "「claim 12345678901」", "「claim 1」"},
      {u"1. 一种泵。\n2. 根据权利要求一所述的泵。", "「权利要求一」", "「权利要求1」"},
      {u"1. 一种泵。\n2. 根据权利要求（1）所述的泵。", "「权利要求（1）」", "「权利要求1」"},
      {u"【청구항 1】\n펌프.\n【청구항 2】\n청구항 (1)에 있어서, 펌프.", "「청구항 (1)」", "「제1항」"},
  };
  for (const Case& c : cases) {
    const ClaimsReport report = Check(c.text);
    ASSERT_EQ(CodesOf(report), (std::vector<std::string>{"unread-citation:2"})) << ToUtf8(c.text);
    const std::string message = ToUtf8(report.findings[0].message);
    EXPECT_EQ(message.rfind("請求項２の", 0), 0u) << message;
    EXPECT_NE(message.find(c.quote), std::string::npos) << message;
    EXPECT_NE(message.find(c.advice), std::string::npos) << message;
    EXPECT_EQ(report.counts.unread_phrases, 1u);
  }
  // Another document's claims are no citation, and nothing to report.
  EXPECT_TRUE(Check(u"1. A pump.\n2. The pump of claim 1 of U.S. Patent No. 5,000,000.").findings.empty());
  EXPECT_TRUE(Check(u"1. 一种泵。\n2. 如在先专利申请的权利要求1所述的泵。").findings.empty());
  EXPECT_TRUE(Check(u"1. 펌프.\n2. 특허법 제42조 제4항에 따른 펌프.").findings.empty());
}

TEST(OfficeRules, ALaterClaimCitedNamesTheOfficesPractice) {
  const ClaimsReport report = Check(u"1. A pump.\n2. The pump of claim 3.\n3. A valve.");
  ASSERT_EQ(report.findings.size(), 1u);
  EXPECT_EQ(report.findings[0].code, "later-reference");
  EXPECT_NE(ToUtf8(report.findings[0].message).find("米国"), std::string::npos);
  EXPECT_EQ(ToUtf8(report.findings[0].message).find("特許法施行規則"), std::string::npos);
}

std::string ReadFixture(const char* name) {
  std::ifstream file(std::string(ZELKIT_LANGUAGES_DATA) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Claims sections of publications, as published.
TEST(OfficeRules, PublishedClaimsAreReadWhole) {
  struct Case {
    const char* file;
    ClaimLanguage language;
    std::size_t claims;
    std::vector<int> independent;
    std::size_t citations;
  };
  const Case cases[] = {
      {"us20150151444a1_claims.txt", ClaimLanguage::kEnglish, 20, {1, 10, 15}, 17},
      {"cn116327231a_claims.txt", ClaimLanguage::kChinese, 8, {1}, 7},
      // No blank after the comma of 제1항에 있어서,상기 in claim 2, as KIPRIS gives it.
      {"kr1020190100885_claims.txt", ClaimLanguage::kKorean, 3, {1}, 2},
  };
  for (const Case& c : cases) {
    const ClaimsReport report = CheckClaims(DecodeInput(ReadFixture(c.file), InputEncoding::kUtf8).text);
    EXPECT_EQ(report.language, c.language) << c.file;
    EXPECT_EQ(report.claims.size(), c.claims) << c.file;
    EXPECT_EQ(report.counts.independent_claims, c.independent) << c.file;
    EXPECT_EQ(report.counts.citations, c.citations) << c.file;
    EXPECT_TRUE(report.findings.empty()) << c.file << ": " << ToUtf8(report.findings.front().message);
  }
}

}  // namespace
}  // namespace zelkit
