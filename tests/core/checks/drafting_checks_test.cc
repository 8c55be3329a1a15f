// The drafting checks through CheckClaims: antecedents of 前記X, each claim
// on its own line under one numbered header, citations by number, and
// dependent claims of another category; then claims written as published
// claims are written, which must give none of them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_texts.h"
#include "zelkit/wording.h"
#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

Text ClaimsText(const std::vector<Text>& bodies) { return testing::ClaimsOfBodies(bodies, u"\r\n"); }

// "code@claim「phrase」" for every finding of the code, in order.
std::vector<std::string> Found(const Text& text, const std::string& code) {
  const ClaimsReport report = CheckClaims(text);
  std::vector<std::string> found;
  for (const Finding& finding : report.findings) {
    if (finding.code != code) continue;
    found.push_back(code + "@" + std::to_string(finding.claim) + "「" +
                    ToUtf8(std::u16string_view(text).substr(finding.phrase_begin, finding.phrase_end - finding.phrase_begin)) +
                    "」");
  }
  return found;
}

struct Case {
  const char* why;
  std::vector<Text> claims;
  std::vector<std::string> found;
};

void ExpectFindings(const std::string& code, const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(Found(ClaimsText(c.claims), code), c.found) << c.why;
}

TEST(Antecedent, ReferencesWithoutTheirTermBeforeThem) {
  ExpectFindings("antecedent", {
      // Where the term must be: earlier in the claim or in a claim it cites.
      {"never introduced", {u"前記モータを備える装置。"}, {"antecedent@1「前記モータ」"}},
      {"only later in the claim", {u"前記モータを制御する制御部と、モータと、を備える装置。"},
       {"antecedent@1「前記モータ」"}},
      {"only in a later claim", {u"前記センサを備える装置。", u"センサを備える、請求項１に記載の装置。"},
       {"antecedent@1「前記センサ」"}},
      {"an independent claim sees no other claim", {u"モータを備える装置。", u"前記モータを備えるシステム。"},
       {"antecedent@2「前記モータ」"}},
      // A reference introduces nothing: each one is flagged, in the claim and those citing it.
      {"in the claim and in the claim citing it",
       {u"前記ファンと、前記ファンを回すモータと、を備える装置。", u"前記ファンは軸流ファンである、請求項１に記載の装置。"},
       {"antecedent@1「前記ファン」", "antecedent@1「前記ファン」", "antecedent@2「前記ファン」"}},
      {"each reference word", {u"該モータと、上記ヒータと、当該ポンプと、を備える装置。"},
       {"antecedent@1「該モータ」", "antecedent@1「上記ヒータ」", "antecedent@1「当該ポンプ」"}},
      // X is the whole term, and a compound names its last element.
      {"制御部材 is no 制御部", {u"制御部材と、前記制御部と、を備える装置。"}, {"antecedent@1「前記制御部」"}},
      {"X部 after only X", {u"ヒータと、前記ヒータ部と、を備える装置。"}, {"antecedent@1「前記ヒータ部」"}},
      {"ヒータ after only ヒータ部", {u"ヒータ部と、前記ヒータの温度を検出するセンサと、を備える装置。"},
       {"antecedent@1「前記ヒータ」"}},
      {"温度センサ after only センサ", {u"センサと、前記温度センサを保持する筐体と、を備える装置。"},
       {"antecedent@1「前記温度センサ」"}},
      {"X and Y needs both", {u"モータと、前記モータ及びセンサを収容する筐体と、を備える装置。"},
       {"antecedent@1「前記モータ及びセンサ」"}},
      {"blanks between the word and X", {u"前記　\r\nモータを備える装置。"}, {"antecedent@1「前記　\r\nモータ」"}},
      // Branches: in the alternative every branch, cumulatively any one.
      // A position word needs its stem written before: the フランジ of
      // 前記フランジ下側; and a stem alone is no position word.
      {"a position word whose stem is not written",
       {u"筐体を備え、前記フランジ下側に溝があり、前記ロッド一端が固定される装置。"},
       {"antecedent@1「前記フランジ下側」", "antecedent@1「前記ロッド一端」"}},
      {"the position word alone", {u"筐体を備え、前記下側に溝がある装置。"}, {"antecedent@1「前記下側」"}},
      {"X部 is no position word", {u"フランジと、前記フランジ部と、を備える装置。"}, {"antecedent@1「前記フランジ部」"}},
      {"a branch without it",
       {u"モータを備える装置。", u"ファンを備える、請求項１に記載の装置。", u"前記ファンは軸流ファンである、請求項１又は２に記載の装置。"},
       {"antecedent@3「前記ファン」"}},
  });
  // The finding names the branch that lacks the term, and what to do.
  const ClaimsReport report = CheckClaims(ClaimsText(
      {u"モータを備える装置。", u"ファンを備える、請求項１に記載の装置。", u"前記ファンは軸流ファンである、請求項１又は２に記載の装置。"}));
  ASSERT_EQ(report.findings.size(), 1u);
  const Finding& finding = report.findings[0];
  EXPECT_EQ(finding.severity, Severity::kWarning);
  EXPECT_EQ(ToUtf8(finding.message),
            "請求項３の「前記ファン」が指す「ファン」は、択一的に引用する請求項のうち請求項１（とそれが引用する請求項）"
            "に記載されていません。請求項１を引用する場合に指すものがなく、発明が不明確になります（特許法第３６条第６項第２号）。"
            "「ファン」を請求項１に記載するか、引用する請求項を見直してください。");
}

TEST(Antecedent, TermsWrittenBeforeInAnyForm) {
  ExpectFindings("antecedent", {
      {"in the preamble", {u"モータを備える装置であって、前記モータはブラシレスモータである装置。"}, {}},
      {"the cited claim's subject", {u"モータを備える駆動装置。", u"前記駆動装置は車両に搭載される、請求項１に記載の駆動装置。"}, {}},
      {"through the chain",
       {u"モータを備える装置。", u"ファンを備える、請求項１に記載の装置。", u"前記モータは前記ファンを回す、請求項２に記載の装置。"}, {}},
      {"every alternative branch has it",
       {u"モータを備える装置。", u"ファンを備える、請求項１に記載の装置。", u"前記モータは直流モータである、請求項１又は２に記載の装置。"}, {}},
      {"cumulatively, one is enough",
       {u"電池。", u"充電器。", u"請求項１に記載の電池と、請求項２に記載の充電器と、を備え、前記充電器は前記電池を充電するシステム。"}, {}},
      {"inside a longer phrase", {u"回転軸を有するモータと、前記回転軸に固定されたファンと、を備える装置。"}, {}},
      {"after 前記X の", {u"モータと、前記モータの出力軸に固定されたファンと、を備え、前記出力軸は中空である装置。"}, {}},
      {"after quantifiers",
       {u"複数の電極と、少なくとも一つのセンサと、一対の支持板と、各ノズルと、を備え、前記各電極、前記複数の電極、"
        u"前記少なくとも一つのセンサ、前記一対の支持板、前記のノズルが筐体内にある装置。"}, {}},
      {"abbreviated coordination", {u"第１及び第２の電極と、前記第１の電極と前記第２電極とを接続する配線と、を備える装置。"}, {}},
      {"前記 for both", {u"第１及び第２の電極と、前記第１及び第２の電極を覆う絶縁膜と、を備える装置。"}, {}},
      {"X and Y both there", {u"モータと、センサと、前記モータ及びセンサを収容する筐体と、を備える装置。"}, {}},
      {"a definition and a parenthesis",
       {u"制御部（以下「コントローラ」という。）と、記憶部（メモリ）と、を備え、前記コントローラは前記メモリを読む装置。"}, {}},
      {"下記 introduces", {u"下記一般式（１）で表される化合物。", u"上記一般式（１）中、Ｒ１がメチル基である、請求項１に記載の化合物。"}, {}},
      {"a term longer than any tail looked up",
       {u"ポリオキシエチレンポリオキシプロピレングリコールモノブチルエーテルと、水と、を含み、"
        u"前記ポリオキシエチレンポリオキシプロピレングリコールモノブチルエーテルの含有量が１質量％以下である組成物。"}, {}},
      {"a reference numeral behind the term", {u"モータ10と、前記モータに接続されたポンプ20と、を備える装置。"}, {}},
      {"place words behind the term", {u"筐体と、基板上に設けられたセンサと、を備え、前記筐体内に前記基板が配置され、前記基板上に端子がある装置。"}, {}},
      // A position word behind the term: a side, an end, a face of it.
      {"sides", {u"フランジを有する筐体であって、前記フランジ下側、前記フランジ上側、前記フランジ内側及び前記フランジ外側に溝がある筐体。"}, {}},
      {"ends and rims", {u"ロッドと、フランジと、を備え、前記ロッド一端、前記ロッド他端、前記ロッド先端、前記ロッド基端、前記フランジ外周及び前記フランジ周縁が固定される装置。"}, {}},
      {"faces", {u"基板と、ケースと、を備え、前記基板上面、前記基板下面、前記基板表面、前記基板裏面及び前記ケース側面に膜がある装置。"}, {}},
      {"a face or part of a side or an end", {u"ローラと、シャフトと、を備え、前記ローラ外周面、前記シャフト先端部及び前記シャフト一端側が支持される装置。"}, {}},
      {"upstream, distal, centre", {u"流路と、カテーテルと、基板と、を備え、前記流路上流側、前記流路下流、前記カテーテル遠位端及び前記基板中央に弁がある装置。"}, {}},
      {"in a cited claim", {u"フランジを有する筐体。", u"前記フランジ下側にパッキンを備える、請求項１に記載の筐体。"}, {}},
      {"the whole term written before", {u"フランジ下側を有する筐体であって、前記フランジ下側に溝がある筐体。"}, {}},
      {"width of letters and digits", {u"CPUと、第1の電極と、を備え、前記ＣＰＵは前記第１の電極に接続される装置。"}, {}},
      {"a dropped modifier", {u"複数のガスバーナーノズルと、前記複数のバーナーノズルを支持する支持体と、を備える燃焼装置。"}, {}},
      {"a spelling variant", {u"バーナと、前記バーナーに燃料を送るポンプと、を備える装置。"}, {}},
      // Not reference words, or not read.
      {"該当 and 事前記録", {u"条件に該当する場合に、事前記録された値を用いる方法。"}, {}},
      {"a verb after 前記", {u"温度を検出し、前記検出した温度を表示する方法。"}, {}},
      {"前記請求項 is another check's", {u"Ａ。", u"前記請求項に記載の装置。"}, {}},
  });
  // After the claims, in a description, nothing is read.
  EXPECT_TRUE(Found(u"【請求項１】\r\nモータ。\r\n【発明の詳細な説明】\r\n前記ファンは…。", "antecedent").empty());
}

TEST(ClaimLine, EachClaimOnItsOwnLineUnderOneNumber) {
  const struct {
    const char* why;
    Text text;
    std::vector<std::string> found;
  } cases[] = {
      {"two headers on one line", u"【請求項１】Ａ。【請求項２】請求項１に記載のＡ。", {"claim-line@2「【請求項２】」"}},
      {"a header without a number", u"【請求項１】\r\nＡ。\r\n【請求項】\r\nＢ。\r\n", {"claim-line@0「【請求項】」"}},
      {"two numbers in one header", u"【請求項１】\r\nＡ。\r\n【請求項２、３】\r\nＢ。\r\n", {"claim-line@0「【請求項２、３】」"}},
      {"a body without a header", u"【請求項１】\r\nＡを備える装置。\r\nＢを備える装置。\r\n", {"claim-line@1「Ｂを備える装置。」"}},
      {"header and body on one line", u"【請求項１】　Ａ。\r\n【請求項２】　請求項１に記載のＡ。\r\n", {}},
      {"a formula after the claim",
       u"【請求項１】\r\n下記一般式（１）で表される化合物。\r\n【化１】\r\n（式中、Ｒは水素原子を表す。）\r\n", {}},
      {"a line break inside the claim", u"【請求項１】\r\nＡと、\r\nＢと、\r\nを備える装置。\r\n", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Found(c.text, "claim-line"), c.found) << c.why;
  const ClaimsReport report = CheckClaims(u"【請求項１】Ａ。【請求項２】Ｂ。");
  EXPECT_EQ(report.findings.back().severity, Severity::kError);
  EXPECT_NE(ToUtf8(report.findings.back().message).find("第２４条の３第１号"), std::string::npos);
}

TEST(CitationByNumber, ClaimsCitedByAWordInsteadOfTheirNumber) {
  ExpectFindings("citation-by-number", {
      {"前記請求項", {u"Ａ。", u"前記請求項に記載の装置。"}, {"citation-by-number@2「前記請求項」"}},
      {"上記請求項", {u"Ａ。", u"上記請求項に記載の装置。"}, {"citation-by-number@2「上記請求項」"}},
      {"先の請求項", {u"Ａ。", u"先の請求項に記載の装置。"}, {"citation-by-number@2「先の請求項」"}},
      {"前項記載の", {u"Ａ。", u"前項記載の装置。"}, {"citation-by-number@2「前項記載」"}},
      {"with its number", {u"Ａ。", u"前記請求項１に記載の装置。"}, {}},
      {"事前項目 is no word for a claim", {u"事前項目を記憶する装置。"}, {}},
  });
  const ClaimsReport report = CheckClaims(ClaimsText({u"Ａ。", u"前項記載の装置。"}));
  ASSERT_EQ(report.findings.size(), 1u);
  EXPECT_EQ(report.findings[0].severity, Severity::kError);
  EXPECT_NE(ToUtf8(report.findings[0].message).find("第２４条の３第３号"), std::string::npos);
}

TEST(CategoryChange, DependentClaimsNamingAnotherKindOfThing) {
  ExpectFindings("category-change", {
      {"装置 to 方法", {u"光源を備える測定装置。", u"請求項１に記載の装置を用いた測定方法。"},
       {"category-change@2「測定方法」"}},
      {"電池 to 電池パック", {u"電池。", u"請求項１に記載の電池を複数備える電池パック。"}, {"category-change@2「電池パック」"}},
      {"the same subject", {u"駆動装置。", u"請求項１に記載の駆動装置。"}, {}},
      {"a shorter subject", {u"リチウムイオン二次電池用正極。", u"請求項１に記載の正極。"}, {}},
      {"the same category word", {u"駆動装置。", u"請求項１に記載の駆動装置を備える制御装置。"}, {}},
      {"one cited claim of the same kind", {u"装置。", u"方法。", u"請求項１又は２に記載の方法。"}, {}},
      // The claim's sentence names its subject; a definition after it does not.
      {"a definition after the claim's sentence",
       {u"核酸分子。", u"（ａ）を更に有する、請求項１に記載の核酸分子。（ａ）配列番号１のヌクレオチド配列。"}, {}},
      {"a formula's definition in brackets", {u"化合物。", u"請求項１に記載の化合物の塩。（式中、Ｒは水素原子を表す。）"},
       {"category-change@2「塩」"}},
  });
  const ClaimsReport report = CheckClaims(ClaimsText({u"光源を備える測定装置。", u"請求項１に記載の装置を用いた測定方法。"}));
  EXPECT_EQ(report.findings.at(0).severity, Severity::kNote);
  EXPECT_TRUE(report.claims.at(1).category_change);
  EXPECT_EQ(report.claims.at(1).kind, ClaimKind::kDependent);
  EXPECT_EQ(ClaimsTableCells(report).rows.at(1).at(1), "引用形式の独立");
}

// Claims written as published claims are written: none of these findings,
// though the notes of category changes are right where they are.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(ZELKIT_DRAFTING_DATA) + "/" + name, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

TEST(DraftingChecks, PublishedClaimsGiveNoWarningsOrErrors) {
  for (const char* name : {"published_burner.txt", "published_battery.txt", "published_compound.txt",
                           "published_control.txt", "published_hinge.txt", "published_software.txt"}) {
    const std::string bytes = ReadFixture(name);
    ASSERT_FALSE(bytes.empty()) << name;
    const ClaimsReport report = CheckClaims(DecodeInput(bytes, InputEncoding::kUtf8).text);
    for (const Finding& finding : report.findings) {
      EXPECT_EQ(finding.severity, Severity::kNote) << name << ": " << ToUtf8(finding.message);
    }
  }
}

// Claims sections of real publications, their sources in real/README.md:
// each gives just the findings listed, none a warning or an error. The notes
// are dependent claims of another category (a vector citing its nucleic acid,
// a particle citing its vector), which the publication counts as
// independent claims in citing form too.
TEST(DraftingChecks, RealPublishedClaimsGiveOnlyTheirKnownFindings) {
  const struct {
    const char* file;
    std::size_t claims;
    std::vector<std::string> found;  // "code@claim"
  } kCases[] = {
      {"real/jp2024524707a_claims.txt", 16,
       {"category-change@10", "category-change@13", "category-change@15", "category-change@16"}},
  };
  for (const auto& c : kCases) {
    const std::string bytes = ReadFixture(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    const ClaimsReport report = CheckClaims(DecodeInput(bytes, InputEncoding::kUtf8).text);
    EXPECT_EQ(report.claims.size(), c.claims) << c.file;
    std::vector<std::string> found;
    for (const Finding& finding : report.findings) found.push_back(finding.code + "@" + std::to_string(finding.claim));
    EXPECT_EQ(found, c.found) << c.file;
  }
}

// Slips of the kinds examiners raise, planted in claims written as above.
// Two are not found, by design: 前記検出された温度 (a verb after 前記 is not
// read) and 前記センサ after 温度センサ and 湿度センサ (either compound names a
// センサ).
TEST(DraftingChecks, PlantedSlipsAreFound) {
  const Text text = DecodeInput(ReadFixture("planted_faults.txt"), InputEncoding::kUtf8).text;
  EXPECT_EQ(Found(text, "antecedent"),
            (std::vector<std::string>{
                "antecedent@1「上記予混合燃料ガス」", "antecedent@1「前記制御部」", "antecedent@2「前記出力軸」",
                "antecedent@4「前記温度センサ」", "antecedent@5「前記センサ」", "antecedent@5「前記モータ」",
                "antecedent@6「前記バルブ」", "antecedent@7「前記ヒータ」",
                "antecedent@8「前記第１の電極及び第３の電極」", "antecedent@8「該ノズル孔」",
                "antecedent@9「前記ケーシング」", "antecedent@10「前記筐体」", "antecedent@10「前記筐体」"}));
}

}  // namespace
}  // namespace zelkit
