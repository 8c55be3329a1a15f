// The checks on the full reading: numbering, citations, the multi-multi rule
// and the counts, through CheckClaims.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/test_texts.h"
#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

// Feeds short Japanese claim texts to CheckClaims and compares the findings, counts and claim
// trees in the report with expected values. Most texts are built by ClaimsText from a list of
// bodies, where the first body becomes claim 1, the second claim 2 and so on; tests about the
// headers themselves spell the text out. Codes reduces a report to short strings for the case
// tables, and FindingOf picks out one finding so that its severity, message or chain can be
// examined. The tests share no state and can run in any order.
Text ClaimsText(const std::vector<Text>& bodies) { return testing::ClaimsOfBodies(bodies); }

// "code@claim" for every finding of the given codes, in order.
std::vector<std::string> Codes(const ClaimsReport& report, const std::vector<std::string>& codes) {
  std::vector<std::string> found;
  // The findings are the outer loop, so the result keeps the report's order whatever the order of
  // the codes. A finding with a code not asked for is dropped, which lets a case pin down one rule
  // without listing what other checks say about the same text.
  for (const Finding& finding : report.findings) {
    for (const std::string& code : codes) {
      if (finding.code == code) found.push_back(code + "@" + std::to_string(finding.claim));
    }
  }
  return found;
}

// Returns the first match, or null if there is none, so callers assert on the result before
// reading through it. The pointer leads into report.findings: keep the report in a named variable,
// since a pointer taken from a temporary report would dangle after the statement.
const Finding* FindingOf(const ClaimsReport& report, const std::string& code, int claim) {
  for (const Finding& finding : report.findings) {
    if (finding.code == code && finding.claim == claim) return &finding;
  }
  return nullptr;
}

bool Has(const Text& message, const Text& part) { return message.find(part) != Text::npos; }

TEST(ClaimChecks, NumberingThatDoesNotRunOneTwoThree) {
  // The why text is printed when a row fails; without it, a failure inside the loop would not tell
  // which row it came from.
  struct Case {
    const char* why;
    Text text;
    std::vector<std::string> found;
  };
  // The expected values fit a comparison of each number with the one before it. For 1, 2, 4 only
  // claim 4 is flagged, not the absent 3. For 1, 3, 2 both 3 and 2 are flagged, in text order. For
  // 2, 3 only the 2 is flagged, because 3 follows it correctly.
  const Case cases[] = {
      {"in order", u"【請求項１】Ａ。【請求項２】Ｂ。", {}},
      {"a gap", u"【請求項１】Ａ。【請求項２】Ｂ。【請求項４】Ｃ。", {"numbering@4"}},
      {"a repeat", u"【請求項１】Ａ。【請求項２】Ｂ。【請求項２】Ｃ。", {"numbering@2"}},
      {"wrong order", u"【請求項１】Ａ。【請求項３】Ｂ。【請求項２】Ｃ。", {"numbering@3", "numbering@2"}},
      {"not starting at 1", u"【請求項２】Ａ。【請求項３】Ｂ。", {"numbering@2"}},
      // Claims the reading cannot find are never a silent pass.
      {"請求項 without any header", u"請求項１　Ａ。\n請求項２　請求項１に記載のＡ。", {"no-claims@0"}},
      {"headers of a kind not read", u"（請求項１）Ａ。（請求項２）請求項１に記載のＡ。", {"no-claims@0"}},
      {"no word for claims at all", u"Ａ。", {}},
  };
  for (const Case& c : cases) {
    const ClaimsReport report = CheckClaims(c.text);
    EXPECT_EQ(Codes(report, {"numbering", "no-claims"}), c.found) << c.why;
  }
  const ClaimsReport unread = CheckClaims(u"請求項１　Ａ。");
  // Claim 0 stands for the text as a whole: with no header read, there is no claim to attach the
  // finding to.
  const Finding* none = FindingOf(unread, "no-claims", 0);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->severity, Severity::kError);
  // The message has to show each of these header forms, so that a user whose headers were not read
  // learns what to write instead.
  for (const Text form : {u"【請求項１】", u"［請求項１］", u"[請求項1]"}) {
    EXPECT_TRUE(Has(none->message, form)) << ToUtf8(none->message);
  }
  // With claims 1 and 4 the message must give the gap as a range, from 1 + 1 = 2 to 4 − 1 = 3.
  const ClaimsReport gap = CheckClaims(u"【請求項１】Ａ。【請求項４】Ｃ。");
  const Finding* finding = FindingOf(gap, "numbering", 4);
  ASSERT_NE(finding, nullptr);
  EXPECT_EQ(finding->severity, Severity::kError);
  EXPECT_TRUE(Has(finding->message, u"請求項２から請求項３まで")) << ToUtf8(finding->message);
}

TEST(ClaimChecks, CitationsThatCannotHold) {
  // All four codes are compared together, so a citation put in the wrong class fails twice over:
  // its own code is absent and another one appears.
  const std::vector<std::string> codes = {"missing-claim", "deleted-claim", "self-reference",
                                          "later-reference"};
  struct Case {
    const char* why;
    std::vector<Text> bodies;
    std::vector<std::string> found;
  };
  // Findings are made per kind and phrase, not per cited number. In the last row claim 3 cites 1
  // to 4: claim 1 is fine, 2 is deleted, 3 is itself and 4 comes later, giving three findings. A
  // range such as 5 to 9 past the end gives one finding, not five. A later claim that is also
  // deleted gets both codes.
  const Case cases[] = {
      {"all fine", {u"Ａ。", u"請求項１に記載のＡ。"}, {}},
      {"a claim that does not exist", {u"Ａ。", u"請求項７に記載のＡ。"}, {"missing-claim@2"}},
      {"a range past the last claim", {u"Ａ。", u"請求項１、５～９のいずれか"}, {"missing-claim@2"}},
      {"a deleted claim", {u"Ａ。", u"（削除）", u"請求項２に記載のＡ。"}, {"deleted-claim@3"}},
      {"itself", {u"Ａ。", u"請求項１又は２に記載のＡ。"}, {"self-reference@2"}},
      {"a later claim", {u"Ａ。", u"請求項３に記載のＡ。", u"Ｂ。"}, {"later-reference@2"}},
      {"a later claim that is deleted", {u"Ａ。", u"請求項３に記載のＡ。", u"（削除）"},
       {"deleted-claim@2", "later-reference@2"}},
      {"another document's claims", {u"Ａ。", u"原出願（特願２０２０－１２３４５６号）の請求項２に記載のＡ。"}, {}},
      {"several kinds in one phrase, one finding each",
       {u"Ａ。", u"（削除）", u"請求項１～４のいずれか", u"Ｂ。"},
       {"deleted-claim@3", "self-reference@3", "later-reference@3"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Codes(CheckClaims(ClaimsText(c.bodies)), codes), c.found) << c.why;
  }
  const ClaimsReport report = CheckClaims(ClaimsText({u"Ａ。", u"請求項１、４、５～９のいずれか"}));
  const Finding* missing = FindingOf(report, "missing-claim", 2);
  ASSERT_NE(missing, nullptr);
  // The phrase is quoted as written, while the missing claims are merged: 4 and 5 to 9 are
  // separate in the citation but are reported as 4 to 9. Claim 1 exists and is left out.
  EXPECT_TRUE(Has(missing->message, u"「請求項１、４、５～９」")) << ToUtf8(missing->message);
  EXPECT_TRUE(Has(missing->message, u"ない請求項４～９を")) << ToUtf8(missing->message);
  // Citing a later claim is a reason for refusal: an error.
  const ClaimsReport later_report = CheckClaims(ClaimsText({u"Ａ。", u"請求項３に記載のＡ。", u"Ｂ。"}));
  const Finding* later = FindingOf(later_report, "later-reference", 2);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->severity, Severity::kError);
  EXPECT_TRUE(Has(later->message, u"特許法施行規則第２４条の３第４号")) << ToUtf8(later->message);
}

// The multi-multi rule through the forms practitioners write: headers in
// square brackets, other range marks and endings, references joined by 又は;
// and references into other documents that must not count.
TEST(ClaimChecks, MultiMultiInEveryFormOfHeaderAndReference) {
  // Claims 1 to 3 where claim 3 is multiple-dependent, and claim 4 as given.
  const auto with_fourth = [](const Text& fourth) {
    // Claim 3 is multiple-dependent but no multi-multi claim itself, since it cites only claims 1
    // and 2. A multi-multi finding therefore depends on whether the wording of the fourth claim is
    // read as an alternative that reaches claim 3.
    return ClaimsText({u"Ａ。", u"請求項１に記載のＡ。", u"請求項１又は２に記載のＡ。", fourth});
  };
  struct Case {
    const char* why;
    Text text;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"ASCII square brackets",
       u"[請求項1]Ａ。\n[請求項2]請求項1に記載のＡ。\n[請求項 3]請求項1又は2に記載のＡ。\n"
       u"[請求項4]請求項1～3のいずれか一項に記載のＡ。",
       {"multi-multi@4"}},
      {"fullwidth square brackets",
       u"［請求項１］Ａ。［請求項２］請求項１に記載のＡ。［請求項３］請求項１又は２に記載のＡ。"
       u"［請求項４］請求項１～３のいずれか一項に記載のＡ。",
       {"multi-multi@4"}},
      {"the minus sign as a range mark", with_fourth(u"請求項１−３のいずれか一項に記載のＡ。"), {"multi-multi@4"}},
      {"項 before いずれか", with_fourth(u"請求項１～３項のいずれかに記載のＡ。"), {"multi-multi@4"}},
      {"ないし…項のいずれか一項", with_fourth(u"請求項１ないし３項のいずれか一項に記載のＡ。"), {"multi-multi@4"}},
      {"の内のいずれか", with_fourth(u"請求項１～３の内のいずれか一項に記載のＡ。"), {"multi-multi@4"}},
      {"two references joined by 又は", with_fourth(u"請求項１に記載のＡ又は請求項３に記載のＡを備えるＢ。"),
       {"multi-multi@4"}},
      {"a claim multiple-dependent by two references joined by または",
       ClaimsText({u"Ａ。", u"Ｂ。", u"請求項１に記載のＡ、または請求項２に記載のＢの使用。",
                   u"請求項１又は３に記載の使用。"}),
       {"multi-multi@4"}},
      {"kanji numerals", with_fourth(u"請求項一乃至三のいずれかに記載のＡ。"), {"multi-multi@4"}},
      {"the old form", with_fourth(u"請求項第１項乃至第３項のいずれか一項に記載のＡ。"), {"multi-multi@4"}},
      // Not this text's claims.
      {"a parent application's claim",
       with_fourth(u"原出願（特願２０２０－１２３４５６号）の請求項１又は３に記載のＡ。"), {}},
      {"another application's claims named as such",
       with_fourth(u"特願２０２０－１２３４５６号の特許請求の範囲の請求項１～３のいずれかに記載のＡ。"), {}},
  };
  for (const Case& c : cases) {
    const ClaimsReport report = CheckClaims(c.text);
    // The codes beyond multi-multi catch misreadings. Headers that are not recognised would show
    // up as no-claims@0, and a range read one claim too far as self-reference@4, instead of just a
    // missing entry.
    EXPECT_EQ(Codes(report, {"multi-multi", "cites-multi-multi", "self-reference", "no-claims"}), c.found)
        << c.why;
  }
}

// The multi-multi rule: a multiple-dependent claim that cites a multiple-
// dependent claim in the alternative, directly or through claims that each
// cite a single claim; and the claims that cite such a claim.
TEST(ClaimChecks, MultiMultiClaimsAndTheirChains) {
  struct Case {
    const char* why;
    std::vector<Text> bodies;
    std::vector<std::string> found;
    // One chain for each entry of found, in the same order. A chain starts at the claim with the
    // finding and follows citations down to the claim that causes it: the multiple-dependent claim
    // for multi-multi, the multi-multi claim for cites-multi-multi. So {6, 5, 4} says that 6 cites
    // 5, which cites the multi-multi claim 4.
    std::vector<std::vector<int>> chains;
  };
  const Case cases[] = {
      {"direct",
       {u"Ａ。", u"請求項１に記載のＡ。", u"請求項１又は２に記載のＡ。", u"請求項１～３のいずれか一項に記載のＡ。"},
       {"multi-multi@4"}, {{4, 3}}},
      {"through a claim that cites a single claim",
       {u"Ａ。", u"請求項１に記載のＡ。", u"請求項１又は２に記載のＡ。", u"請求項３に記載のＡ。",
        u"請求項２又は４に記載のＡ。"},
       {"multi-multi@5"}, {{5, 4, 3}}},
      {"a claim of another category",
       {u"装置。", u"請求項１に記載の装置。", u"請求項１又は２に記載の装置。",
        u"請求項１～３のいずれか一項に記載の装置を製造する方法。"},
       {"multi-multi@4"}, {{4, 3}}},
      {"claims citing a multi-multi claim, directly or not",
       {u"Ａ。", u"請求項１に記載のＡ。", u"請求項１又は２に記載のＡ。", u"請求項２又は３に記載のＡ。",
        u"請求項４に記載のＡ。", u"請求項５に記載のＡ。"},
       {"multi-multi@4", "cites-multi-multi@5", "cites-multi-multi@6"}, {{4, 3}, {5, 4}, {6, 5, 4}}},
      {"through a range of many claims, the multiple-dependent one last",
       {u"Ａ。", u"Ｂ。", u"Ｃ。", u"Ｄ。", u"Ｅ。", u"Ｆ。", u"Ｇ。", u"Ｈ。", u"Ｉ。", u"Ｊ。", u"Ｋ。", u"Ｌ。",
        u"Ｍ。", u"Ｎ。", u"Ｏ。", u"Ｐ。", u"Ｑ。", u"請求項１又は２に記載のＡ。",
        u"請求項１～１８のいずれか一項に記載のＡ。"},
       {"multi-multi@19"}, {{19, 18}}},
      // Allowed.
      {"a cumulative citation of a multiple-dependent claim",
       {u"Ａ。", u"請求項１に記載のＡ。", u"請求項１又は２に記載のＡ。", u"請求項３及び２に記載のＡ。"}, {}, {}},
      {"a multiple-dependent claim citing single-dependent claims only",
       {u"Ａ。", u"請求項１に記載のＡ。", u"請求項２に記載のＡ。", u"請求項２又は３に記載のＡ。"}, {}, {}},
      {"a list without a word for or",
       {u"Ａ。", u"請求項１、２に記載のＡ。", u"請求項１又は２に記載のＡ。"}, {}, {}},
      {"a multiple-dependent claim reached through a cumulative claim",
       {u"Ａ。", u"Ｂ。", u"請求項１又は２に記載のＡ。", u"請求項１及び３に記載のＡ。", u"請求項１又は４に記載のＡ。"},
       {}, {}},
  };
  for (const Case& c : cases) {
    const ClaimsReport report = CheckClaims(ClaimsText(c.bodies));
    EXPECT_EQ(Codes(report, {"multi-multi", "cites-multi-multi"}), c.found) << c.why;
    std::vector<std::vector<int>> chains;
    for (const Finding& finding : report.findings) {
      // These must be the same two codes as in the call to Codes above, or the chains would no
      // longer line up with the expected findings.
      if (finding.code == "multi-multi" || finding.code == "cites-multi-multi") {
        chains.push_back(finding.chain);
        EXPECT_EQ(finding.severity, Severity::kError) << c.why;
        EXPECT_TRUE(Has(finding.message, u"２０２２年４月１日以降")) << c.why;
      }
    }
    EXPECT_EQ(chains, c.chains) << c.why;
  }
  const ClaimsReport report = CheckClaims(ClaimsText(
      {u"Ａ。", u"請求項１に記載のＡ。", u"請求項１又は２に記載のＡ。", u"請求項３に記載のＡ。", u"請求項２又は４に記載のＡ。"}));
  const Finding* finding = FindingOf(report, "multi-multi", 5);
  ASSERT_NE(finding, nullptr);
  // The message spells out the whole chain but quotes the phrase of claim 5, where it starts, and
  // not those of the claims in between.
  EXPECT_TRUE(Has(finding->message, u"請求項５ → 請求項４ → 請求項３")) << ToUtf8(finding->message);
  EXPECT_TRUE(Has(finding->message, u"「請求項２又は４」")) << ToUtf8(finding->message);
  // The claims vector counts from zero, so index 2 is claim 3 and index 4 is claim 5. Claim 3 has
  // the first flag without the second because neither claim it cites is multiple-dependent.
  EXPECT_TRUE(report.claims[2].multiple_dependent);
  EXPECT_FALSE(report.claims[2].multi_multi);
  EXPECT_TRUE(report.claims[4].multi_multi);
}

// A multiple-dependent claim that cites a multiple-dependent claim
// cumulatively is outside the words of the rule but at risk: a warning with
// its chain, never beside a multi-multi finding for the same claim.
TEST(ClaimChecks, MultiMultiCitedCumulatively) {
  const std::vector<Text> first = {u"Ａ。", u"請求項１に記載のＡ。", u"請求項１又は２に記載のＡ。"};
  // Appends to the three shared claims, so the first body passed in is claim 4. The lambda holds a
  // reference to first, which must outlive it.
  const auto with = [&first](std::vector<Text> more) {
    std::vector<Text> bodies = first;
    bodies.insert(bodies.end(), more.begin(), more.end());
    return ClaimsText(bodies);
  };
  struct Case {
    const char* why;
    Text text;
    std::vector<std::string> found;
    std::vector<std::vector<int>> chains;
  };
  const Case cases[] = {
      {"in a phrase of its own", with({u"請求項１又は２に記載のＡと、請求項３に記載のＢとを備えるＣ。"}),
       {"multi-multi-cumulative@4"}, {{4, 3}}},
      {"in a separate phrase with 及び", with({u"請求項１又は２に記載のＡ及び請求項３に記載のＢ。"}),
       {"multi-multi-cumulative@4"}, {{4, 3}}},
      {"through a claim that cites a single claim",
       with({u"請求項３に記載のＡ。", u"請求項１若しくは２に記載のＡと請求項４に記載のＢ。"}),
       {"multi-multi-cumulative@5"}, {{5, 4, 3}}},
      {"cited in the alternative as well: multi-multi only",
       with({u"請求項１又は３に記載のＡと、請求項３に記載のＢ。"}), {"multi-multi@4"}, {{4, 3}}},
      {"not multiple-dependent itself", with({u"請求項２に記載のＡと、請求項３に記載のＢ。"}), {}, {}},
  };
  for (const Case& c : cases) {
    const ClaimsReport report = CheckClaims(c.text);
    // Asking for multi-multi as well proves that the two codes exclude each other. Where claim 4
    // cites claim 3 both in the alternative and cumulatively, only multi-multi@4 may appear.
    EXPECT_EQ(Codes(report, {"multi-multi", "multi-multi-cumulative"}), c.found) << c.why;
    std::vector<std::vector<int>> chains;
    for (const Finding& finding : report.findings) {
      if (finding.code == "multi-multi" || finding.code == "multi-multi-cumulative") chains.push_back(finding.chain);
    }
    EXPECT_EQ(chains, c.chains) << c.why;
  }
  const ClaimsReport report = CheckClaims(with({u"請求項１又は２に記載のＡと、請求項３に記載のＢとを備えるＣ。"}));
  const Finding* finding = FindingOf(report, "multi-multi-cumulative", 4);
  ASSERT_NE(finding, nullptr);
  EXPECT_EQ(finding->severity, Severity::kWarning);
  // The quoted phrase is the one that cites the multiple-dependent claim 3, not the 又は phrase that
  // makes claim 4 multiple-dependent.
  for (const Text part : {u"「請求項３」", u"累積的", u"特許法施行規則第２４条の３第５号"}) {
    EXPECT_TRUE(Has(finding->message, part)) << ToUtf8(finding->message);
  }
}

// What the reading could not read is a warning that quotes it; the counts
// say how much was read and how much was not.
TEST(ClaimChecks, UnreadCitationsAreFindings) {
  const ClaimsReport report = CheckClaims(
      ClaimsText({u"Ａ。", u"請求項（１）に記載のＡ。", u"請求項１又は請求項②に記載のＡ。"}));
  EXPECT_EQ(Codes(report, {"unread-citation"}),
            (std::vector<std::string>{"unread-citation@2", "unread-citation@3"}));
  const Finding* finding = FindingOf(report, "unread-citation", 2);
  ASSERT_NE(finding, nullptr);
  EXPECT_EQ(finding->severity, Severity::kWarning);
  EXPECT_TRUE(Has(finding->message, u"請求項２の「請求項（１）」は、引用として読めませんでした")) << ToUtf8(finding->message);
  // Claim 3 mixes both outcomes: its first reference is read and is the one citation counted,
  // while its circled number is unread. With the phrase in claim 2 that makes two unread phrases.
  EXPECT_EQ(report.counts.citations, 1u);
  EXPECT_EQ(report.counts.unread_phrases, 2u);
  // Claim 2 cites nothing it could read: independent as far as the checks
  // know, and the warning says so instead of a clean report.
  EXPECT_EQ(report.claims[1].kind, ClaimKind::kIndependent);
}

// A list or range that goes on with what it cannot read cites what it
// can, and the rest is a warning that quotes it: never a silent miss.
TEST(ClaimChecks, APartOfAReferenceThatCannotBeReadIsAFinding) {
  struct Case {
    Text body;
    std::vector<std::string> found;
    std::uint64_t citations;
    Text quoted;
  };
  const Case cases[] = {
      {u"請求項一又は二に記載のＡ。", {}, 2, u""},
      {u"請求項一、二又は三に記載のＡ。", {}, 3, u""},
      {u"請求項１又は（２）に記載のＡ。", {"unread-citation@4"}, 1, u"「（２）」"},
      {u"請求項一乃至③のいずれかに記載のＡ。", {"unread-citation@4"}, 1, u"「乃至③」"},
      {u"請求項１～のいずれかに記載のＡ。", {"unread-citation@4"}, 1, u"「請求項１～」"},
  };
  for (const Case& c : cases) {
    const ClaimsReport report = CheckClaims(ClaimsText({u"Ａ。", u"Ｂ。", u"Ｃ。", c.body}));
    EXPECT_EQ(Codes(report, {"unread-citation"}), c.found) << ToUtf8(c.body);
    EXPECT_EQ(report.counts.citations, c.citations) << ToUtf8(c.body);
    EXPECT_EQ(report.claims.at(3).kind, ClaimKind::kDependent) << ToUtf8(c.body);
    const Finding* finding = FindingOf(report, "unread-citation", 4);
    if (!c.quoted.empty() && finding != nullptr) {
      EXPECT_TRUE(Has(finding->message, u"請求項４の" + c.quoted + u"は、引用として読めませんでした")) << ToUtf8(finding->message);
    }
  }
}

// A claim that names itself as the subject (請求項２記載の発明は、…を特徴と
// する請求項１記載の装置) cites claim 1: it is drawn under claim 1, never
// under itself, and the phrase gets a note of its own instead of a
// self-reference error.
TEST(ClaimChecks, AClaimNamingItselfIsANoteAndCitesWhatFollows) {
  const ClaimsReport report = CheckClaims(ClaimsText(
      {u"Ａを備える装置。", u"請求項２記載の発明は、Ｂを特徴とする請求項１記載の装置。",
       u"請求項３に係る発明は、Ｃを特徴とする請求項１又は２に記載の装置。"}));
  EXPECT_EQ(Codes(report, {"self-naming", "self-reference"}),
            (std::vector<std::string>{"self-naming@2", "self-naming@3"}));
  const Finding* finding = FindingOf(report, "self-naming", 2);
  ASSERT_NE(finding, nullptr);
  EXPECT_EQ(finding->severity, Severity::kNote);
  EXPECT_TRUE(Has(finding->message, u"請求項２の「請求項２記載の発明は」は、この請求項自身を")) << ToUtf8(finding->message);
  EXPECT_TRUE(Has(finding->message, u"自身を名指しせずに書いてください")) << ToUtf8(finding->message);
  EXPECT_EQ(report.full_tree.ToText(), u"1\r\n├2\r\n｜└3\r\n└3\r\n");
  EXPECT_EQ(report.claims[1].kind, ClaimKind::kDependent);
  EXPECT_EQ(report.counts.citations, 3u);
  // The line-by-line tree reads the phrase as a citation of claim 2 itself:
  // the difference says why the full reading does not.
  const Finding* exact = FindingOf(report, "exact-reading", 2);
  ASSERT_NE(exact, nullptr);
  EXPECT_TRUE(Has(exact->message, u"「請求項２記載の発明は」は、この請求項自身を主語として名指しする句です"))
      << ToUtf8(exact->message);
}

TEST(ClaimChecks, LongChainsAreCut) {
  // Claim 3 is multiple-dependent, claims 4 to 40 each cite the claim before, and claim 41 cites 1
  // or 40. The uncut chain would run from 41 down to 3, which is 39 claims; the test needs
  // Finding::kMaxChain to be smaller than that.
  std::vector<Text> bodies = {u"Ａ。", u"Ｂ。", u"請求項１又は２に記載のＡ。"};
  for (int n = 4; n <= 40; ++n) {
    const std::string previous = std::to_string(n - 1);
    // Copying char by char into a Text is enough here because std::to_string gives only ASCII
    // digits; it is no general conversion from UTF-8.
    bodies.push_back(u"請求項" + Text(previous.begin(), previous.end()) + u"に記載のＡ。");
  }
  bodies.push_back(u"請求項１又は４０に記載のＡ。");
  const ClaimsReport report = CheckClaims(ClaimsText(bodies));
  const Finding* finding = FindingOf(report, "multi-multi", 41);
  ASSERT_NE(finding, nullptr);
  // The cut drops claims from the middle and keeps both ends, so the reader still sees where the
  // chain starts and which claim causes the finding. This is an assertion because front and back
  // need a chain that is not empty.
  ASSERT_EQ(finding->chain.size(), Finding::kMaxChain);
  EXPECT_EQ(finding->chain.front(), 41);
  EXPECT_EQ(finding->chain.back(), 3);
  EXPECT_TRUE(Has(finding->message, u" → … → 請求項３")) << ToUtf8(finding->message);
}

TEST(ClaimChecks, CountsTheClaimsAndTheirCombinations) {
  const ClaimsReport report = CheckClaims(ClaimsText(
      {u"Ａ。", u"請求項１に記載のＡ。", u"請求項１又は２に記載のＡ。", u"（削除）", u"Ｂ。",
       u"請求項１～３のいずれかに記載のＡ。"}));
  const ClaimCounts& counts = report.counts;
  // The total includes the deleted claim: 1 deleted, 2 independent and 3 dependent make 6. The
  // multiple-dependent claims 3 and 6 are counted among the dependent ones too, and claim 6 is
  // also the multi-multi one.
  EXPECT_EQ(counts.claims, 6u);
  EXPECT_EQ(counts.deleted, 1u);
  EXPECT_EQ(counts.independent, 2u);
  EXPECT_EQ(counts.independent_claims, (std::vector<int>{1, 5}));
  EXPECT_EQ(counts.dependent, 3u);
  EXPECT_EQ(counts.multiple_dependent, 2u);
  EXPECT_EQ(counts.multi_multi, 1u);
  // Paths to an independent claim: 1, 2 (1), 3 (1, 2), 5, 6 (1, 2, 3 twice).
  EXPECT_EQ(counts.combinations, 1u + 1u + 2u + 1u + 4u);
  // The full tree has one row for each path, since a claim is drawn again under every claim it
  // cites: 9 rows for the 5 claims that are not deleted.
  EXPECT_EQ(counts.full_tree_rows, counts.combinations);
  EXPECT_GT(counts.exact_tree_rows, 0u);
}

// Claim k names every claim before it: 2^(k−2) paths, past 64 bits at 70
// claims. Neither tree can be drawn; the checks go on all the same.
TEST(ClaimChecks, HugeCombinationsSaturateAndNothingThrows) {
  std::vector<Text> bodies = {u"Ａ。", u"請求項１に記載のＡ。"};
  for (int n = 3; n <= 70; ++n) {
    const std::string previous = std::to_string(n - 1);
    bodies.push_back(u"請求項１～" + Text(previous.begin(), previous.end()) + u"のいずれかに記載のＡ。");
  }
  const ClaimsReport report = CheckClaims(ClaimsText(bodies));
  // The paths of all 70 claims add up to 2^69, so the sum has to stop at the saturation value;
  // wrapping around would give a small and believable number.
  EXPECT_EQ(report.counts.combinations, kCountSaturated);
  EXPECT_EQ(report.exact_tree.ToText(), u"");
  EXPECT_EQ(report.full_tree.ToText(), u"");
  // The two trees report failure differently: the full tree through its own error text, the exact
  // tree through an exact-reading finding on claim 0.
  EXPECT_FALSE(report.full_tree_error.empty());
  EXPECT_NE(FindingOf(report, "exact-reading", 0), nullptr);
  // Claims 3 to 70 are multiple-dependent, but claim 3 cites only 1 and 2. The first to cite a
  // multiple-dependent claim is 4, and 4 to 70 makes 67.
  EXPECT_EQ(report.counts.multi_multi, 67u);
}

TEST(ClaimChecks, TheCitationLimitIsAFinding) {
  AnalysisLimits limits;
  // The text cites three claims in all, one from claim 2 and two from claim 3, against a limit of
  // 2. The finding concerns the whole text and so carries claim 0.
  limits.max_citations = 2;
  const ClaimsReport report =
      CheckClaims(ClaimsText({u"Ａ。", u"請求項１に記載のＡ。", u"請求項１又は２に記載のＡ。"}), limits);
  EXPECT_EQ(Codes(report, {"too-many-citations"}), (std::vector<std::string>{"too-many-citations@0"}));
}

// The full reading's tree: claims by header number under every earlier
// claim they cite; what cannot be drawn is left to the findings.
TEST(ClaimChecks, FullTreeDrawsClaimsByTheirHeaderNumbers) {
  struct Case {
    const char* why;
    Text text;
    Text tree;
  };
  // Claims that cite nothing drawable become roots, and a claim with several parents is repeated
  // with everything below it. In the first row claim 3 cites 1 and 2, so it appears under both,
  // and claim 4 follows it each time.
  const Case cases[] = {
      {"the four drive-unit claims",
       ClaimsText({u"Ａ。", u"請求項１に記載のＡ。", u"請求項１又は２に記載のＡ。", u"請求項３に記載のＡ。"}),
       u"1\r\n├2\r\n｜└3\r\n｜　└4\r\n└3\r\n　└4\r\n"},
      {"a formula tag does not shift the numbers",
       u"【請求項１】Ａ。【請求項２】式【化１】の化合物。【化２】Ｘ。請求項１に記載のＡ。【請求項３】請求項２に記載のＡ。",
       u"1\r\n└2\r\n　└3\r\n"},
      {"a claim citing only a missing claim stands as a root",
       ClaimsText({u"Ａ。", u"請求項７に記載のＡ。"}), u"1\r\n2\r\n"},
      {"self, later and deleted citations are no rows",
       ClaimsText({u"Ａ。", u"（削除）", u"請求項１～４のいずれか", u"請求項１に記載のＡ。"}),
       u"1\r\n├3\r\n└4\r\n"},
      {"every range form", ClaimsText({u"Ａ。", u"Ｂ。", u"請求項１から請求項２のいずれか", u"請求項１、２、３又は４"}),
       u"1\r\n├3\r\n｜└4\r\n└4\r\n2\r\n├3\r\n｜└4\r\n└4\r\n"},
      {"no claims", u"", u"(1)"},
  };
  for (const Case& c : cases) {
    // The whole text is compared, so the line-drawing characters, the fullwidth indents and the
    // CRLF after each row are part of what must stay the same.
    EXPECT_EQ(CheckClaims(c.text).full_tree.ToText(), c.tree) << c.why;
  }
}

}  // namespace
}  // namespace zelkit
