#include "cli_runner.h"
#include "formats/report_json.h"
#include "run_cli.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <istream>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "support/error_of.h"
#include "support/test_texts.h"
#include "zelkit/version.h"
#include "zelkit/zelkit.h"

namespace zelkit::cli {
namespace {

const Text& kFourClaims = testing::kDriveUnitClaims;
const std::string kFourClaimsTree = "1\n├2\n｜└3\n｜　└4\n└3\n　└4\n";

const Text kTwoClaims = u"【請求項１】Ａ。【請求項２】請求項１に記載のＡ。";
const std::string kTwoClaimsTree = "1\n└2\n";
// The same claims in CP932, byte by byte: 【 81 79, 請求項 90 BF 8B 81 8D 80,
// １ 82 50, 】 81 7A, Ａ 82 60, 。 81 42, ２ 82 51, に記載の 82 C9 8B 4C 8D DA 82 CC.
const std::string kTwoClaimsCp932 =
    "\x81\x79\x90\xBF\x8B\x81\x8D\x80\x82\x50\x81\x7A\x82\x60\x81\x42"
    "\x81\x79\x90\xBF\x8B\x81\x8D\x80\x82\x51\x81\x7A"
    "\x90\xBF\x8B\x81\x8D\x80\x82\x50\x82\xC9\x8B\x4C\x8D\xDA\x82\xCC\x82\x60\x81\x42";

// A range whose upper bound the reference pattern cuts off.
const Text kRangeCutShort = u"【請求項１】Ａ。【請求項２】請求項１乃至請求項３のいずれかに記載のＡ。";
const std::string kConversionError = "'' は整数ではありません";

std::string Utf8(const Text& text) { return ToUtf8(text); }

// A byte count as messages write it: 1,234,567.
std::string Grouped(const std::string& digits) {
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

using testing::Utf16Bytes;

// A fresh folder for the files a test reads, removed afterwards.
class CliFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelkit-cli-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::filesystem::path dir_;
};

// Output

TEST(RunCli, WritesTheTreeOneRowPerLine) {
  struct Case {
    const char* why;
    Text input;
    std::string tree;
  };
  const Case cases[] = {
      {"claim 3 names two claims and is shown under both", kFourClaims, kFourClaimsTree},
      {"one claim", u"【請求項１】Ａ。", "1\n"},
      // The analysis gives "(1)" without a line break; here it is still a line.
      {"no claims", u"", "(1)\n"},
  };
  for (const auto& c : cases) {
    const CliResult result = RunTool({}, Utf8(c.input));
    EXPECT_EQ(result.out, c.tree) << c.why;
    EXPECT_EQ(result.err, "") << c.why;
    EXPECT_EQ(result.status, kExitOk) << c.why;
  }
}

TEST(RunCli, CrlfWritesTheAnalysisTextByteForByte) {
  for (const Text& input : {kFourClaims, kTwoClaims, Text(u"【請求項１】Ａ。"), Text()}) {
    EXPECT_EQ(RunTool({"--crlf"}, Utf8(input)).out, ToUtf8(RunAnalysis(input))) << Utf8(input);
  }
  EXPECT_EQ(RunTool({"--crlf"}, Utf8(kTwoClaims)).out, "1\r\n└2\r\n");
}

TEST(RunCli, RecordsAreWrittenOnePerLineAsTheAnalysisHoldsThem) {
  const CliResult result = RunTool({"--records"}, Utf8(kFourClaims));
  EXPECT_EQ(result.out, "(*)\n(1)\n(1),(2)\n(3)\n");
  EXPECT_EQ(result.status, kExitOk);
  EXPECT_EQ(RunTool({"--records", "--crlf"}, Utf8(kTwoClaims)).out, "(*)\r\n(1)\r\n");
  EXPECT_EQ(RunTool({"--records"}, "").out, "");
  EXPECT_EQ(RunTool({"--records"}, Utf8(kRangeCutShort)).status, kExitAnalysisFailed);
}

// --encoding names the decoder's encodings; without it the input is detected.
// Which bytes each encoding reads is the decoder's own table.
TEST(RunCli, EncodingOptionNamesTheEncodingAndDetectionIsTheDefault) {
  struct Case {
    const char* encoding;
    std::vector<std::string> args;
    std::string bytes;
  };
  const Case cases[] = {
      {"UTF-8 detected", {}, Utf8(kTwoClaims)},
      {"CP932 detected", {}, kTwoClaimsCp932},
      {"UTF-16LE detected by its BOM", {}, "\xFF\xFE" + Utf16Bytes(kTwoClaims, false)},
      {"CP932 named", {"--encoding", "cp932"}, kTwoClaimsCp932},
      {"Shift_JIS named, in any case", {"--encoding", "Shift_JIS"}, kTwoClaimsCp932},
      {"UTF-16LE named, no BOM", {"--encoding", "UTF-16LE"}, Utf16Bytes(kTwoClaims, false)},
      {"UTF-16BE named, no BOM", {"--encoding", "utf-16be"}, Utf16Bytes(kTwoClaims, true)},
  };
  for (const auto& c : cases) {
    const CliResult result = RunTool(c.args, c.bytes);
    EXPECT_EQ(result.out, kTwoClaimsTree) << c.encoding;
    EXPECT_EQ(result.status, kExitOk) << c.encoding << ": " << result.err;
  }
}

TEST_F(CliFiles, InvalidBytesNameTheFileAndTheOffset) {
  struct Case {
    std::vector<std::string> options;
    std::string bytes;
    std::string message;  // after "zelkit-tree: FILE: "
  };
  const Case cases[] = {
      {{}, "\xEF\xBB\xBF" "ab\xFF", "UTF-8 として読めないバイトがあります：先頭から 5 バイトの位置（FF）"},
      {{}, kTwoClaimsCp932 + "\xFF",
       "UTF-8 としても CP932 としても読めないバイトがあります：UTF-8 では先頭から 0 バイトの位置（81 79 90 BF）、"
       "CP932 では先頭から 48 バイトの位置（FF）"},
      {{"--encoding", "utf-8"}, kTwoClaimsCp932, "UTF-8 として読めないバイトがあります：先頭から 0 バイトの位置（81 79 90 BF）"},
  };
  for (const auto& c : cases) {
    const std::string path = Write("claims.txt", c.bytes);
    std::vector<std::string> args = c.options;
    args.push_back(path);
    const CliResult result = RunTool(args);
    EXPECT_EQ(result.err, "zelkit-tree: " + path + ": " + c.message + "\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, kExitTrouble);
  }
}

// A tree of several output blocks, from a file read at its size and from a
// stream: byte for byte the analysis's text, with LF and with CR LF.
TEST_F(CliFiles, LargeTreesAreWrittenAsTheAnalysisDrawsThem) {
  // Claim c names claims 1 to c − 1.
  Text claims = u"【請求項１】Ａ。";
  for (int c = 2; c <= 15; ++c) {
    const std::string last = std::to_string(c - 1);
    claims += u"【請求項】請求項１～" + Text(last.begin(), last.end()) + u"に記載のＡ。";
  }
  const std::string crlf_tree = ToUtf8(RunAnalysis(claims));
  ASSERT_GT(crlf_tree.size(), std::size_t{300'000});  // 2^14 rows
  std::string lf_tree;
  for (const char c : crlf_tree) {
    if (c != '\r') lf_tree += c;
  }
  const std::string path = Write("claims.txt", Utf8(claims));
  EXPECT_EQ(RunTool({path}).out, lf_tree);
  EXPECT_EQ(RunTool({"--crlf", path}).out, crlf_tree);
  EXPECT_EQ(RunTool({}, Utf8(claims)).out, lf_tree);
}

// Several files

TEST_F(CliFiles, SeveralFilesAreHeadedAndAFailureLeavesTheOthers) {
  const std::string four = Write("four.txt", Utf8(kFourClaims));
  const std::string range = Write("range.txt", Utf8(kRangeCutShort));
  const std::string missing = (dir_ / "missing.txt").string();
  const std::string two = Write("two.txt", kTwoClaimsCp932);

  // The exact reading, which fails on range.txt.
  const CliResult result = RunTool({"--reading", "exact", four, range, missing, "-", two}, Utf8(kTwoClaims));
  EXPECT_EQ(result.out, "==> " + four + " <==\n" + kFourClaimsTree +
                            "\n==> standard input <==\n" + kTwoClaimsTree +
                            "\n==> " + two + " <==\n" + kTwoClaimsTree);
  EXPECT_EQ(result.err, "zelkit-tree: " + range + ": " + kConversionError + "\n" +
                            "zelkit-tree: " + missing + ": No such file or directory\n");
  EXPECT_EQ(result.status, kExitTrouble);  // the worst of 1 and 2

  EXPECT_EQ(RunTool({"--reading", "exact", range, four}).status, kExitAnalysisFailed);
  EXPECT_EQ(RunTool({four}).out, kFourClaimsTree);  // one file: no header
}

// Each output of several inputs says whose it is, also where one of them
// fails: a JSON line carries its input, a table or a picture's graph is
// headed as the tree is.
TEST_F(CliFiles, EveryOutputOfSeveralInputsSaysWhoseItIs) {
  const std::string four = Write("four.txt", Utf8(kFourClaims));
  const std::string missing = (dir_ / "missing.txt").string();
  const std::string two = Write("two.txt", Utf8(kTwoClaims));
  const CliResult json = RunTool({"--format", "json", four, missing, two});
  EXPECT_EQ(json.out, ReportJson(CheckClaims(kFourClaims), four) + "\n" +
                          ReportJson(CheckClaims(kTwoClaims), two) + "\n");
  EXPECT_NE(json.out.find("\"input\":\"" + four + "\""), std::string::npos) << json.out;
  EXPECT_EQ(RunTool({"--format", "json", four}).out, ReportJson(CheckClaims(kFourClaims)) + "\n");

  const CliResult tsv = RunTool({"--format", "tsv", four, missing, two});
  EXPECT_EQ(tsv.out, "==> " + four + " <==\n" + ClaimsTable(CheckClaims(kFourClaims), TableFormat::kTsv) +
                         "\n==> " + two + " <==\n" + ClaimsTable(CheckClaims(kTwoClaims), TableFormat::kTsv));
}

// --format html: one document per input, titled with its file; standard
// input has no title.
TEST_F(CliFiles, HtmlReportIsOneDocumentPerInputTitledWithItsFile) {
  const std::string four = Write("four.txt", Utf8(kFourClaims));
  const CliResult result = RunTool({"--format", "html", four, "-"}, Utf8(kTwoClaims));
  EXPECT_EQ(result.status, kExitOk) << result.err;
  EXPECT_EQ(result.out, ReportHtml(CheckClaims(kFourClaims), four) + ReportHtml(CheckClaims(kTwoClaims), ""));
}

// Limits

TEST(RunCli, SizeLimitsRefuseLargerTrees) {
  struct Case {
    std::vector<std::string> args;
    AnalysisLimits limits;
  };
  const Case cases[] = {
      {{"--max-rows", "2"}, {.max_rows = 2}},
      {{"--max-chars", "5"}, {.max_chars = 5}},
      {{"--max-rows", "0", "--max-chars", "0"}, {.max_rows = 0, .max_chars = 0}},
  };
  for (const auto& c : cases) {
    const auto error =
        testing::ErrorOf<TreeTooLargeError>([&] { RunAnalysis(kFourClaims, c.limits); });
    ASSERT_TRUE(error) << "the analysis accepted the tree under " << c.args[1];
    const std::string message = error->what();
    const CliResult result = RunTool(c.args, Utf8(kFourClaims));
    EXPECT_EQ(result.err, "zelkit-tree: standard input: " + message + "\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, kExitAnalysisFailed);
  }
  // Counts are decimal: 09 is nine, not a malformed octal number.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--max-rows", "100", "--max-chars", "1000"}, {"--max-rows", "09"}}) {
    EXPECT_EQ(RunTool(args, Utf8(kFourClaims)).out, kFourClaimsTree) << args[1];
  }
}

// Input beyond --max-input-bytes: reading stops there, from a file of that
// size or from a stream without end.

// A stream of "【請求項１】Ａ\n" that never ends.
class EndlessClaims : public std::streambuf {
 public:
  EndlessClaims() : line_("【請求項１】Ａ\n") { Rewind(); }

 protected:
  int_type underflow() override {
    Rewind();
    return traits_type::to_int_type(line_[0]);
  }

 private:
  void Rewind() { setg(line_.data(), line_.data(), line_.data() + line_.size()); }
  std::string line_;
};

// A stream that runs out of memory when read.
class MemoryHungry : public std::streambuf {
 protected:
  int_type underflow() override { throw std::bad_alloc(); }
};

TEST(RunCli, EndlessInputEndsAtTheInputLimit) {
  EndlessClaims endless;
  std::istream in(&endless);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCli({"--max-input-bytes", "100000"}, in, out, err), kExitAnalysisFailed);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(),
            "zelkit-tree: standard input: 入力が大きすぎます：上限の 100,000 バイトを超えます。"
            "請求の範囲だけを入力するか、--max-input-bytes で上限を上げてください\n");
}

TEST_F(CliFiles, InputLimitCountsTheBytesOfTheFile) {
  const std::string bytes = Utf8(kTwoClaims);
  const std::string path = Write("two.txt", bytes);
  const std::string size = std::to_string(bytes.size());
  // At the limit: read.
  EXPECT_EQ(RunTool({"--max-input-bytes", size, path}).out, kTwoClaimsTree);
  EXPECT_EQ(RunTool({"--max-input-bytes", size}, bytes).out, kTwoClaimsTree);
  // One byte over: refused, a file before it is read, naming its size.
  const std::string under = std::to_string(bytes.size() - 1);
  const CliResult file = RunTool({"--max-input-bytes", under, path});
  EXPECT_EQ(file.err, "zelkit-tree: " + path + ": 入力が大きすぎます：" + Grouped(size) +
                          " バイトあります（上限 " + Grouped(under) + " バイト）。"
                          "請求の範囲だけを入力するか、--max-input-bytes で上限を上げてください\n");
  EXPECT_EQ(file.status, kExitAnalysisFailed);
  EXPECT_EQ(RunTool({"--max-input-bytes", under}, bytes).status, kExitAnalysisFailed);
  EXPECT_EQ(RunTool({"--max-input-bytes", "0"}, "").out, "(1)\n");
}

TEST(RunCli, RunningOutOfMemoryIsReportedInWords) {
  MemoryHungry hungry;
  std::istream in(&hungry);
  in.exceptions(std::ios::badbit);  // so that the read passes the error on
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCli({}, in, out, err), kExitTrouble);
  EXPECT_EQ(err.str(), "zelkit-tree: standard input: メモリが不足しています\n");
}

// Exit status and messages

TEST(RunCli, ExitStatusTellsSuccessAnalysisFailureAndTrouble) {
  struct Case {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string err;
  };
  const auto usage = [](const std::string& message) {
    return "zelkit-tree: " + message + "\nRun with --help for more information.\n";
  };
  const Case cases[] = {
      {{}, Utf8(kFourClaims), kExitOk, ""},
      {{"-"}, Utf8(kFourClaims), kExitOk, ""},
      // A range the exact reading cannot read: the full reading's tree, and
      // why on standard error; the exact reading alone still fails.
      {{}, Utf8(kRangeCutShort), kExitOk,
       "zelkit-tree: standard input: 請求項２の「請求項１乃至請求項３」を行ごとの読みでは読めないため、"
       "全文の読みの樹形図を表示しています。\n"},
      {{"--reading", "exact"}, Utf8(kRangeCutShort), kExitAnalysisFailed,
       "zelkit-tree: standard input: " + kConversionError + "\n"},
      {{}, "\xFF", kExitTrouble,
       "zelkit-tree: standard input: UTF-8 としても CP932 としても読めないバイトがあります：UTF-8 では先頭から 0 バイトの位置"
       "（FF）、CP932 では先頭から 0 バイトの位置（FF）\n"},
      {{"/nonexistent/claims.txt"}, "", kExitTrouble,
       "zelkit-tree: /nonexistent/claims.txt: No such file or directory\n"},
      {{"/"}, "", kExitTrouble, "zelkit-tree: /: Is a directory\n"},
      // A name cannot split the line it stands in, nor steer the terminal.
      {{"/nonexistent/a\nb\x1B[2J.txt"}, "", kExitTrouble,
       "zelkit-tree: /nonexistent/a\\nb\\x1B[2J.txt: No such file or directory\n"},
      // Usage
      {{"--bogus"}, "", kExitTrouble, usage("The following argument was not expected: --bogus")},
      {{"--encoding", "latin-1"}, "", kExitTrouble,
       usage("--encoding: latin-1 not in {detect,utf-8,utf-16le,utf-16be,cp932,shift_jis}")},
      {{"--encoding"}, "", kExitTrouble,
       usage("--encoding: 1 required NAME:{detect,utf-8,utf-16le,utf-16be,cp932,shift_jis} "
             "missing")},
      {{"--max-rows", "-1"}, "", kExitTrouble,
       usage("--max-rows: '-1' is not a count from 0 to 18446744073709551615")},
      {{"--max-chars", "1e6"}, "", kExitTrouble,
       usage("--max-chars: '1e6' is not a count from 0 to 18446744073709551615")},
      {{"--max-rows", "18446744073709551616"}, "", kExitTrouble,
       usage("--max-rows: '18446744073709551616' is not a count from 0 to "
             "18446744073709551615")},
  };
  for (const auto& c : cases) {
    const CliResult result = RunTool(c.args, c.input);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_EQ(result.err, c.err);
    if (c.status != kExitOk) {
      EXPECT_EQ(result.out, "") << result.err;
    }
  }
}

TEST(RunCli, HelpAndVersionGoToStandardOutput) {
  const CliResult help = RunTool({"--help"});
  EXPECT_EQ(help.status, kExitOk);
  EXPECT_EQ(help.err, "");
  for (const char* text : {"Usage: zelkit-tree [OPTIONS] [FILE...]", "--encoding NAME",
                           "--max-rows N", "--max-chars N", "--crlf", "--records", "--version",
                           "Exit status"}) {
    EXPECT_NE(help.out.find(text), std::string::npos) << text;
  }

  const CliResult version = RunTool({"--version"});
  EXPECT_EQ(version.out, "zelkit-tree " ZELKIT_VERSION "\n");
  EXPECT_EQ(version.status, kExitOk);
}

// The tree, and --help and --version as well (> /dev/full).
TEST(RunCli, OutputThatCannotBeWrittenIsTrouble) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--help"}, {"--version"}}) {
    std::istringstream in(Utf8(kTwoClaims));
    std::ostream broken(nullptr);
    std::ostringstream err;
    EXPECT_EQ(RunCli(args, in, broken, err), kExitTrouble) << args.size();
    EXPECT_EQ(err.str(), "zelkit-tree: cannot write to standard output\n");
  }
}

}  // namespace
}  // namespace zelkit::cli
