// One document of a collection checked to its JSON line: the tool's
// --format jsonl and the Python module's collection make their lines here,
// so the two give the same bytes for the same document.
#include <new>
#include <string>
#include <utility>

#include "formats/report_json.h"
#include "zelkit/documents.h"
#include "zelkit/wording.h"
#include "zelkit/zelkit.h"

namespace zelkit {

namespace {

DocumentLine Checked(std::string bytes, std::string_view name, const DocumentCheckOptions& options) {
  const DocumentKind kind = options.kind ? *options.kind : DocumentKindOfName(name);
  DocumentClaims document;
  if (kind == DocumentKind::kText) {
    document.text = DecodeInput(bytes, options.encoding).text;
  } else {
    document = ReadDocument(bytes, kind, name, options.document_limits);
  }
  // The bytes are not needed again: their memory serves the checks.
  std::string().swap(bytes);
  CheckRequest request;
  request.limits = options.limits;
  request.draw_trees = true;  // as --format json gives them
  request.language = options.language;
  request.office = options.office;
  request.filed = options.filed;
  ClaimsReport report = CheckClaims(document.text, request);
  AddWrittenCitationFindings(document, report);
  DocumentLine result;
  result.line = ReportJson(report, name) + "\n";
  result.claims = report.counts.claims;
  for (const Finding& finding : report.findings) {
    result.codes.push_back(finding.code);
    result.error_findings = result.error_findings || finding.severity == Severity::kError;
  }
  return result;
}

}  // namespace

DocumentLine FailedDocumentLine(std::string_view name, std::string_view reason, std::string_view message) {
  DocumentLine result;
  result.line = FailureJson(name, message) + "\n";
  result.failure = reason;
  return result;
}

DocumentLine CheckDocumentLine(std::string bytes, std::string_view name, const DocumentCheckOptions& options) {
  try {
    return Checked(std::move(bytes), name, options);
  } catch (const AnalysisError& error) {
    // An input over the limits, a tree over them.
    return FailedDocumentLine(name, "too-large", ToUtf8(DisplayMessage(error)));
  } catch (const DocumentError& error) {
    return FailedDocumentLine(name, "document", error.what());
  } catch (const DecodeError& error) {
    return FailedDocumentLine(name, "encoding", error.what());
  } catch (const std::bad_alloc&) {
    return FailedDocumentLine(name, "memory", kOutOfMemoryMessage);
  }
}

}  // namespace zelkit
