// The documents people keep claims in, read to the claims text the analysis
// takes: a Word document (.docx), the claims file of an electronic filing
// (HTML), a publication's XML (the JPO's, WIPO ST.36, the USPTO's), or plain
// text.
//
//   const DocumentClaims claims =
//       ReadDocument(bytes, DocumentKindOfName("claims.docx"), "claims.docx");
//   ClaimsReport report = CheckClaims(claims.text);
//   AddWrittenCitationFindings(claims, report);  // <claim-ref> beside the reading
//
// A document is untrusted input. An archive's entries are read up to
// DocumentLimits::max_text_bytes of expanded bytes, counted before they are
// expanded and again while they are, so an archive whose headers lie ends at
// the limit in bounded memory; its entries' names are never used as paths.
// XML is read without entity expansion, external entities, DTDs or network
// access. Whatever is wrong, ReadDocument throws DocumentError naming the
// document, and nothing is half-read: no text comes back with the error.
//
// All functions are pure and may be called from any thread at once.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "zelkit/common.h"
#include "zelkit/report.h"
#include "zelkit/zelkit.h"

namespace zelkit {

enum class DocumentKind { kText, kDocx, kHtml, kXml };

// From a file's name: .docx, .html/.htm, .xml (in any case); anything else is
// text.
DocumentKind DocumentKindOfName(std::string_view file_name);

// The names a front end offers for a kind: "text", "docx", "html", "xml";
// nullopt for any other name.
std::optional<DocumentKind> DocumentKindNamed(std::string_view name);
std::string_view DocumentKindName(DocumentKind kind);

struct DocumentLimits {
  // Bytes of the document as given (the file).
  std::uint64_t max_input_bytes = kDefaultMaxInputBytes;
  // Bytes a document expands to: the entries of an archive that are read,
  // and the claims text made from them.
  std::uint64_t max_text_bytes = kDefaultMaxInputBytes;
};

// A citation the document marks up itself (<claim-ref idref="CLM-00002">):
// the claim it stands in and the claim it names, as written.
struct WrittenCitation {
  int claim = 0;
  int cited = 0;
};

struct DocumentClaims {
  Text text;  // the claims section, as a claims text file would hold it
  // The document's own citations, in document order; empty where the kind
  // has none (text, Word, HTML).
  std::vector<WrittenCitation> written_citations;
  bool marks_citations = false;  // the document has <claim-ref> at all
};

// A document that is not what it claims to be, is damaged or encrypted,
// expands past the limits, or holds no claims. what() is the Japanese message
// for the user (UTF-8), naming the document and saying what to do.
class DocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The claims of the document. document_name names it in messages (a file's
// name, as shown). Text documents are decoded as DecodeInput(kDetect) does.
// Throws DocumentError (and std::bad_alloc).
DocumentClaims ReadDocument(std::string_view bytes, DocumentKind kind,
                            std::string_view document_name, const DocumentLimits& limits = {});

// Where the document's own citations and the reading differ, a warning
// "written-citation" for each claim: a <claim-ref> names a claim the reading
// does not cite, or, in a document that marks its citations, a claim whose
// citations the reading found has none marked. Added to report.findings in
// claim order; nothing when the document marks no citations.
void AddWrittenCitationFindings(const DocumentClaims& document, ClaimsReport& report);

// ---------------------------------------------------------------------------
// Collections: many documents in one run (zelkit-tree --format jsonl DIR…).

// What a run over a collection found, for its closing summary.
struct CollectionSummary {
  std::uint64_t documents = 0;  // read and checked
  std::uint64_t claims = 0;
  std::uint64_t bytes = 0;  // of every document, those that failed too
  std::map<std::string, std::uint64_t> findings;  // by code
  // Documents that gave no report, by reason: "file" (cannot be read),
  // "encoding", "document" (damaged, encrypted, not of its kind, no claims),
  // "too-large", "memory".
  std::map<std::string, std::uint64_t> failures;
};

// The summary for people, lines ended by LF: the documents, the claims, the
// findings by code, the failures by reason.
std::string CollectionSummaryText(const CollectionSummary& summary);

// One line of progress, without its line break: documents done of total,
// MB/s and the time left, as "文書 120/10,000（1.2%）  3.4 MB/s  残り 0:42".
std::string CollectionProgressText(std::uint64_t done, std::uint64_t total, std::uint64_t bytes,
                                   double seconds);

// A zip archive of documents (publications by the thousand) that cannot be
// read, or one of its entries: the error naming it (archive:entry). A Word
// document is a zip archive too: kNoLibrary is said of either when libzip,
// which reads them, is not installed.
enum class ArchiveProblem { kNotAnArchive, kDamaged, kEncrypted, kTooLarge, kNoLibrary };
DocumentError ArchiveError(std::string_view name, ArchiveProblem problem, std::uint64_t limit = 0);

// One document of a collection checked, as zelkit-tree --format jsonl and
// the Python module's collection write it.
struct DocumentLine {
  std::string line;  // WriteReportJson naming the document, or FailureJson; "\n" at its end
  std::uint64_t claims = 0;
  std::vector<std::string> codes;  // of its findings, in their order
  bool error_findings = false;     // a finding is an error
  // "" when it was checked, else the reason it was not, as CollectionSummary
  // counts them: "file", "encoding", "document", "too-large", "memory".
  std::string failure;
};

struct DocumentCheckOptions {
  std::optional<DocumentKind> kind;  // none: by the name's extension
  InputEncoding encoding = InputEncoding::kDetect;  // of a text document
  AnalysisLimits limits;
  DocumentLimits document_limits;
  // Unset: as CheckRequest leaves them, detected from each document's text.
  std::optional<ClaimLanguage> language;
  std::optional<PatentOffice> office;
  std::optional<FilingDate> filed;  // as CheckRequest has it
};

// The line of the document bytes, named name (its path, or archive:entry):
// read (ReadDocument, or DecodeInput for text), checked (CheckClaims with
// both trees, AddWrittenCitationFindings), or the line of why it could not
// be. Throws nothing but what its line cannot be made without (never a
// failure of the document).
DocumentLine CheckDocumentLine(std::string bytes, std::string_view name, const DocumentCheckOptions& options);

// The line of a document that gave no report, for reason (as failure above).
DocumentLine FailedDocumentLine(std::string_view name, std::string_view reason, std::string_view message);

// What the page says of a text file that is neither UTF-8 (nor UTF-16 with
// its mark) nor Shift_JIS, which the browser decodes for it.
Text UndecodableDocumentMessage(std::u16string_view document_name);

}  // namespace zelkit
