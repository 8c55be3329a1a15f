// The antecedents of English claims through CheckClaims: "the X" and
// "said X" with no X before them, in the claim or the claims it cites;
// then real granted claims sections, whose findings are listed one by one.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "zelkit/wording.h"
#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

// "1. …\n2. …\n" from the claims' bodies.
Text EnglishClaims(const std::vector<std::string>& bodies) {
  std::string text;
  for (std::size_t i = 0; i < bodies.size(); ++i) text += std::to_string(i + 1) + ". " + bodies[i] + "\n";
  return DecodeInput(text, InputEncoding::kUtf8).text;
}

// "claim「phrase」" for every antecedent finding, in order.
std::vector<std::string> Found(const Text& text) {
  const ClaimsReport report = CheckClaims(text);
  std::vector<std::string> found;
  for (const Finding& finding : report.findings) {
    if (finding.code != "antecedent") continue;
    found.push_back(std::to_string(finding.claim) + "「" +
                    ToUtf8(std::u16string_view(text).substr(finding.phrase_begin, finding.phrase_end - finding.phrase_begin)) +
                    "」");
  }
  return found;
}

struct Case {
  const char* why;
  std::vector<std::string> claims;
  std::vector<std::string> found;
};

void ExpectFindings(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(Found(EnglishClaims(c.claims)), c.found) << c.why;
}

TEST(EnglishAntecedent, ReferencesWithoutTheirTermBeforeThem) {
  ExpectFindings({
      // Where the term must be: earlier in the claim or in a claim it cites.
      {"never introduced", {"A pump comprising a housing, wherein the rotor is inside."}, {"1「the rotor」"}},
      {"said, as the", {"A pump comprising a housing and said rotor."}, {"1「said rotor」"}},
      {"only later in the claim", {"A pump wherein the rotor is steel, the pump comprising a rotor."}, {"1「the rotor」"}},
      {"only in a later claim", {"A pump wherein the rotor is steel.", "The pump of claim 1, comprising a rotor."},
       {"1「the rotor」"}},
      {"an independent claim sees no other claim", {"A pump comprising a rotor.", "A motor, wherein the rotor is round."},
       {"2「the rotor」"}},
      {"each reference, in the claim and in the claim citing it",
       {"A pump wherein the rotor and the rotor shaft are steel.", "The pump of claim 1, wherein the rotor is steel."},
       {"1「the rotor」", "1「the rotor shaft」", "2「the rotor」"}},
      // The modifiers in front of the head must match; so must a whole term's last word.
      {"the second lever after a first lever", {"A tool comprising a first lever, wherein the second lever is bent."},
       {"1「the second lever」"}},
      {"the blade holder after a blade", {"A tool comprising a blade, wherein the blade holder is steel."},
       {"1「the blade holder」"}},
      {"singular after only another word", {"A tool comprising a blade; and the handle."}, {"1「the handle」"}},
      // Branches: in the alternative every branch, cumulatively any one.
      {"a branch without it",
       {"A pump comprising a housing.", "The pump of claim 1, comprising a rotor.",
        "The pump of claim 1 or 2, wherein the rotor is steel."},
       {"3「the rotor」"}},
      {"any preceding claim: every one",
       {"A pump comprising a housing.", "The pump of claim 1, comprising a rotor.",
        "The pump of any one of the preceding claims, wherein the rotor is steel."},
       {"3「the rotor」"}},
      {"no branch has it", {"A pump.", "The pump of claim 1, comprising a housing.", "The pump of claim 1 or 2, wherein the rotor is steel."},
       {"3「the rotor」"}},
  });
  // The finding names the branch that lacks the term, and what to do.
  const ClaimsReport report = CheckClaims(EnglishClaims(
      {"A pump comprising a housing.", "The pump of claim 1, comprising a rotor.",
       "The pump of claim 1 or 2, wherein the rotor is steel."}));
  ASSERT_EQ(report.findings.size(), 1u);
  EXPECT_EQ(report.findings[0].severity, Severity::kWarning);
  EXPECT_EQ(ToUtf8(report.findings[0].message),
            "請求項３の「the rotor」が指す「rotor」は、択一的に引用する請求項のうち請求項１（とそれが引用する請求項）で"
            "導入されていません。請求項１を引用する場合に指すものがなく（先行詞の欠如）、クレームが不明確になります。"
            "請求項１で「a rotor」のように導入するか、引用する請求項を見直してください。");
  // Without citations: introduce it, with the article the word takes.
  const ClaimsReport single = CheckClaims(EnglishClaims({"A pump wherein the impeller is steel."}));
  ASSERT_EQ(single.findings.size(), 1u);
  EXPECT_EQ(ToUtf8(single.findings[0].message),
            "請求項１の「the impeller」が指す「impeller」は、この請求項のそれより前に導入されていません。"
            "指すものがなく（先行詞の欠如）、クレームが不明確になります。前に導入した語と同じ語で書くか、"
            "初めて記載する語であれば「an impeller」と書いてください。");
}

TEST(EnglishAntecedent, TermsIntroducedBeforeInAnyForm) {
  ExpectFindings({
      {"a and an", {"A pump comprising a rotor and an impeller, wherein the rotor drives the impeller."}, {}},
      {"the cited claim's subject", {"A cutting tool comprising a base.", "The cutting tool of claim 1, wherein the base is flat."}, {}},
      {"through the chain",
       {"A pump comprising a housing.", "The pump of claim 1, comprising a rotor.", "The pump of claim 2, wherein the rotor is steel."}, {}},
      {"every alternative branch has it",
       {"A pump comprising a rotor.", "The pump of claim 1, comprising a housing.", "The pump of claim 1 or 2, wherein the rotor is steel."}, {}},
      {"cumulatively, one is enough",
       {"A battery.", "A charger.", "A system comprising the battery of claim 1 and the charger of claim 2, wherein the charger charges the battery."}, {}},
      // Plurals and counts.
      {"the Xs after a plurality of Xs", {"A tool comprising a plurality of blades, wherein the blades are steel."}, {}},
      {"the Xs after one or more Xs", {"A tool comprising one or more blades, wherein the blades are steel."}, {}},
      {"the Xs after at least one X", {"A tool comprising at least one blade, wherein the blades are steel."}, {}},
      {"the Xs after two Xs", {"A tool comprising two blades, wherein the blades are steel."}, {}},
      {"the Xs after bare Xs", {"A tool made of blades, wherein the blades are steel."}, {}},
      {"the at least one X", {"A tool comprising at least one blade, wherein the at least one blade is steel."}, {}},
      {"the one or more X", {"A device comprising one or more processors, wherein the one or more processors run."}, {}},
      {"the plurality of X", {"A heat sink comprising a plurality of pins, wherein the plurality of pins are round."}, {}},
      {"the X after a plurality of Xs", {"A tool comprising a plurality of blades, wherein each of the blades is steel."}, {}},
      {"-es and -ies plurals", {"A kit comprising a box and a battery, wherein the boxes hold the batteries."}, {}},
      {"a pair of Xs", {"A tool comprising a pair of arms, wherein the arms are steel."}, {}},
      // Shorter and reworded references.
      {"a term read without its modifier", {"A tool comprising a blade holder, wherein the holder is steel."}, {}},
      {"the head of a longer term", {"A tool comprising a support arm, wherein the support arm holds down a sheet."}, {}},
      {"a participle in front", {"A tool comprising a shaft that rotates, wherein the rotating shaft is steel."}, {}},
      {"a step names its act", {"A method comprising selecting a channel and sending a packet, wherein said selection is made first."}, {}},
      {"a doubled consonant", {"A method for transferring data over a channel, wherein the transfer is fast."}, {}},
      {"a term in a parenthesis", {"A device comprising a central processing unit (CPU), wherein the CPU is fast."}, {}},
      {"a possessive", {"A device comprising a controller, wherein the controller's memory is fast."}, {}},
      {"line breaks and case", {"A device comprising:\na Base Plate;\nwherein the base\nplate is flat."}, {}},
      // What needs no basis.
      {"the claim's own words",
       {"A method comprising the steps of cutting a sheet, wherein the same is done as known in the art.",
        "The method according to any one of the preceding claims, wherein the method is fast.",
        "The method of claim 1, wherein the sheet is one of the group consisting of paper and cloth."}, {}},
      {"the user, the patient and the present invention",
       {"A device of the present invention operated by the user on the patient."}, {}},
      {"parts and properties any named thing has",
       {"A tool comprising a rod, wherein the end of the rod, the outer surface of the rod, the axial direction, the length "
        "thereof and the temperature of the rod are fixed."}, {}},
      {"the first and second Xs", {"A tool comprising a first arm and a second arm, wherein the first and second arms are steel."}, {}},
      {"the other X", {"A tool comprising two arms, one of which is bent and the other is straight."}, {}},
      {"respective and corresponding", {"A tool comprising arms and pins, wherein the respective arms hold the corresponding pins."}, {}},
      {"after the claims, nothing is read", {"A tool comprising a blade.\nAbstract\nThe handle is steel."}, {}},
      {"a verb no list holds ends the term", {"A tool comprising a lever, wherein the lever pivots about a pin."}, {}},
      {"an act done to a named thing",
       {"A compound of formula (I) for use in the treatment of cancer.",
        "Use of a compound according to claim 1 for the manufacture of a medicament, the blowing of air and the removal of water."}, {}},
      {"a superlative picks one", {"A method comprising ranking intents and selecting the highest ranked intent."}, {}},
      {"a superlative picks a part", {"A device comprising a film, wherein the outermost layer of the film is hard."}, {}},
      {"the i-th one", {"A device comprising first electrodes and second electrodes, the i-th first electrode "
                        "connected to the i-th second electrode."}, {}},
      {"a sequence and the balance",
       {"An antibody comprising a heavy chain comprising the amino acid sequence of SEQ ID NO: 1.",
        "A steel sheet comprising, in mass%, C: 0.05 to 0.20%, and the balance being Fe and inevitable impurities."}, {}},
      {"a property of a named thing", {"A method comprising heating a sample above the melting point of the sample."}, {}},
      {"a count of what came before", {"A bit comprising cutters, one cutter of the plurality positioned on a blade."}, {}},
      {"a property whichever way it faces", {"A bit comprising a face, wherein the formation-facing surface is flat."}, {}},
      {"a verb's object read into the term", {"A method comprising a user action, wherein the user action inputs text.",
                                              "The method of claim 1, wherein the text is typed."}, {}},
      {"a claim citing a later claim is not read", {"A pump.", "The pump of claim 3, wherein the rotor is steel.", "A rotor."}, {}},
      {"a branch that is only a number", {"A pump comprising a rotor.", "", "The pump of claim 1 or 2, wherein the rotor is steel."}, {}},
  });
}

// The Japanese check and this one stay apart: English words in a Japanese
// text are not read as English references, and a Japanese reference word
// in an English text is not read at all.
TEST(EnglishAntecedent, ReadsEnglishTextsOnly) {
  const Text japanese = DecodeInput("【請求項１】\nモータを備え、the rotor を持つ装置。\n", InputEncoding::kUtf8).text;
  EXPECT_TRUE(Found(japanese).empty());
}

std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(ZELKIT_DRAFTING_DATA) + "/" + name, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Real granted claims sections, their sources and each finding judged by
// hand in real/README.md (and the US application beside the other
// languages' sections): each gives exactly the findings listed.
TEST(EnglishAntecedent, RealClaimsGiveOnlyTheirKnownFindings) {
  const struct {
    const char* file;
    std::size_t claims;
    std::vector<std::string> found;
  } kCases[] = {
      // Granted.
      {"real/us10123456b2_claims.txt", 21, {"15「the pluralityof parallel plates」"}},
      {"real/us6460631b2_claims.txt", 83,
       {"70「the blade structure」", "70「the plurality of blade structures」", "71「the blade structure」",
        "71「the plurality of blade structures」"}},
      {"real/us6095661a_claims.txt", 52,
       {"18「the battery cell varies」", "18「the battery cell decreases」", "23「the DC voltage source varies」",
        "23「the DC voltage source decreases」", "31「the light output color spectrum」"}},
      {"real/us8645300b1_claims.txt", 17, {}},
      {"../../compare/data/us11554698b2_claims.txt", 14, {"3「the camper device」"}},
      {"../../compare/data/ep1000000b1_claims.txt", 11, {}},
      {"real/ep1173986_claims.txt", 21, {"18「the radio link control」", "18「the radio link control」"}},
      // Published applications.
      {"../../compare/data/ep1000000a1_claims.txt", 11, {}},
      {"../../compare/data/us20210122273a1_claims.txt", 14, {}},
      {"../../full/data/us20150151444a1_claims.txt", 20, {}},
      {"real/wo2009085664a2_claims.txt", 20, {"7「the page」"}},
  };
  for (const auto& c : kCases) {
    const std::string bytes = ReadFixture(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    const Text text = DecodeInput(bytes, InputEncoding::kUtf8).text;
    EXPECT_EQ(CheckClaims(text).claims.size(), c.claims) << c.file;
    EXPECT_EQ(Found(text), c.found) << c.file;
  }
}

}  // namespace
}  // namespace zelkit
