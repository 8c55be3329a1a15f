// zelkit-tree --compare OLD NEW, in-process: its formats, its exit status,
// and a side that cannot be read.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "check_output.h"
#include "cli_runner.h"
#include "run_cli.h"

namespace zelkit::cli {
namespace {

const std::string kBefore =
    "【請求項１】Ａを備える装置。\n【請求項２】Ｂを備える、請求項１に記載の装置。\n"
    "【請求項３】Ｃを備える、請求項２に記載の装置。\n";
// Claim 2 deleted; claim 3, now 2, still cites the claim that was deleted.
const std::string kAfter = "【請求項１】Ａを備える装置。\n【請求項２】Ｃを備える、請求項２に記載の装置。\n";

// The claims before the amendment in a file, those after it on standard input.
class CompareCli : public ::testing::Test {
 protected:
  // A folder of its own: ctest runs the tests of this fixture at once, in
  // processes of their own, and a file name they shared was written and
  // removed under each other.
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelkit-compare-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    before_ = dir_ / "before.txt";
    std::ofstream(before_) << kBefore;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  CliResult Compare(std::vector<std::string> options, const std::string& after = kAfter) const {
    options.insert(options.begin(), {"--compare", before_.string(), "-"});
    return RunTool(options, after);
  }

  std::filesystem::path dir_;
  std::filesystem::path before_;
};

TEST_F(CompareCli, WritesTheComparisonInEachFormat) {
  const CliResult text = Compare({});
  EXPECT_NE(text.out.find("請求項３ → 請求項２：番号変更\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("請求項2: error: 請求項２の「請求項２」は、補正で削除した補正前の請求項２を引用したままです。"),
            std::string::npos)
      << text.out;
  EXPECT_EQ(text.status, kExitErrorFindings);

  EXPECT_EQ(Compare({"--format", "tsv"}).out,
            "補正前\t補正後\t変更\t補正前の引用\t補正後の引用\n1\t1\t変更なし\t\t\n2\t\t削除\t1\t\n3\t2\t番号変更\t2\t2\n");
  const auto json = nlohmann::json::parse(Compare({"--format", "json"}).out);
  EXPECT_EQ(json["rows"].size(), 3u);
  EXPECT_EQ(json["findings"][0]["code"], "cites-removed-claim");
  EXPECT_EQ(Compare({"--format", "csv", "--crlf"}).out.substr(0, 10), "補正前,");
  // Nothing wrong after the amendment: 0.
  EXPECT_EQ(Compare({}, "【請求項１】Ａを備える装置。\n【請求項２】Ｃを備える、請求項１に記載の装置。\n").status, kExitOk);
}

// --lang and --office hold for both texts: a claim citing a multiple
// dependent claim in the alternative is an error of the US rules, the
// European office's practice.
TEST_F(CompareCli, ChecksBothTextsUnderTheOfficeNamed) {
  std::ofstream(before_) << "1. A pump.\n2. The pump of claim 1.\n3. The pump of claim 1 or 2.\n";
  const std::string after = "1. A pump.\n2. The pump of claim 1.\n3. The pump of claim 1 or 2.\n"
                            "4. The pump of claim 2 or 3, with a valve.\n";
  const CliResult us = Compare({}, after);
  EXPECT_NE(us.out.find("[multi-multi]"), std::string::npos) << us.out;
  EXPECT_EQ(us.status, kExitErrorFindings);
  const CliResult ep = Compare({"--office", "ep"}, after);
  EXPECT_EQ(ep.out.find("[multi-multi]"), std::string::npos) << ep.out;
  EXPECT_EQ(ep.status, kExitOk);
}

TEST_F(CompareCli, RefusesWhatItCannotDo) {
  const struct {
    std::vector<std::string> args;
    std::string error;
  } kCases[] = {
      {{"--compare", "a.txt"}, "zelkit-tree: --compare takes two files, OLD and NEW\n"},
      {{"--compare", "a.txt", "b.txt", "--format", "svg"}, "zelkit-tree: --compare writes --format tree, json, tsv or csv\n"},
      {{"--compare", "a.txt", "b.txt", "--records"}, "zelkit-tree: --compare cannot be combined with --records or --reading full\n"},
  };
  for (const auto& c : kCases) {
    const CliResult result = RunTool(c.args);
    EXPECT_EQ(result.status, kExitTrouble);
    EXPECT_TRUE(result.err.starts_with(c.error)) << result.err;
  }
  // A side that cannot be read is named as such.
  const CliResult missing = RunTool({"--compare", "no_such_file.txt", "-"}, kAfter);
  EXPECT_EQ(missing.status, kExitTrouble);
  EXPECT_TRUE(missing.err.starts_with("zelkit-tree: no_such_file.txt (OLD): ")) << missing.err;
  EXPECT_EQ(missing.out, "");
  // Two files are read at once: the first side that fails is named, and it
  // alone, as when they are read in turn.
  for (const auto& [old_file, new_file, named] :
       {std::tuple{"no_such_old.txt", "no_such_new.txt", "no_such_old.txt (OLD): "},
        std::tuple{before_.c_str(), "no_such_new.txt", "no_such_new.txt (NEW): "}}) {
    const CliResult failed = RunTool({"--compare", old_file, new_file});
    EXPECT_EQ(failed.status, kExitTrouble);
    EXPECT_TRUE(failed.err.starts_with(std::string("zelkit-tree: ") + named)) << failed.err;
    EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 1) << failed.err;
    EXPECT_EQ(failed.out, "");
  }
}

}  // namespace
}  // namespace zelkit::cli
