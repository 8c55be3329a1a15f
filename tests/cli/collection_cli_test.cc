// zelkit-tree --format jsonl over folders, in-process: one line per
// document in the order of their paths, the same lines as --format json
// gives, whatever the threads; a broken document is a line with its error;
// the summary closes the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "check_output.h"
#include "cli_runner.h"
#include "support/document_bytes.h"
#include "run_cli.h"

namespace zelkit::cli {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

class CollectionCli : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("zelkit-collection-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(root_ / "b");
    const std::filesystem::path documents = ZELKIT_DOCUMENTS_DATA;
    std::filesystem::copy_file(documents / "four_claims_jpo.xml", root_ / "b" / "jpo.xml");
    std::filesystem::copy_file(documents / "four_claims.docx", root_ / "c.docx");
    Write("a.txt", "【請求項１】Ａ。\n【請求項２】請求項１に記載のＡ。\n");
    Write("broken.docx", "【請求項１】Ａ。");  // text, not a Word document
    Write("notes.json", "{}");               // not a document: passed over
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(root_ / name, std::ios::binary) << text;
  }
  std::string Path(const std::string& name) const { return (root_ / name).string(); }

  std::filesystem::path root_;
};

TEST_F(CollectionCli, OneLinePerDocumentInPathOrderAsJsonGivesThem) {
  const CliResult json = RunTool({"--format", "json", Path("a.txt"), Path("b/jpo.xml"), Path("c.docx")});
  ASSERT_EQ(json.status, kExitOk) << json.err;
  const std::vector<std::string> expected = Lines(json.out);
  for (const char* jobs : {"1", "2", "3"}) {
    SCOPED_TRACE(jobs);
    const CliResult run = RunTool({"--format", "jsonl", "--jobs", jobs, root_.string()});
    EXPECT_EQ(run.status, kExitTrouble) << run.err;  // the broken document
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;
    EXPECT_EQ(lines[0], expected[0]);
    EXPECT_EQ(lines[1], expected[1]);
    EXPECT_TRUE(lines[2].starts_with("{\"input\":\"" + Path("broken.docx") + "\",\"error\":\"「")) << lines[2];
    EXPECT_EQ(lines[3], expected[2]);
    EXPECT_EQ(run.err,
              "文書 4（読めたもの 3、読めなかったもの 1）、請求項 10\n所見: なし\n"
              "読めなかった理由: document 1\n");
  }
}

TEST_F(CollectionCli, AFileThatCannotBeReadIsALineAndTheRunGoesOn) {
  const CliResult run = RunTool({"--format", "jsonl", Path("missing.txt"), Path("a.txt")});
  EXPECT_EQ(run.status, kExitTrouble);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("{\"input\":\"" + Path("missing.txt") + "\",\"error\":")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("{")) << lines[1];
  EXPECT_NE(run.err.find("読めなかった理由: file 1"), std::string::npos) << run.err;
}

// A zip archive of publications is one task: each document in it a line,
// named archive:entry, in the order of their names; an entry that expands
// past the limit is a line of its own and the others are read.
// Nothing under a folder is passed over without a word: a link to nothing
// and a loop of links are counted as unreadable with the system's reason; a
// link to a folder is not walked, so a loop of folders ends.
TEST_F(CollectionCli, LinksThatLeadNowhereAreCountedAsUnreadable) {
  std::filesystem::create_symlink(root_ / "gone.txt", root_ / "dangling.txt");
  std::filesystem::create_symlink(root_ / "loop2", root_ / "loop1");
  std::filesystem::create_symlink(root_ / "loop1", root_ / "loop2");
  std::filesystem::create_directory_symlink(root_, root_ / "b" / "up");
  std::filesystem::remove(root_ / "broken.docx");
  const CliResult run = RunTool({"--format", "jsonl", root_.string()});
  EXPECT_EQ(run.status, kExitTrouble);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 6u) << run.out;
  EXPECT_TRUE(lines[3].starts_with("{\"input\":\"" + Path("dangling.txt") + "\",\"error\":\"No such file")) << lines[3];
  EXPECT_TRUE(lines[4].starts_with("{\"input\":\"" + Path("loop1") + "\",\"error\":\"Too many levels")) << lines[4];
  EXPECT_TRUE(lines[5].starts_with("{\"input\":\"" + Path("loop2") + "\",\"error\":")) << lines[5];
  EXPECT_NE(run.err.find("読めなかったもの 3"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("読めなかった理由: file 3"), std::string::npos) << run.err;
}

// The exit status of a collection is that of its worst document as for the
// inputs of one run: one that cannot be read (2) before an error finding (3).
TEST_F(CollectionCli, AnUnreadableDocumentGoesBeforeAnErrorFinding) {
  Write("error.txt", "【請求項１】Ａ。\n【請求項２】請求項３に記載のＡ。\n");
  EXPECT_EQ(RunTool({"--format", "jsonl", "--check", Path("error.txt")}).status, kExitErrorFindings);
  EXPECT_EQ(RunTool({"--format", "jsonl", "--check", Path("error.txt"), Path("missing.txt")}).status, kExitTrouble);
  EXPECT_EQ(RunTool({"--format", "jsonl", "--check", Path("missing.txt"), Path("error.txt")}).status, kExitTrouble);
}

TEST_F(CollectionCli, EachDocumentOfAnArchiveIsALine) {
  std::ifstream jpo(std::filesystem::path(ZELKIT_DOCUMENTS_DATA) / "four_claims_jpo.xml", std::ios::binary);
  const std::string xml((std::istreambuf_iterator<char>(jpo)), std::istreambuf_iterator<char>());
  std::filesystem::create_directories(root_ / "z");
  std::ofstream(root_ / "z" / "year.zip", std::ios::binary) << testing::ZipBytes(
      {testing::DeflatedEntry("2021/b.xml", xml), testing::DeflatedZeros("2021/a.xml", 64u << 20),
       testing::StoredEntry("../../readme.md", "not a document")});
  const CliResult run = RunTool({"--format", "jsonl", (root_ / "z").string()});
  EXPECT_EQ(run.status, kExitTrouble);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  const std::string archive = Path("z/year.zip");
  EXPECT_TRUE(lines[0].starts_with("{\"input\":\"" + archive + ":2021/a.xml\",\"error\":\"「" + archive +
                                   ":2021/a.xml」は展開すると 8388608 バイトの上限を超えます"))
      << lines[0];
  EXPECT_TRUE(lines[1].ends_with("\"input\":\"" + archive + ":2021/b.xml\"}")) << lines[1];
  EXPECT_EQ(run.err, "文書 2（読めたもの 1、読めなかったもの 1）、請求項 4\n所見: なし\n読めなかった理由: document 1\n");
}

}  // namespace
}  // namespace zelkit::cli
