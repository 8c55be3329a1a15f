// The claims table and the findings written out as text, TSV and CSV.
#include <string>
#include <utility>
#include <vector>

#include "formats/claims_table.h"
#include "formats/report_text.h"
#include "formats/sink_buffer.h"
#include "formats/table_line.h"
#include "text/text.h"
#include "zelkit/wording.h"
#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

std::string CsvField(const std::string& field) {
  if (field.find_first_of(",\"\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (const char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

std::string TableLine(const std::vector<std::string>& fields, TableFormat format) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += format == TableFormat::kTsv ? '\t' : ',';
    line += format == TableFormat::kTsv ? fields[i] : CsvField(fields[i]);
  }
  return line + '\n';
}

void WriteClaimsTable(const ClaimsReport& report, TableFormat format, TreeSink& sink) {
  SinkBuffer out(sink);
  out.Put(TableLine(ClaimsTableHeader(), format));
  const ClaimsTableRows rows(report);
  for (std::size_t i = 0; i < report.claims.size(); ++i) out.Put(TableLine(rows.Row(i), format));
  out.Finish();
}

std::string ClaimsTable(const ClaimsReport& report, TableFormat format) {
  StringSink sink;
  WriteClaimsTable(report, format, sink);
  return std::move(sink.text);
}

void AppendFindingLine(std::string& out, const Finding& finding, std::u16string_view mark) {
  if (finding.claim > 0) {
    out += "請求項";
    out += std::to_string(finding.claim);
    out += ": ";
  }
  out += SeverityName(finding.severity);
  out += ": ";
  AppendUtf8(out, mark);
  AppendUtf8(out, finding.message);
  out += " [";
  out += finding.code;
  out += ']';
}

void WriteFindingsText(const ClaimsReport& report, FindingsFormat format, TreeSink& sink) {
  SinkBuffer out(sink);
  if (format == FindingsFormat::kCsv) {
    out.Put(TableLine({std::string(kSeverityColumn), std::string(kClaimColumn), std::string(kCodeColumn),
                  std::string(kMessageColumn)},
                 TableFormat::kCsv));
    for (const Finding& finding : report.findings) {
      const std::string claim = finding.claim > 0 ? std::to_string(finding.claim) : "";
      out.Put(TableLine({std::string(SeverityLabel(finding.severity)), claim, finding.code,
                    ToUtf8(finding.message)},
                   TableFormat::kCsv));
    }
  } else {
    for (const Finding& finding : report.findings) {
      AppendFindingLine(out.Block(), finding);
      out.Put('\n');
    }
  }
  out.Finish();
}

std::string FindingsText(const ClaimsReport& report, FindingsFormat format) {
  StringSink sink;
  WriteFindingsText(report, format, sink);
  return std::move(sink.text);
}

}  // namespace zelkit
