// Bad and extreme inputs, through RunAnalysis, CheckClaims and the
// command-line tool. Whatever the input, a run ends with a claim tree or with one of the
// two errors an input may cause: EConvertError for a range it cannot read,
// TreeTooLargeError for a tree or reference list over the limits. Every
// input is made in memory (the texts' table is in support/bad_texts).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "run_cli.h"
#include "formats/claims_table.h"
#include "support/bad_texts.h"
#include "support/document_bytes.h"
#include "support/test_texts.h"
#include "zelkit/zelkit.h"

namespace zelkit::cli {
namespace {

using testing::Ascii;
using testing::BadText;
using testing::BadTexts;
using testing::Ending;
using testing::Noise;
using testing::WithNuls;

// ---------------------------------------------------------------------------
// Reading a tree

// The rows of a tree whose lines end with separator, checked on the way: the
// single row "(1)", or rows that each hold fillers and bars, a connector, and
// a claim number without brackets, in that order (a root row only the
// number), every line ended by separator.
std::vector<Text> TreeRows(std::u16string_view tree, std::u16string_view separator) {
  if (tree == u"(1)" || tree == u"(1)" + Text(separator)) return {u"(1)"};
  std::vector<Text> rows;
  std::size_t start = 0;
  for (std::size_t end = tree.find(separator); end != Text::npos; end = tree.find(separator, start)) {
    const std::u16string_view row = tree.substr(start, end - start);
    const std::size_t connector = row.find_first_not_of(u"　｜");
    const std::size_t number = row.find_first_not_of(u"├└", connector);
    EXPECT_TRUE(connector == number ? connector == 0 : number == connector + 1)
        << "not one connector after the fillers and bars, in row " << rows.size() + 1;
    EXPECT_TRUE(number < row.size() && row[number] != u'0' &&
                row.find_first_not_of(u"0123456789", number) == Text::npos)
        << "not a claim number at the end of row " << rows.size() + 1;
    rows.emplace_back(row);
    start = end + separator.size();
  }
  EXPECT_EQ(start, tree.size()) << "the last line is not ended";
  return rows;
}


std::string Name(const ::testing::TestParamInfo<BadText>& info) { return info.param.name; }

void ExpectTree(const std::vector<Text>& rows, const BadText& expected) {
  ASSERT_EQ(rows.size(), expected.rows);
  EXPECT_EQ(rows.front(), expected.first_row);
  EXPECT_EQ(rows.back(), expected.last_row);
}

class BadTextTest : public ::testing::TestWithParam<BadText> {};

TEST_P(BadTextTest, RunAnalysisEndsWithTheTreeOrTheStatedError) {
  const BadText& expected = GetParam();
  const Text input = expected.make();
  try {
    const Text tree = RunAnalysis(input);
    ASSERT_EQ(expected.ending, Ending::kTree) << "a tree instead of an error";
    ExpectTree(TreeRows(tree, u"\r\n"), expected);
  } catch (const EConvertError& error) {
    ASSERT_EQ(expected.ending, Ending::kConvertError) << ToUtf8(DisplayMessage(error));
    if (!expected.message.empty()) {
      EXPECT_EQ(error.message(), expected.message);
    }
    if (!expected.shown_message.empty()) {
      EXPECT_EQ(DisplayMessage(error), expected.shown_message);
    }
  } catch (const TreeTooLargeError& error) {
    ASSERT_EQ(expected.ending, Ending::kTooLarge) << ToUtf8(error.message());
    if (!expected.message.empty()) {
      EXPECT_EQ(error.message(), expected.message);
    }
  }
}

// Takes an output in blocks and keeps none: the largest block is what the
// output holds at once.
class MeasuringSink final : public TreeSink {
 public:
  void Write(std::string_view block) override {
    bytes += block.size();
    largest_block = std::max(largest_block, block.size());
  }
  std::uint64_t bytes = 0;
  std::size_t largest_block = 0;
};

// Every output of the report written through a sink in blocks of bounded
// size, whatever the trees' size: none is held whole. A finding's line goes
// in one piece, so a message that quotes a phrase of 10^7 digits makes a
// block of its size: that grows with the text, never with a tree.
void ExpectEveryOutputInBlocks(const ClaimsReport& report) {
  std::size_t longest_message = 0;
  for (const Finding& finding : report.findings) longest_message = std::max(longest_message, finding.message.size());
  const std::size_t kMaxBlock = (std::size_t{1} << 20) + 3 * longest_message;
  const auto in_blocks = [&](const char* output, const auto& write) {
    MeasuringSink sink;
    write(sink);
    EXPECT_LE(sink.largest_block, kMaxBlock) << output;
    return sink.bytes;
  };
  const std::uint64_t json = in_blocks("json", [&](TreeSink& sink) { WriteReportJson(report, "in", sink); });
  // Each tree's lines are in the document, three bytes to a glyph.
  EXPECT_GE(json, report.exact_tree.size() + report.full_tree.size());
  in_blocks("table", [&](TreeSink& sink) { WriteClaimsTable(report, TableFormat::kCsv, sink); });
  in_blocks("findings", [&](TreeSink& sink) { WriteFindingsText(report, FindingsFormat::kText, sink); });
  in_blocks("full tree", [&](TreeSink& sink) { report.full_tree.Write(sink, LineBreak::kLf); });
  in_blocks("dot", [&](TreeSink& sink) { WriteClaimsDot(report, sink); });
}

// The checks on the same text never fail: the exact tree is there, or the
// exact reading's error is a finding; every output is written in blocks.
TEST_P(BadTextTest, CheckClaimsKeepsTheExactTreeOrReportsItsError) {
  const BadText& expected = GetParam();
  const ClaimsReport report = CheckClaims(expected.make());
  ExpectEveryOutputInBlocks(report);
  if (expected.ending == Ending::kTree) {
    EXPECT_EQ(report.exact_tree_error, u"");
    ExpectTree(TreeRows(report.exact_tree.ToText(), u"\r\n"), expected);
  } else {
    EXPECT_EQ(report.exact_tree.ToText(), u"");
    if (!expected.message.empty()) {
      EXPECT_EQ(report.exact_tree_error, expected.message);
    }
    bool reported = false;
    for (const Finding& finding : report.findings) reported = reported || finding.code == "exact-reading";
    EXPECT_TRUE(reported);
  }
}

// The same text as a UTF-8 file on standard input (a lone surrogate arrives
// as U+FFFD, which the analysis passes over like any other character).
TEST_P(BadTextTest, CommandLineToolEndsWithTheTreeOrTheStatedError) {
  const BadText& expected = GetParam();
  std::istringstream in(ToUtf8(expected.make()));
  std::ostringstream out;
  std::ostringstream err;
  // Some texts are larger than the tool reads by default; its input limit
  // has tests of its own.
  const int status = RunCli({"--reading", "exact", "--max-input-bytes", "100000000"}, in, out, err);
  if (expected.ending == Ending::kTree) {
    ASSERT_EQ(status, kExitOk) << err.str();
    EXPECT_EQ(err.str(), "");
    ExpectTree(TreeRows(DecodeInput(out.str(), InputEncoding::kUtf8).text, u"\n"), expected);
  } else {
    EXPECT_EQ(status, kExitAnalysisFailed);
    EXPECT_EQ(out.str(), "");
    const std::string prefix = "zelkit-tree: standard input: ";
    EXPECT_TRUE(err.str().starts_with(prefix) && err.str().ends_with("\n")) << err.str();
    const Text& shown = expected.shown_message.empty() ? expected.message : expected.shown_message;
    if (!shown.empty()) {
      EXPECT_EQ(err.str(), prefix + ToUtf8(shown) + "\n");
    }
  }
}

// The tree a user is shown: a tree, with at most the one line that says
// why it is the full reading's, or, where no reading can draw one, an error
// and nothing on standard output.
TEST_P(BadTextTest, CommandLineToolShowsATreeOrSaysWhyNoneCanBeDrawn) {
  std::istringstream in(ToUtf8(GetParam().make()));
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunCli({"--max-input-bytes", "100000000"}, in, out, err);
  const std::string prefix = "zelkit-tree: standard input: ";
  const std::string said = err.str();
  if (status == kExitOk) {
    EXPECT_FALSE(out.str().empty());
    if (!said.empty()) {
      EXPECT_TRUE(said.starts_with(prefix) && said.ends_with("表示しています。\n")) << said;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
      // It names the claim and the phrase where the readings part.
      EXPECT_NE(said.find("請求項"), std::string::npos) << said;
    }
  } else {
    EXPECT_EQ(status, kExitAnalysisFailed) << said;
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(said.starts_with(prefix) && said.ends_with("\n")) << said;
  }
}

INSTANTIATE_TEST_SUITE_P(BadInput, BadTextTest, ::testing::ValuesIn(BadTexts()), Name);

// ---------------------------------------------------------------------------
// Bytes that are no text, through the command-line tool: a tree where the
// bytes are valid in their encoding, exit status 2 and the decoding error
// where they are not.

// UTF-16LE with its byte order mark.
std::string Utf16LeBytes(std::u16string_view text) {
  return "\xFF\xFE" + testing::Utf16Bytes(text, false);
}

struct BadBytes {
  const char* name;
  std::string (*make)();
  int status;
  std::string out;  // the whole output
  std::string err;  // the start of the error output
};

const BadBytes kBadBytes[] = {
    {"RandomBytes",
     [] {
       Noise noise;
       std::string bytes(1'000'000, '\0');
       for (char& byte : bytes) byte = static_cast<char>(noise.Next() >> 24);
       return bytes;
     },
     kExitTrouble, "", "zelkit-tree: standard input: UTF-8 としても CP932 としても読めないバイトがあります：UTF-8 では先頭から "},
    {"NulBytesOnly", [] { return std::string(100'000, '\0'); }, kExitOk, "(1)\n", ""},
    {"NulBytesInsideClaims", [] { return ToUtf8(WithNuls(u"␀【請求項１】Ａ。␀【請求項２】請求項１␀に記載のＡ。")); },
     kExitOk, "1\n└2\n", ""},
    {"Utf16NulCharacters", [] { return Utf16LeBytes(WithNuls(u"␀【請求項１】Ａ。␀【請求項２】請求項１␀に記載の。")); },
     kExitOk, "1\n└2\n", ""},
    // ED A0 80, a surrogate written as UTF-8, is neither UTF-8 nor CP932.
    {"Utf8EncodedSurrogate", [] { return std::string("【請求項１】Ａ\xED\xA0\x80。【請求項２】請求項１に記載のＡ。"); },
     kExitTrouble, "", "zelkit-tree: standard input: UTF-8 としても CP932 としても読めないバイトがあります：UTF-8 では先頭から 21 バイトの位置"},
    {"Utf16LoneSurrogate", [] { return Utf16LeBytes(u"【請求項１】Ａ\xD800。【請求項２】請求項１に記載のＡ。"); },
     kExitTrouble, "", "zelkit-tree: standard input: UTF-16LE として読めないバイトがあります：先頭から 16 バイトの位置"},
    {"Utf16CutShort", [] { return Utf16LeBytes(u"【請求項１】Ａ。") + "\x30"; }, kExitTrouble, "",
     "zelkit-tree: standard input: UTF-16LE として読めないバイトがあります：先頭から 18 バイトの位置（30、入力の終わりで途切れています）"},
};

std::string BytesName(const ::testing::TestParamInfo<BadBytes>& info) { return info.param.name; }
void PrintTo(const BadBytes& row, std::ostream* os) { *os << row.name; }

class BadBytesTest : public ::testing::TestWithParam<BadBytes> {};

TEST_P(BadBytesTest, CommandLineToolEndsWithTheTreeOrTheDecodingError) {
  const BadBytes& expected = GetParam();
  std::istringstream in(expected.make());
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCli({}, in, out, err), expected.status) << err.str();
  EXPECT_EQ(out.str(), expected.out);
  EXPECT_TRUE(err.str().starts_with(expected.err)) << err.str();
  EXPECT_EQ(err.str().empty(), expected.err.empty()) << err.str();
}

INSTANTIATE_TEST_SUITE_P(BadInput, BadBytesTest, ::testing::ValuesIn(kBadBytes), BytesName);


// ---------------------------------------------------------------------------
// Bad documents, through the command-line tool with --input: each ends with
// exit status 2 and a message naming it, and nothing of it is written. An
// archive's expansion is bounded by the input limit before and while it
// expands, whatever its headers say; XML entities are never expanded.

constexpr std::string_view kClaimsBody = "【請求項１】Ａ。";

std::string BillionLaughs() {
  std::string xml = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol0 \"lol\">";
  for (int i = 1; i < 10; ++i) {
    xml += "<!ENTITY lol" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) xml += "&lol" + std::to_string(i - 1) + ";";
    xml += "\">";
  }
  return xml + "]><doc><claims><claim num=\"1\"><claim-text>&lol9;</claim-text></claim></claims></doc>";
}

// word/document.xml whose bytes are damaged after its first 100.
std::string DocxWithWrongChecksum() {
  std::string body = testing::WordBody({std::string(kClaimsBody)});
  testing::ZipEntry entry = testing::StoredEntry("word/document.xml", body);
  entry.data[100] ^= 0x20;
  return testing::ZipBytes({entry});
}

struct BadDocument {
  const char* name;
  const char* kind;  // --input
  std::string (*make)();
  std::string err;  // in the error output, after "zelkit-tree: standard input: 「standard input」"
};

const BadDocument kBadDocuments[] = {
    // Zip bombs: 64 MiB of zeros in 64 KB, told honestly and with a header
    // that says 1,000 bytes.
    {"ZipBombHonest", "docx",
     [] { return testing::ZipBytes({testing::DeflatedZeros("word/document.xml", 64u << 20)}); },
     "の本文は展開すると 8388608 バイトの上限を超えます"},
    {"ZipBombWithALyingHeader", "docx",
     [] {
       testing::ZipEntry bomb = testing::DeflatedZeros("word/document.xml", 64u << 20);
       bomb.size = 1000;
       return testing::ZipBytes({bomb});
     },
     "の本文は展開すると 8388608 バイトの上限を超えます"},
    {"NotAZipArchive", "docx", [] { return std::string(kClaimsBody); }, "は Word 文書（.docx）ではありません"},
    {"EncryptedOfficeDocument", "docx",
     [] { return std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(4096, '\0'); },
     "はパスワードで保護された文書か、古い形式（.doc）の文書です"},
    {"EncryptedZipEntry", "docx",
     [] {
       testing::ZipEntry entry = testing::DeflatedEntry("word/document.xml", testing::WordBody({"Ａ"}));
       entry.flags = 1;
       return testing::ZipBytes({entry});
     },
     "は暗号化されています"},
    {"CutShortArchive", "docx",
     [] {
       const std::string docx = testing::DocxBytes(testing::WordBody({std::string(kClaimsBody)}));
       return docx.substr(0, docx.size() / 2);
     },
     "は壊れていて Word 文書（.docx）として読めません"},
    {"WrongChecksum", "docx", DocxWithWrongChecksum, "は壊れていて Word 文書（.docx）として読めません"},
    // An entry named to climb out of any folder is never a path here.
    {"NoBodyButAClimbingName", "docx",
     [] { return testing::ZipBytes({testing::StoredEntry("../../../../tmp/zelkit-escaped", "x")}); },
     "に本文（word/document.xml）がありません"},
    {"WordBodyDeclaringEntities", "docx", [] { return testing::DocxBytes(BillionLaughs()); },
     "は実体宣言（<!ENTITY>）を含みます"},
    {"WordWithoutClaims", "docx", [] { return testing::DocxBytes(testing::WordBody({"明細書"})); },
     "に請求の範囲が見つかりません"},
    {"BillionLaughs", "xml", BillionLaughs, "は実体宣言（<!ENTITY>）を含みます"},
    {"BillionLaughsInUtf16", "xml",
     [] { return "\xFF\xFE" + testing::Utf16Bytes(Ascii(BillionLaughs()), false); },
     "は実体宣言（<!ENTITY>）を含みます"},
    {"ExternalEntity", "xml",
     [] {
       return std::string("<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                          "<d><claims><claim num=\"1\"><claim-text>&x;</claim-text></claim></claims></d>");
     },
     "は実体宣言（<!ENTITY>）を含みます"},
    {"Ucs4Xml", "xml", [] { return std::string("\0\0\0<\0\0\0d\0\0\0>", 12); }, "の文字コード（UCS-4 か EBCDIC）は読めません"},
    {"XmlCutShort", "xml", [] { return std::string("<d><claims><claim num=\"1\"><claim-text>Ａ"); },
     "は XML として壊れています（1 行目）"},
    {"XmlNestedTooDeep", "xml",
     [] {
       std::string xml = "<d><claims><claim num=\"1\"><claim-text>";
       for (int k = 0; k < 100'000; ++k) xml += "<b>";
       return xml + "Ａ</claim-text></claim></claims></d>";
     },
     "は XML として壊れています"},
    {"XmlClaimNestedTooDeep", "xml",
     [] {
       std::string xml = "<d><claims><claim num=\"1\"><claim-text>";
       for (int k = 0; k < 1'000; ++k) xml += "<b>";
       xml += "Ａ";
       for (int k = 0; k < 1'000; ++k) xml += "</b>";
       return xml + "</claim-text></claim></claims></d>";
     },
     "は要素の入れ子が 256 段より深く、読めません"},
    {"XmlWithBytesThatAreNotItsEncoding", "xml",
     [] { return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><d><claims><claim num=\"1\"><claim-text>\xFF\xFF</claim-text></claim></claims></d>"); },
     "の文字が読めません"},
    {"XmlWithoutClaims", "xml", [] { return std::string("<d><description/></d>"); },
     "に請求の範囲（<claims>）がありません"},
    {"XmlThatIsAnArchive", "xml", [] { return testing::DocxBytes(testing::WordBody({"Ａ"})); },
     "は XML ファイルではありません"},
    {"HtmlThatIsAnArchive", "html", [] { return testing::DocxBytes(testing::WordBody({"Ａ"})); },
     "は HTML ファイルではありません"},
    // Found by fuzzing: the heading on the last line, with nothing after it.
    {"HtmlEndingAtTheClaimsHeading", "html", [] { return std::string("<p>【書類名】特許請求の範囲"); },
     "の【書類名】特許請求の範囲の後に請求項がありません"},
    {"HtmlNotInItsCharset", "html",
     [] { return std::string("<html><head><meta charset=\"utf-8\"></head><body><p>\x90\xBF\x8B\x81</p></body></html>"); },
     "の文字コードが読めません"},
    // A claim whose tables, kept as tags with their numbers in fullwidth
    // digits, come to more than the limit: read up to the limit only.
    {"XmlExpandingPastTheLimit", "xml",
     [] {
       const std::string table = "<tables num=\"" + std::string(200, '1') + "\"/>";
       std::string xml = "<d><claims><claim num=\"1\"><claim-text>";
       for (int k = 0; k < 15'000; ++k) xml += table;
       return xml + "</claim-text></claim></claims></d>";
     },
     "は読み出すと 8388608 バイトの上限を超えます"},
};

std::string DocumentName(const ::testing::TestParamInfo<BadDocument>& info) { return info.param.name; }
void PrintTo(const BadDocument& row, std::ostream* os) { *os << row.name; }

class BadDocumentTest : public ::testing::TestWithParam<BadDocument> {};

TEST_P(BadDocumentTest, CommandLineToolNamesTheDocumentAndWritesNothing) {
  const BadDocument& expected = GetParam();
  std::istringstream in(expected.make());
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCli({"--input", expected.kind, "--check"}, in, out, err), kExitTrouble) << err.str();
  EXPECT_EQ(out.str(), "");
  const std::string named = "zelkit-tree: standard input: 「standard input」" + expected.err;
  EXPECT_TRUE(err.str().starts_with(named)) << err.str();
}

INSTANTIATE_TEST_SUITE_P(BadInput, BadDocumentTest, ::testing::ValuesIn(kBadDocuments), DocumentName);

}  // namespace
}  // namespace zelkit::cli
