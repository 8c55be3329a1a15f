// The tree zelkit-tree writes with no option, over the table of citation
// forms that every front end is held to (data/shown_trees.json): the tree,
// the line on standard error and the exit status of each.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli_runner.h"
#include "run_cli.h"

namespace zelkit::cli {
namespace {

nlohmann::json ShownTreeCases() {
  std::ifstream file(std::filesystem::path(ZELKIT_CLI_DATA) / "shown_trees.json");
  return nlohmann::json::parse(file);
}

TEST(ShownTree, EachFormGivesItsTreeItsLineAndItsStatus) {
  const nlohmann::json cases = ShownTreeCases();
  ASSERT_GT(cases.size(), 10u);
  for (const nlohmann::json& c : cases) {
    SCOPED_TRACE(c["name"].get<std::string>());
    const std::string text = c["text"];
    const CliResult shown = RunTool({}, text);
    EXPECT_EQ(shown.out, c["tree"].get<std::string>());
    const std::string notice = c["notice"];
    EXPECT_EQ(shown.err, notice.empty() ? "" : "zelkit-tree: standard input: " + notice + "\n");
    EXPECT_EQ(shown.status, c["status"].get<int>());
    // Where the readings agree the tree is the exact reading's, byte for
    // byte; where they do not, the full reading's.
    const CliResult other = RunTool({"--reading", notice.empty() ? "exact" : "full"}, text);
    EXPECT_EQ(other.out, shown.out);
  }
}

// Where no reading can draw a tree the tool fails as before: the full
// tree's error for a text the exact reading cannot read, the exact
// reading's where that one reads the text.
TEST(ShownTree, NoTreeWhereNoReadingCanDrawOne) {
  const std::string range = "【請求項１】Ａ。\n【請求項２】請求項１のＡ。\n【請求項３】請求項１乃至請求項２のいずれかに記載のＡ。\n";
  const CliResult over = RunTool({"--max-rows", "2"}, range);
  EXPECT_EQ(over.status, kExitAnalysisFailed);
  EXPECT_EQ(over.out, "");
  EXPECT_TRUE(over.err.starts_with("zelkit-tree: standard input: ")) << over.err;
  EXPECT_EQ(over.err.find("整数ではありません"), std::string::npos) << over.err;
  EXPECT_EQ(RunTool({"--max-rows", "2"}, "【請求項１】Ａ。\n【請求項２】請求項１のＡ。\n【請求項３】請求項２のＡ。\n").err,
            RunTool({"--reading", "exact", "--max-rows", "2"}, "【請求項１】Ａ。\n【請求項２】請求項１のＡ。\n【請求項３】請求項２のＡ。\n").err);
}

}  // namespace
}  // namespace zelkit::cli
