// Two claims sections compared: the differences of a claim's text, which
// claim each became, the citations followed through the amendment, and the
// comparison written out.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "compare/text_diff.h"
#include "formats/comparison_text.h"
#include "formats/report_json.h"
#include "support/diff_text.h"
#include "support/test_texts.h"
#include "zelkit/compare.h"

namespace zelkit {
namespace {

Text ClaimsText(const std::vector<Text>& bodies) { return testing::ClaimsOfBodies(bodies, u"", u"\n"); }

// The edits as "=kept", "-deleted", "+inserted".
std::vector<std::string> Pieces(const std::vector<TextEdit>& edits) {
  std::vector<std::string> pieces;
  for (const TextEdit& edit : edits) {
    const char mark = edit.kind == TextEdit::Kind::kKept ? '=' : edit.kind == TextEdit::Kind::kDeleted ? '-' : '+';
    pieces.push_back(mark + ToUtf8(edit.text));
  }
  return pieces;
}

TEST(DiffText, GivesTheEditsThatTurnOneTextIntoTheOther) {
  const struct {
    Text before, after;
    std::vector<std::string> pieces;
  } kCases[] = {
      {u"装置", u"装置", {"=装置"}},
      {u"", u"装置", {"+装置"}},
      {u"請求項１又は２に記載の", u"請求項１に記載の", {"=請求項１", "-又は２", "=に記載の"}},
      {u"前記センサを備える", u"前記トルクセンサを備える", {"=前記", "+トルク", "=センサを備える"}},
      // A deletion beside an insertion reads deletion first.
      {u"ＡとＢ", u"ＡとＣ", {"=Ａと", "-Ｂ", "+Ｃ"}},
      // A short kept piece between two changes is folded into them.
      {u"を備える駆動装置", u"を備え、前記減速機である、駆動装置",
       {"=を備え", "-る", "+、前記減速機である、", "=駆動装置"}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Pieces(DiffText(c.before, c.after)), c.pieces) << ToUtf8(c.before) << " → " << ToUtf8(c.after);
  }
}

// Past the bound the middle is one deletion and one insertion, and the
// edits still give both texts back.
TEST(DiffText, ARewriteBeyondTheBoundIsOneDeletionAndOneInsertion) {
  Text before, after;
  for (int i = 0; i < 300; ++i) {
    before += static_cast<char16_t>(u'ぁ' + i % 80);
    after += static_cast<char16_t>(u'ア' + i % 80);
  }
  before = u"共通" + before + u"終わり";
  after = u"共通" + after + u"終わり";
  const std::vector<TextEdit> edits = DiffText(before, after, 10);
  EXPECT_EQ(edits.size(), 4u);
  Text rebuilt_before, rebuilt_after;
  for (const TextEdit& edit : edits) {
    if (edit.kind != TextEdit::Kind::kInserted) rebuilt_before += edit.text;
    if (edit.kind != TextEdit::Kind::kDeleted) rebuilt_after += edit.text;
  }
  EXPECT_EQ(rebuilt_before, before);
  EXPECT_EQ(rebuilt_after, after);
}

// "before→after change" per row.
std::vector<std::string> Rows(const ClaimsComparison& comparison) {
  std::vector<std::string> rows;
  for (const ClaimCorrespondence& row : comparison.rows) {
    rows.push_back(std::to_string(row.before) + "→" + std::to_string(row.after) + " " +
                   std::string(AmendmentChangeName(row.change)));
  }
  return rows;
}

// "code@claim" for the comparison's own findings.
std::vector<std::string> Codes(const std::vector<Finding>& findings) {
  std::vector<std::string> codes;
  for (const Finding& f : findings) codes.push_back(f.code + "@" + std::to_string(f.claim));
  return codes;
}

const std::vector<Text> kDrive = {
    u"モータと、前記モータの出力軸に連結された減速機と、を備える駆動装置。",
    u"前記減速機は遊星歯車機構である、請求項１に記載の駆動装置。",
    u"前記モータはブラシレスモータである、請求項１又は２に記載の駆動装置。",
    u"前記減速機の出力トルクを検出するトルクセンサを備える、請求項３に記載の駆動装置。",
    u"請求項１～４のいずれか一項に記載の駆動装置を備える電動車両。",
};

// Which claim each became: by text, whatever the numbers, through the
// amendments practitioners make.
TEST(CompareClaims, MatchesClaimsByTheirText) {
  const struct {
    const char* name;
    std::vector<Text> after;
    std::vector<std::string> rows;
  } kCases[] = {
      {"nothing changed", kDrive, {"1→1 unchanged", "2→2 unchanged", "3→3 unchanged", "4→4 unchanged", "5→5 unchanged"}},
      {"claim 1's lines broken at other places",
       {u"モータと、\n　前記モータの出力軸に連結された減速機と、\nを備える駆動装置。", kDrive[1], kDrive[2], kDrive[3], kDrive[4]},
       {"1→1 unchanged", "2→2 unchanged", "3→3 unchanged", "4→4 unchanged", "5→5 unchanged"}},
      {"claim 2 deleted, the rest renumbered and their citations followed",
       {kDrive[0], u"前記モータはブラシレスモータである、請求項１に記載の駆動装置。",
        u"前記減速機の出力トルクを検出するトルクセンサを備える、請求項２に記載の駆動装置。",
        u"請求項１～３のいずれか一項に記載の駆動装置を備える電動車両。"},
       {"1→1 unchanged", "2→0 deleted", "3→2 changed", "4→3 renumbered", "5→4 changed"}},
      {"claim 2 written （削除）",
       {kDrive[0], u"（削除）", kDrive[2], kDrive[3], kDrive[4]},
       {"1→1 unchanged", "2→2 deleted", "3→3 unchanged", "4→4 unchanged", "5→5 unchanged"}},
      {"claim 2 merged into claim 1",
       {u"モータと、前記モータの出力軸に連結された減速機と、を備え、前記減速機は遊星歯車機構である、駆動装置。",
        u"前記モータはブラシレスモータである、請求項１に記載の駆動装置。",
        u"前記減速機の出力トルクを検出するトルクセンサを備える、請求項２に記載の駆動装置。",
        u"請求項１～３のいずれか一項に記載の駆動装置を備える電動車両。"},
       {"1→1 merged", "2→1 merged", "3→2 changed", "4→3 renumbered", "5→4 changed"}},
      {"claim 4 split in two, the new one added",
       {kDrive[0], kDrive[1], kDrive[2], u"前記減速機の出力トルクを検出するセンサを備える、請求項３に記載の駆動装置。",
        kDrive[4], u"前記センサはトルクセンサである、請求項４に記載の駆動装置。"},
       {"1→1 unchanged", "2→2 unchanged", "3→3 unchanged", "4→4 changed", "5→5 unchanged", "0→6 added"}},
      {"a claim rewritten beyond likeness is deleted and another added",
       {kDrive[0], kDrive[1], kDrive[2], u"制御装置がインバータを介して電流を制御する、請求項１に記載の駆動装置。", kDrive[4]},
       {"1→1 unchanged", "2→2 unchanged", "3→3 unchanged", "4→0 deleted", "0→4 added", "5→5 unchanged"}},
  };
  for (const auto& c : kCases) {
    const ClaimsComparison comparison = CompareClaims(ClaimsText(kDrive), ClaimsText(c.after));
    EXPECT_EQ(Rows(comparison), c.rows) << c.name;
  }
}

// Long sections are checked side by side, each on its thread: each side's
// report is the one its text gives alone, and the match is as for short
// sections (claim 2 deleted, the rest renumbered with their citations
// left as they were).
TEST(CompareClaims, ChecksLongSectionsSideBySide) {
  std::vector<Text> before = {kDrive[0]};
  for (std::int64_t i = 2; i <= 2'000; ++i) {
    before.push_back(u"前記モータは第" + FullwidthNumber(i) + u"の巻線を有する、請求項１に記載の駆動装置。");
  }
  std::vector<Text> after = before;
  after.erase(after.begin() + 1);
  const Text before_text = ClaimsText(before), after_text = ClaimsText(after);
  ASSERT_GT(before_text.size(), 64u * 1024);
  const ClaimsComparison comparison = CompareClaims(before_text, after_text);
  CheckRequest alone;
  alone.draw_trees = false;
  EXPECT_EQ(ReportJson(comparison.before), ReportJson(CheckClaims(before_text, alone)));
  EXPECT_EQ(ReportJson(comparison.after), ReportJson(CheckClaims(after_text, alone)));
  const std::vector<std::string> rows = Rows(comparison);
  ASSERT_EQ(rows.size(), 2'000u);
  EXPECT_EQ(rows[0], "1→1 unchanged");
  EXPECT_EQ(rows[1], "2→0 deleted");
  for (std::size_t i = 2; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i], std::to_string(i + 1) + "→" + std::to_string(i) + " renumbered");
  }
  EXPECT_TRUE(comparison.findings.empty());
}

// Where many claims are alike, the most alike are taken first, then the
// same number, then text order: each changed claim stays with its own
// number, though an old claim before it is free (claim 2, deleted and its
// number left out), and a new claim 401 takes that one where it is as
// alike as the rest. Claims of one pattern are all equally alike; claims
// that differ in a few characters each are alike in as many degrees.
TEST(CompareClaims, KeepsEachChangedClaimWithItsNumberAmongAlikeClaims) {
  using ClaimBody = Text (*)(std::int64_t, const Text&);
  const ClaimBody pattern = [](std::int64_t k, const Text& mark) {
    return u"前記部材" + mark + u"を備える、請求項" + FullwidthNumber(k - 1) + u"に記載の装置。";
  };
  const ClaimBody degrees = [](std::int64_t k, const Text& mark) {
    const Text kinds = u"甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥";
    return u"前記部材は" + kinds.substr(0, static_cast<std::size_t>(k % 23)) + mark + u"を備える、請求項" +
           FullwidthNumber(k - 1) + u"に記載の装置。";
  };
  const auto numbered = [](std::int64_t k, const Text& body) {
    return u"【請求項" + FullwidthNumber(k) + u"】" + body + u"\n";
  };
  const struct {
    ClaimBody claim;
    std::vector<std::string> others;  // the rows but claim 1's and the changed claims'
  } kCases[] = {
      {pattern, {"2→401 changed"}},
      {degrees, {"2→0 deleted", "0→401 added"}},
  };
  for (const auto& c : kCases) {
    Text before = numbered(1, kDrive[0]), after = numbered(1, kDrive[0]);
    for (std::int64_t k = 2; k <= 400; ++k) {
      before += numbered(k, c.claim(k, u"Ａ"));
      if (k != 2) after += numbered(k, c.claim(k, u"Ｂ"));
    }
    after += numbered(401, c.claim(401, u"Ｂ"));
    std::vector<std::string> others;
    for (const std::string& row : Rows(CompareClaims(before, after))) {
      const auto arrow = row.find("→");
      const std::string from = row.substr(0, arrow);
      if (row == "1→1 unchanged" || row == from + "→" + from + " changed") continue;
      others.push_back(row);
    }
    EXPECT_EQ(others, c.others);
  }
}

// The citations followed through the match: a number left at a claim's old
// place is an error that names the claim it should be; a citation that was
// followed is not.
TEST(CompareClaims, FindsCitationsLeftAtAClaimsOldNumber) {
  const Text after = ClaimsText(
      {kDrive[0], u"前記モータはブラシレスモータである、請求項１に記載の駆動装置。",
       u"前記減速機の出力トルクを検出するトルクセンサを備える、請求項３に記載の駆動装置。",
       u"請求項１～３のいずれか一項に記載の駆動装置を備える電動車両。"});
  const ClaimsComparison comparison = CompareClaims(ClaimsText(kDrive), after);
  ASSERT_EQ(Codes(comparison.findings), std::vector<std::string>{"stale-citation@3"});
  const Finding& stale = comparison.findings[0];
  EXPECT_EQ(ToUtf8(stale.message), "請求項３の「請求項３」は補正前の番号です。補正後の請求項２を引用するはずではありませんか");
  EXPECT_EQ(after.substr(stale.phrase_begin, stale.phrase_end - stale.phrase_begin), u"請求項３");
  EXPECT_TRUE(HasErrorAfterAmendment(comparison));
}

TEST(CompareClaims, FindsACitationOfARemovedClaimAndAChangedForm) {
  const std::vector<Text> before = {u"Ａを備える装置。", u"Ｂを備える、請求項１に記載の装置。",
                                    u"Ｃを備える、請求項１に記載の装置。",
                                    u"Ｄを備える、請求項２又は３に記載の装置。"};
  const Text other = u"制御部がインバータを介してモータ電流を制御する、請求項１に記載の装置。";
  const struct {
    const char* name;
    std::vector<Text> after;
    std::vector<std::string> codes;
  } kCases[] = {
      {"claim 2 removed, 3 moved to 2, and claim 4 left as it was",
       {before[0], before[2], before[3]}, {"stale-citation@3"}},
      {"claim 2 removed, 3 moved to 2, and claim 4 followed them",
       {before[0], before[2], u"Ｄを備える、請求項２に記載の装置。"}, {}},
      {"claim 2 replaced by another claim that claim 4 now cites unawares",
       {before[0], other, before[2], before[3]}, {"cites-removed-claim@4"}},
      {"claim 4's citation turned cumulative",
       {before[0], before[1], before[2], u"Ｄを備える、請求項２及び３に記載の装置。"}, {"citation-form-changed@4"}},
  };
  for (const auto& c : kCases) {
    const ClaimsComparison comparison = CompareClaims(ClaimsText(before), ClaimsText(c.after));
    EXPECT_EQ(Codes(comparison.findings), c.codes) << c.name;
  }
}

// A multi-multi claim made by a merge is new; the checks' findings that the
// old claims had already are not.
TEST(CompareClaims, MarksTheChecksFindingsThatAreNew) {
  const std::vector<Text> before = {
      u"ＡとＢとを備える装置。", u"Ｂを備える、請求項１に記載の装置。",
      u"前記Ｂを冷却する液冷ジャケットを備える、請求項１又は２に記載の装置。",
      u"前記Ｂに取り付けられた冷却ファンを備える、請求項２に記載の装置。",
      u"Ｅを備える、請求項１又は４に記載の装置。",
      u"Ｆを備える、請求項３に記載の装置。",
      u"Ｇを備える、請求項１又は６に記載の装置。"};
  const std::vector<Text> after = {
      before[0], before[1],
      u"前記Ｂを冷却する液冷ジャケットと、前記Ｂに取り付けられた冷却ファンとを備える、請求項１又は２に記載の装置。",
      u"Ｅを備える、請求項１又は３に記載の装置。",
      u"Ｆを備える、請求項３に記載の装置。",
      u"Ｇを備える、請求項１又は５に記載の装置。"};
  const ClaimsComparison comparison = CompareClaims(ClaimsText(before), ClaimsText(after));
  EXPECT_EQ(Rows(comparison),
            (std::vector<std::string>{"1→1 unchanged", "2→2 unchanged", "3→3 merged", "4→3 merged",
                                      "5→4 renumbered", "6→5 renumbered", "7→6 renumbered"}));
  std::vector<std::string> fresh, old;
  for (std::size_t i = 0; i < comparison.after.findings.size(); ++i) {
    const Finding& f = comparison.after.findings[i];
    (comparison.after_finding_is_new[i] ? fresh : old).push_back(f.code + "@" + std::to_string(f.claim));
  }
  EXPECT_EQ(fresh, std::vector<std::string>{"multi-multi@4"});
  EXPECT_EQ(old, std::vector<std::string>{"multi-multi@6"});
}

std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(ZELKIT_COMPARE_DATA) + "/" + name, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// A published application and the patent granted on it, EP 1 000 000 A1 and
// B1 (sources in data/README.md): claim 1 narrowed to the frame with stop
// members of claims 4 and 5 and given reference signs, every claim under its
// own number. The B1 wraps its lines where the A1 runs on, which changes no
// claim, and its "any of the foregoing" and "claims" on two lines cites as the A1's does. Under
// the European office, which allows claims that cite a multiple dependent
// claim, there is nothing to find.
TEST(CompareClaims, FollowsAPublishedApplicationToTheGrant) {
  const Text a1 = DecodeInput(ReadFixture("ep1000000a1_claims.txt"), InputEncoding::kUtf8).text;
  const Text b1 = DecodeInput(ReadFixture("ep1000000b1_claims.txt"), InputEncoding::kUtf8).text;
  const ClaimsComparison comparison = CompareClaims(a1, b1, {}, std::nullopt, PatentOffice::kEp);
  EXPECT_EQ(Rows(comparison),
            (std::vector<std::string>{"1→1 changed", "2→2 unchanged", "3→3 unchanged", "4→4 unchanged",
                                      "5→5 unchanged", "6→6 unchanged", "7→7 unchanged", "8→8 unchanged",
                                      "9→9 unchanged", "10→10 unchanged", "11→11 unchanged"}));
  for (const ClaimCorrespondence& row : comparison.rows) {
    EXPECT_EQ(row.cites_after, row.cites_before) << "claim " << row.before;
  }
  EXPECT_EQ(comparison.rows.at(9).cites_after, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  const std::string edited = EditedText(comparison.rows.at(0).edits);
  EXPECT_NE(edited.find("further comprises ［−means］［＋a frame (26) with stop members (27), which is adapted to "
                        "engage on a mould container part (4)］ for moving"),
            std::string::npos)
      << edited;
  EXPECT_EQ(edited.find('\n'), std::string::npos) << edited;
  EXPECT_TRUE(comparison.findings.empty());
  EXPECT_TRUE(comparison.after.findings.empty());
  EXPECT_EQ(comparison.after.counts.independent_claims, std::vector<int>{1});
}

// An application whose claims the grant renumbered, US 2021/0122273 A1 and
// US 11,554,698 B2 (sources in data/README.md). The grant took the airflow
// deflection device (A1 claims 4 and 11) and the branch of the flow path
// (claims 6 and 13) into each of the two independent claims, added four
// claims and renumbered the rest. The same feature under either independent
// claim reads alike, and the grant's new second deflection device reads like
// the first: each old claim went into the claim of its own family. The
// restricting device that cited claim 6 or 13 now cites the claim the branch
// went into, which is a renumbering, not a stale citation.
TEST(CompareClaims, FollowsRenumberedAndMergedClaimsToTheGrant) {
  const Text a1 = DecodeInput(ReadFixture("us20210122273a1_claims.txt"), InputEncoding::kUtf8).text;
  const Text b2 = DecodeInput(ReadFixture("us11554698b2_claims.txt"), InputEncoding::kUtf8).text;
  const ClaimsComparison comparison = CompareClaims(a1, b2, {}, ClaimLanguage::kEnglish, PatentOffice::kUs);
  EXPECT_EQ(Rows(comparison),
            (std::vector<std::string>{"1→1 merged", "4→1 merged", "6→1 merged", "2→2 unchanged", "3→3 changed",
                                      "5→4 renumbered", "7→5 renumbered", "8→6 merged", "11→6 merged",
                                      "13→6 merged", "9→7 renumbered", "10→8 renumbered", "12→9 renumbered",
                                      "14→10 renumbered", "0→11 added", "0→12 added", "0→13 added",
                                      "0→14 added"}));
  const auto row_of = [&comparison](int before) {
    return *std::find_if(comparison.rows.begin(), comparison.rows.end(),
                         [before](const ClaimCorrespondence& row) { return row.before == before; });
  };
  EXPECT_EQ(row_of(7).cites_before, std::vector<int>{6});
  EXPECT_EQ(row_of(7).cites_after, std::vector<int>{1});
  EXPECT_EQ(row_of(14).cites_before, std::vector<int>{13});
  EXPECT_EQ(row_of(14).cites_after, std::vector<int>{6});
  EXPECT_EQ(row_of(9).cites_after, std::vector<int>{6});
  EXPECT_EQ(Codes(comparison.findings), std::vector<std::string>{});
  // The one claim changed on its own is the grant's misprint of "damper".
  const std::string edited = EditedText(row_of(3).edits);
  EXPECT_NE(edited.find("wherein the ［−d］［＋c］amper device is positioned in the closed state"), std::string::npos)
      << edited;
  EXPECT_EQ(comparison.after.counts.independent_claims, (std::vector<int>{1, 6}));
}

TEST(CompareClaims, WritesItsTableCountsTextAndJson) {
  const Text after = ClaimsText(
      {kDrive[0], u"前記モータはブラシレスモータである、請求項１に記載の駆動装置。",
       u"前記減速機の出力トルクを検出するトルクセンサを備える、請求項３に記載の駆動装置。",
       u"請求項１～３のいずれか一項に記載の駆動装置を備える電動車両。"});
  const ClaimsComparison comparison = CompareClaims(ClaimsText(kDrive), after);
  EXPECT_EQ(ComparisonTable(comparison, TableFormat::kCsv),
            "補正前,補正後,変更,補正前の引用,補正後の引用\n"
            "1,1,変更なし,,\n"
            "2,,削除,1,\n"
            "3,2,変更,\"1,2\",1\n"
            "4,3,番号変更,3,3\n"
            "5,4,変更,\"1,2,3,4\",\"1,2,3\"\n");
  EXPECT_EQ(ComparisonCountsLines(comparison).back(), "請求項の数（削除を除く）：5 → 4（1 減）");
  const std::string text = ComparisonText(comparison);
  EXPECT_NE(text.find("請求項２ → （なし）：削除\n"), std::string::npos) << text;
  EXPECT_NE(text.find("　前記モータはブラシレスモータである、請求項１［−又は２］に記載の駆動装置。\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("請求項3: error: 請求項３の「請求項３」は補正前の番号です。"), std::string::npos) << text;

  const auto json = nlohmann::json::parse(ComparisonJson(comparison));
  ASSERT_EQ(json["rows"].size(), 5u);
  EXPECT_EQ(json["rows"][1]["after"], nullptr);
  EXPECT_EQ(json["rows"][2]["change"], "changed");
  EXPECT_EQ(json["rows"][2]["edits"][1], nlohmann::json::array({"-", "又は２"}));
  EXPECT_EQ(json["findings"][0]["code"], "stale-citation");
  EXPECT_EQ(json["after"]["counts"]["claims"], 4);
  EXPECT_FALSE(json["after"].contains("tree"));
}

}  // namespace
}  // namespace zelkit
