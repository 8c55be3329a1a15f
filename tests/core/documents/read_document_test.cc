// Documents to claims text: the four claims of the tool's fixture, as Word
// (written by LibreOffice), a filing's HTML (Shift_JIS), the JPO's XML and
// WIPO ST.36, each read to the same tree (four_claims_document.txt is the
// text LibreOffice converted: `soffice --headless --convert-to docx`); the claims section cut from the
// rest; a publication's own citations beside the reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "support/document_bytes.h"
#include "zelkit/documents.h"
#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string Fixture(std::string_view name) {
  return FileBytes(std::string(ZELKIT_DOCUMENTS_DATA) + "/" + std::string(name));
}

Text TreeOfText() {
  return RunAnalysis(DecodeInput(FileBytes(ZELKIT_FOUR_CLAIMS_TEXT), InputEncoding::kDetect).text);
}

// ---------------------------------------------------------------------------
// The same claims in every kind of document

TEST(ReadDocument, EveryFixtureGivesTheTreeOfTheTextFixture) {
  const Text expected = TreeOfText();
  ASSERT_EQ(ToUtf8(expected), "1\r\n├2\r\n｜└3\r\n｜　└4\r\n└3\r\n　└4\r\n");
  for (const std::string_view name : {"four_claims.docx", "four_claims.html", "four_claims_jpo.xml",
                                      "four_claims_st36.xml"}) {
    SCOPED_TRACE(name);
    const DocumentClaims claims = ReadDocument(Fixture(name), DocumentKindOfName(name), name);
    EXPECT_EQ(ToUtf8(RunAnalysis(claims.text)), ToUtf8(expected));
    // The claims section alone: neither its heading nor the abstract.
    EXPECT_EQ(ToUtf8(claims.text).find("書類名"), std::string::npos) << ToUtf8(claims.text);
    EXPECT_EQ(ToUtf8(claims.text).find("要約"), std::string::npos) << ToUtf8(claims.text);
  }
}

TEST(ReadDocument, KindsByNameAndByExtension) {
  EXPECT_EQ(DocumentKindOfName("a/b/Claims.DOCX"), DocumentKind::kDocx);
  EXPECT_EQ(DocumentKindOfName("claims.htm"), DocumentKind::kHtml);
  EXPECT_EQ(DocumentKindOfName("jp.xml"), DocumentKind::kXml);
  EXPECT_EQ(DocumentKindOfName("claims.txt"), DocumentKind::kText);
  EXPECT_EQ(DocumentKindOfName("claims"), DocumentKind::kText);
  EXPECT_EQ(DocumentKindNamed("docx"), DocumentKind::kDocx);
  EXPECT_EQ(DocumentKindNamed("pdf"), std::nullopt);
  EXPECT_EQ(DocumentKindName(DocumentKind::kXml), "xml");
}

// ---------------------------------------------------------------------------
// What a document holds besides plain paragraphs

TEST(ReadDocument, WordTablesAndFormulasAreKeptAsTagsInTheirClaim) {
  const std::string body =
      "<?xml version=\"1.0\"?><w:document "
      "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"><w:body>"
      "<w:p><w:r><w:t>【請求項１】Ａ</w:t></w:r><m:oMath><m:r><m:t>x</m:t></m:r></m:oMath>"
      "<w:r><w:t>を満たす装置。</w:t></w:r></w:p>"
      "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>【請求項９】</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
      "<w:p><w:r><w:delText>削除</w:delText><w:t>【請求項２】請求項１に記載の装置。</w:t></w:r></w:p>"
      "</w:body></w:document>";
  const DocumentClaims claims =
      ReadDocument(testing::DocxBytes(body), DocumentKind::kDocx, "formula.docx");
  EXPECT_EQ(ToUtf8(claims.text), "【請求項１】Ａ〈数１〉を満たす装置。\n〈表１〉【請求項２】請求項１に記載の装置。\n");
}

TEST(ReadDocument, PublicationObjectsAndNestedClaimTextsAreLines) {
  const std::string xml =
      "<jp-official-gazette><claims><claim num=\"1\"><claim-text>Ａであって、"
      "<claim-text>Ｂと、</claim-text><claim-text>Ｃと</claim-text>を備え、"
      "<chemistry num=\"0001\"><img file=\"x.tif\"/></chemistry>で表される装置。</claim-text></claim>"
      "</claims></jp-official-gazette>";
  const DocumentClaims claims = ReadDocument(xml, DocumentKind::kXml, "nested.xml");
  EXPECT_EQ(ToUtf8(claims.text), "【請求項１】\nＡであって、\nＢと、\nＣと\nを備え、〈化１〉で表される装置。\n");
}

TEST(ReadDocument, EnglishClaimsOfAGrantAreKeptAsWritten) {
  const std::string xml =
      "<us-patent-grant><claims id=\"claims\"><claim id=\"CLM-00001\" num=\"00001\">"
      "<claim-text>1. A drive comprising\n    a motor.</claim-text></claim>"
      "<claim id=\"CLM-00002\" num=\"00002\"><claim-text>2. The drive of <claim-ref "
      "idref=\"CLM-00001\">claim 1</claim-ref>.</claim-text></claim></claims></us-patent-grant>";
  const DocumentClaims claims = ReadDocument(xml, DocumentKind::kXml, "us.xml");
  EXPECT_EQ(ToUtf8(claims.text), "1. A drive comprising a motor.\n2. The drive of claim 1.\n");
  ASSERT_EQ(claims.written_citations.size(), 1u);
  EXPECT_EQ(claims.written_citations[0].claim, 2);
  EXPECT_EQ(claims.written_citations[0].cited, 1);
}

// A character reference to U+0000 ended the text it stood in, and a
// citation after it was lost without a word: it becomes U+FFFD, the text
// goes on, and the checks name it, in every kind of document.
TEST(ReadDocument, ANulCharacterCutsNothingAndIsNamed) {
  const std::string paragraph = "【請求項２】Ｂ&#0;と、&#x00;請求項１に記載のＡ。";
  const std::string body =
      "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:body><w:p><w:r><w:t>【請求項１】Ａ。</w:t></w:r></w:p><w:p><w:r><w:t>" + paragraph +
      "</w:t></w:r></w:p></w:body></w:document>";
  const std::string xml = "<jp-official-gazette><claims><claim num=\"1\"><claim-text>Ａ。</claim-text></claim>"
                          "<claim num=\"2\"><claim-text>Ｂ&#0;と、&#x00;請求項１に記載のＡ。</claim-text></claim>"
                          "</claims></jp-official-gazette>";
  const std::string html = "<html><body><p>【請求項１】Ａ。</p><p>" + paragraph + "</p></body></html>";
  const struct {
    DocumentKind kind;
    std::string bytes;
  } kCases[] = {{DocumentKind::kDocx, testing::DocxBytes(body)}, {DocumentKind::kXml, xml}, {DocumentKind::kHtml, html}};
  for (const auto& [kind, bytes] : kCases) {
    SCOPED_TRACE(DocumentKindName(kind));
    const DocumentClaims claims = ReadDocument(bytes, kind, "nul");
    EXPECT_NE(ToUtf8(claims.text).find("Ｂ\xEF\xBF\xBDと、\xEF\xBF\xBD請求項１に記載のＡ。"), std::string::npos)
        << ToUtf8(claims.text);
    const ClaimsReport report = CheckClaims(claims.text);
    ASSERT_EQ(report.claims.size(), 2u);
    ASSERT_EQ(report.claims[1].cites.size(), 1u);
    EXPECT_EQ(report.claims[1].cites[0].claim, 1);
    int named = 0;
    for (const Finding& finding : report.findings) named += finding.code == "unreadable-character";
    EXPECT_EQ(named, 2);
  }
}

// ---------------------------------------------------------------------------
// A publication's own citations beside the reading

struct WrittenCase {
  const char* name;
  const char* claim2;  // claim 2's claim-text
  const char* finding;  // the start of the one finding's message; "" for none
};

TEST(WrittenCitations, AgreeingTagsGiveNoFindingAndEveryDifferenceOne) {
  const WrittenCase cases[] = {
      {"Agreeing", "<claim-ref idref=\"CLM-0001\">請求項１</claim-ref>に記載のＡ。", ""},
      {"TagNamesAnotherClaim", "<claim-ref idref=\"CLM-0003\">請求項１</claim-ref>に記載のＡ。",
       "請求項２の引用タグ（<claim-ref>）は請求項３を指していますが"},
      {"CitationWithoutTag", "請求項１に記載のＡ。",
       "請求項２は請求項１を引用していますが、文書の引用タグ（<claim-ref>）がありません"},
  };
  for (const WrittenCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string xml = std::string("<doc><claims><claim num=\"1\"><claim-text>Ａ。</claim-text></claim>"
                                        "<claim num=\"2\"><claim-text>") + c.claim2 +
                            "</claim-text></claim><claim num=\"3\"><claim-text>"
                            "<claim-ref idref=\"CLM-0001\">請求項１</claim-ref>に記載のＡ。"
                            "</claim-text></claim></claims></doc>";
    const DocumentClaims claims = ReadDocument(xml, DocumentKind::kXml, "refs.xml");
    ClaimsReport report = CheckClaims(claims.text);
    const std::size_t before = report.findings.size();
    AddWrittenCitationFindings(claims, report);
    if (std::string_view(c.finding).empty()) {
      EXPECT_EQ(report.findings.size(), before);
      continue;
    }
    ASSERT_EQ(report.findings.size(), before + 1);
    const auto found = std::find_if(report.findings.begin(), report.findings.end(),
                                    [](const Finding& f) { return f.code == "written-citation"; });
    ASSERT_NE(found, report.findings.end());
    EXPECT_EQ(found->claim, 2);
    EXPECT_EQ(found->severity, Severity::kWarning);
    EXPECT_TRUE(ToUtf8(found->message).starts_with(c.finding)) << ToUtf8(found->message);
  }
}

TEST(WrittenCitations, TheFixturesAgreeWithTheReading) {
  for (const std::string_view name : {"four_claims_jpo.xml", "four_claims_st36.xml"}) {
    SCOPED_TRACE(name);
    const DocumentClaims claims = ReadDocument(Fixture(name), DocumentKind::kXml, name);
    EXPECT_EQ(claims.written_citations.size(), 4u);
    ClaimsReport report = CheckClaims(claims.text);
    const std::size_t before = report.findings.size();
    AddWrittenCitationFindings(claims, report);
    EXPECT_EQ(report.findings.size(), before);
  }
}

}  // namespace
}  // namespace zelkit
