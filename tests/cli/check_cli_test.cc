// zelkit-tree --check, --format json and --reading full, in-process.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "check_output.h"
#include "cli_runner.h"
#include "run_cli.h"
#include "support/test_texts.h"
#include "zelkit/wording.h"
#include "zelkit/zelkit.h"

namespace zelkit::cli {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Claim 4 cites claim 3, a multiple-dependent claim, in the alternative.
const std::string kMultiMulti = ToUtf8(
    u"【請求項１】Ａ。\n【請求項２】請求項１に記載のＡ。\n【請求項３】請求項１又は２に記載のＡ。"
    u"\n【請求項４】請求項１～３のいずれか一項に記載のＡ。");
// A formula tag that the tree counts as a claim: a warning, no error.
const std::string kFormulaTag = ToUtf8(
    u"【請求項１】Ａ。\n【請求項２】式【化１】の化合物。【化２】Ｘ。請求項１に記載のＡ。\n【請求項３】請求項２に記載のＡ。");
// A range the tree cannot read; claim 3 is cited by claim 2, which is later.
const std::string kRangeCutShort =
    ToUtf8(u"【請求項１】Ａ。\n【請求項２】請求項１乃至請求項３のいずれかに記載のＡ。\n【請求項３】Ｂ。");

// The manual page names every code a finding may carry, and no other, in
// its paragraph of codes (roff writes a hyphen as \-).
TEST(CheckCli, TheManualPageNamesEveryFindingCode) {
  std::ifstream file(ZELKIT_TOOL_MAN_PAGE);
  std::stringstream page;
  page << file.rdbuf();
  const std::string text = page.str();
  const std::size_t begin = text.find("The codes of errors are");
  const std::size_t end = text.find(".SH OPTIONS", begin);
  ASSERT_NE(begin, std::string::npos);
  std::vector<std::string> named;
  std::istringstream paragraph(text.substr(begin, end - begin));
  for (std::string line; std::getline(paragraph, line);) {
    if (!line.starts_with(".B ") && !line.starts_with(".BR ")) continue;
    std::string code = line.substr(line.find(' ') + 1);
    code = code.substr(0, code.find(' '));
    for (std::size_t at; (at = code.find("\\-")) != std::string::npos;) code.erase(at, 1);
    named.push_back(code);
  }
  std::vector<std::string> codes(FindingCodes().begin(), FindingCodes().end());
  std::sort(named.begin(), named.end());
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(named, codes);
}

TEST(CheckCli, VerdictThenFindingsInTheCompilerStyleThenTheCounts) {
  const CliResult result = RunTool({"--check"}, kMultiMulti);
  const std::vector<std::string> lines = Lines(result.out);
  ASSERT_EQ(lines.size(), 7u) << result.out;
  EXPECT_EQ(lines[0], "standard input: 拒絶の理由になる記載：第５号 請求項４（マルチマルチクレーム）");
  EXPECT_TRUE(lines[1].starts_with("standard input:請求項4: error: 請求項４はマルチマルチクレームです"))
      << lines[1];
  EXPECT_TRUE(lines[1].ends_with(" [multi-multi]")) << lines[1];
  EXPECT_EQ(lines[2],
            "standard input: 請求項 4（削除 0）、独立 1（請求項 1）、従属 3、マルチクレーム 2、"
            "マルチマルチクレーム 1、それを引用する請求項 0");
  EXPECT_EQ(lines[3], "standard input: 樹形図 8 行（全文の読み 8 行）、組み合わせ 8、引用 6（読めなかった記載 0）、エラー 1、警告 0");
  EXPECT_EQ(lines[4], "standard input: マルチマルチクレーム（1 項）：請求項４");
  EXPECT_EQ(lines[5], "standard input: 言語 日本語、規則 日本");
  EXPECT_EQ(lines[6], "standard input: 日本の数え方：審査請求料の請求項の数 4");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, kExitErrorFindings);
}

// --filed chooses the rules by the filing date: before the multi-multi rule
// its findings are notes, and nothing else is an error here.
TEST(CheckCli, FiledBeforeTheRuleMakesMultiMultiANote) {
  const CliResult before = RunTool({"--check", "--filed", "2021-03-01"}, kMultiMulti);
  const std::vector<std::string> lines = Lines(before.out);
  ASSERT_GE(lines.size(), 2u) << before.out;
  EXPECT_EQ(lines[0], "standard input: 拒絶の理由になる記載は見つかりませんでした（出願日 2021年3月1日：第５号は適用されません）");
  EXPECT_TRUE(lines[1].starts_with("standard input:請求項4: note: ")) << lines[1];
  EXPECT_EQ(before.status, kExitOk);
  EXPECT_EQ(before.err, "");
  const CliResult after = RunTool({"--check", "--filed", "2022-04-01"}, kMultiMulti);
  EXPECT_EQ(Lines(after.out)[0],
            "standard input: 拒絶の理由になる記載：第５号 請求項４（マルチマルチクレーム）（出願日 2022年4月1日：第１号～第５号を適用）");
  EXPECT_EQ(after.status, kExitErrorFindings);
  const nlohmann::json json = nlohmann::json::parse(RunTool({"--format", "json", "--filed", "2021-03-01"}, kMultiMulti).out);
  EXPECT_EQ(json["filed"], "2021-03-01");
  EXPECT_EQ(json["counts"]["notes"], 1);
}

TEST(CheckCli, FiledThatIsNoDayIsAUsageError) {
  for (const char* written : {"2021-02-30", "2021/03/01", "21-03-01", ""}) {
    const CliResult result = RunTool({"--check", "--filed", written}, kMultiMulti);
    EXPECT_EQ(result.status, kExitTrouble) << written;
    EXPECT_EQ(result.out, "") << written;
    EXPECT_NE(result.err.find("--filed: " + FilingDateMessage(written)), std::string::npos) << result.err;
  }
}

TEST(CheckCli, ExitStatusTellsWhetherAFindingIsAnError) {
  struct Case {
    const char* why;
    std::vector<std::string> args;
    std::string input;
    int status;
  };
  const Case cases[] = {
      {"no finding", {"--check"}, ToUtf8(testing::kDriveUnitClaims), kExitOk},
      {"warnings only", {"--check"}, kFormulaTag, kExitOk},
      {"an error", {"--check"}, kMultiMulti, kExitErrorFindings},
      {"the exact reading fails: the checks go on", {"--check"}, kRangeCutShort, kExitErrorFindings},
      {"請求項 but no header: no silent pass", {"--check"}, ToUtf8(u"請求項１　Ａ。\n請求項２　請求項１のＡ。"),
       kExitErrorFindings},
      // Nor in any other language: the words for claim with no claim the reading finds.
      {"claim but no numbered claim", {"--check"}, "The pump of claim 1.\nThe valve of claim 1.", kExitErrorFindings},
      {"权利要求 but no numbered claim", {"--check"}, ToUtf8(u"一种泵。根据权利要求1所述的泵。"), kExitErrorFindings},
      {"제1항 but no numbered claim", {"--check"}, ToUtf8(u"펌프. 1항에 있어서, 밸브."), kExitErrorFindings},
      {"an unread English citation is a warning", {"--check"}, "1. A pump.\n2. The pump of claim (1).", kExitOk},
      {"JSON alone does not judge", {"--format", "json"}, kMultiMulti, kExitOk},
      {"JSON with --check does", {"--check", "--format", "json"}, kMultiMulti, kExitErrorFindings},
      {"nor does the HTML report", {"--format", "html"}, kMultiMulti, kExitOk},
      {"trouble goes before errors", {"--check", "-", "/nonexistent"}, kMultiMulti, kExitTrouble},
      {"--records with the checks is a usage error", {"--check", "--records"}, kMultiMulti, kExitTrouble},
      {"--records with the full reading too", {"--reading", "full", "--records"}, kMultiMulti, kExitTrouble},
      {"an unknown format", {"--format", "xml"}, kMultiMulti, kExitTrouble},
      {"an unknown reading", {"--reading", "both"}, kMultiMulti, kExitTrouble},
      {"--compare takes no filing date", {"--compare", "--filed", "2021-03-01", "-", "-"}, kMultiMulti, kExitTrouble},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunTool(c.args, c.input).status, c.status) << c.why;
  }
  const CliResult range = RunTool({"--check", "--crlf"}, kRangeCutShort);
  EXPECT_NE(range.out.find("standard input:請求項2: warning: 請求項２の「請求項１乃至請求項３」で、樹形図の読みが止まり"),
            std::string::npos)
      << range.out;
  EXPECT_NE(range.out.find("[exact-reading]\r\n"), std::string::npos);
}

TEST(CheckCli, JsonIsOneDocumentPerInputPerLine) {
  const CliResult result = RunTool({"--format", "json", "-", "-"}, kMultiMulti);
  // Standard input is read once; the second "-" finds it empty.
  const std::vector<std::string> lines = Lines(result.out);
  ASSERT_EQ(lines.size(), 2u) << result.out;
  const nlohmann::json first = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(first["claims"][3]["cites"], nlohmann::json({1, 2, 3}));
  EXPECT_EQ(first["findings"][0]["code"], "multi-multi");
  EXPECT_EQ(first["counts"]["multi_multi"], 1);
  EXPECT_EQ(first["tree"][0], "1");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["claims"], nlohmann::json::array());

  const nlohmann::json failed = nlohmann::json::parse(RunTool({"--format", "json"}, kRangeCutShort).out);
  EXPECT_EQ(failed["tree"], nlohmann::json::array());
  EXPECT_EQ(failed["claims"].size(), 3u);
}

TEST(CheckCli, ReadingFullDrawsTheTreeByHeaderNumbers) {
  EXPECT_EQ(RunTool({"--reading", "exact"}, kFormulaTag).out, "1\n└3\n2\n└4\n");
  const CliResult full = RunTool({"--reading", "full"}, kFormulaTag);
  EXPECT_EQ(full.out, "1\n└2\n　└3\n");
  EXPECT_EQ(full.status, kExitOk);
  EXPECT_EQ(full.err, "");
  EXPECT_EQ(RunTool({"--reading", "full"}, kRangeCutShort).out, "1\n└2\n3\n");
  EXPECT_EQ(RunTool({"--reading", "exact"}, ToUtf8(testing::kDriveUnitClaims)).out,
            RunTool({}, ToUtf8(testing::kDriveUnitClaims)).out);

  const CliResult over = RunTool({"--reading", "full", "--max-rows", "2"}, kMultiMulti);
  EXPECT_EQ(over.out, "");
  EXPECT_TRUE(over.err.starts_with("zelkit-tree: standard input: ")) << over.err;
  EXPECT_EQ(over.status, kExitAnalysisFailed);
}

// The table, the graph, the picture and the report: each as the library
// writes it, also where the tree cannot be drawn.
// English, Chinese and Korean claims: the language told from the text or
// named, the office by the language or named, every output from the full
// reading.
TEST(CheckCli, ClaimsInOtherLanguagesWithEachOfficesRules) {
  const std::string english =
      "What is claimed is:\n1. A pump.\n2. The pump of claim 1.\n3. The pump of any one of claims 1-2.\n"
      "4. The pump of claims 2 and 3.\n";
  EXPECT_EQ(RunTool({}, english).out, "1\n├2\n｜├3\n｜｜└4\n｜└4\n└3\n　└4\n");
  EXPECT_EQ(RunTool({"--reading", "full"}, english).out, RunTool({}, english).out);
  const CliResult us = RunTool({"--check"}, english);
  EXPECT_EQ(us.status, kExitErrorFindings);
  EXPECT_NE(us.out.find("standard input:請求項4: error: "), std::string::npos) << us.out;
  EXPECT_NE(us.out.find("37 CFR 1.75(c)"), std::string::npos) << us.out;
  EXPECT_NE(us.out.find("standard input: 言語 英語"), std::string::npos) << us.out;
  const CliResult ep = RunTool({"--check", "--office", "ep"}, english);
  EXPECT_EQ(ep.status, kExitOk) << ep.out;
  EXPECT_NE(ep.out.find("欧州の数え方：請求項 4（15 を超える分 0）"), std::string::npos) << ep.out;

  const nlohmann::json json = nlohmann::json::parse(RunTool({"--format", "json"}, english).out);
  EXPECT_EQ(json["language"], "en");
  EXPECT_EQ(json["office"], "us");
  EXPECT_EQ(json["office_counts"]["claims"], 6);  // claims 3 and 4 each refer to two
  EXPECT_EQ(json["tree"], json["full_tree"]);
  EXPECT_EQ(RunTool({"--format", "tsv"}, english).status, kExitOk);
  EXPECT_NE(RunTool({"--format", "dot"}, english).out.find("c2"), std::string::npos);

  // --lang names the language: read as Japanese, the text has no claim.
  EXPECT_EQ(RunTool({"--lang", "ja"}, english).out, "(1)\n");
  const CliResult records = RunTool({"--records"}, english);
  EXPECT_EQ(records.status, 1);
  EXPECT_NE(records.err.find(std::string(kRecordsJapaneseOnly)), std::string::npos) << records.err;

  const std::string chinese = ToUtf8(u"1. 一种泵。\n2. 根据权利要求1所述的泵。\n");
  EXPECT_EQ(RunTool({}, chinese).out, "1\n└2\n");
  EXPECT_NE(RunTool({"--check"}, chinese).out.find("中国の数え方：請求項 2（10 を超える分 0）"), std::string::npos);
  const std::string korean = ToUtf8(u"【청구항 1】\n펌프.\n【청구항 2】\n제1항에 있어서, 펌프.\n");
  EXPECT_EQ(RunTool({}, korean).out, "1\n└2\n");
  EXPECT_NE(RunTool({"--check"}, korean).out.find("韓国の数え方：請求項の数 2"), std::string::npos);
  EXPECT_EQ(RunTool({"--office", "xx"}, korean).status, kExitTrouble);
}

TEST(CheckCli, TableGraphPictureAndReportFormats) {
  const ClaimsReport report = CheckClaims(DecodeInput(kMultiMulti, InputEncoding::kUtf8).text);
  const struct {
    const char* format;
    std::string expected_start;
  } kFormats[] = {
      {"tsv", ClaimsTable(report, TableFormat::kTsv)},
      {"dot", ClaimsDot(report)},
      {"svg", "<?xml"},
      {"html", ReportHtml(report, "")},
  };
  for (const auto& [format, expected_start] : kFormats) {
    const CliResult result = RunTool({"--format", format}, kMultiMulti);
    EXPECT_EQ(result.status, kExitOk) << format << result.err;
    EXPECT_EQ(result.out.rfind(expected_start, 0), 0u) << format << "\n" << result.out;
  }
  EXPECT_NE(RunTool({"--format", "svg"}, kMultiMulti).out.find("</svg>"), std::string::npos);
}

// Past the picture's limit the layout is refused, as a failed analysis is,
// with the message the window and the page show; the graph is still written.
TEST(CheckCli, PictureOfTooManyClaimsIsRefused) {
  std::string claims;
  for (int n = 1; n <= static_cast<int>(kMaxPictureClaims) + 1; ++n) {
    claims += "【請求項" + std::to_string(n) + "】Ａ。\n";
  }
  const CliResult svg = RunTool({"--format", "svg"}, claims);
  EXPECT_EQ(svg.out, "");
  EXPECT_EQ(svg.err, "zelkit-tree: standard input: " +
                         PictureLimitMessage(CheckClaims(DecodeInput(claims, InputEncoding::kUtf8).text)) +
                         "\n");
  EXPECT_TRUE(svg.err.find("401 項") != std::string::npos) << svg.err;
  EXPECT_EQ(svg.status, kExitAnalysisFailed);
  EXPECT_EQ(RunTool({"--format", "dot"}, claims).status, kExitOk);
}

TEST(CheckCli, HelpNamesTheOptionsAndTheStatuses) {
  const std::string help = RunTool({"--help"}).out;
  for (const char* text : {"--check", "--format FORMAT", "--reading READING",
                           "3 with --check if a finding is an error"}) {
    EXPECT_NE(help.find(text), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace zelkit::cli
