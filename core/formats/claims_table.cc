#include "formats/claims_table.h"

#include <algorithm>
#include <string_view>

#include "zelkit/report_text.h"

namespace zelkit {
namespace {

// The claim number a drawn row shows: the digits after the connectors and
// fillers; 0 for a row without one.
std::uint64_t RowNumber(std::u16string_view row) {
  std::uint64_t number = 0;
  bool seen = false;
  for (const char16_t c : row) {
    if (c >= u'0' && c <= u'9') {
      number = std::min<std::uint64_t>(number * 10 + (c - u'0'), UINT32_MAX);
      seen = true;
    } else if (seen) {
      break;
    }
  }
  return seen ? number : 0;
}

std::string CsvField(const std::string& field) {
  if (field.find_first_of(",\"\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (const char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string Line(const std::vector<std::string>& fields, TableFormat format) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += format == TableFormat::kTsv ? '\t' : ',';
    line += format == TableFormat::kTsv ? fields[i] : CsvField(fields[i]);
  }
  return line + '\n';
}

}  // namespace

std::vector<std::uint64_t> ExactTreeRowsPerClaim(const ClaimsReport& report) {
  std::vector<std::uint64_t> rows(report.claims.size(), 0);
  // Rows of the exact tree are numbered by position among the claims.
  std::vector<std::uint64_t> by_position(report.claims.size() + 1, 0);
  std::u16string_view tree = report.exact_tree;
  while (!tree.empty()) {
    const std::size_t end = tree.find(u"\r\n");
    const std::uint64_t number = RowNumber(tree.substr(0, end));
    // Below size(), so it fits in a size_t also where that is 32 bits wide.
    if (number >= 1 && number < by_position.size()) ++by_position[static_cast<std::size_t>(number)];
    if (end == std::u16string_view::npos) break;
    tree.remove_prefix(end + 2);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = by_position[i + 1];
  return rows;
}

std::string ClaimsTable(const ClaimsReport& report, TableFormat format) {
  const TableCells cells = ClaimsTableCells(report);
  std::string table = Line(cells.header, format);
  for (const std::vector<std::string>& row : cells.rows) table += Line(row, format);
  return table;
}

std::string FindingsText(const ClaimsReport& report, FindingsFormat format) {
  std::string text;
  if (format == FindingsFormat::kCsv) {
    text = Line({"重要度", "請求項", "コード", "内容"}, TableFormat::kCsv);
  }
  for (const Finding& finding : report.findings) {
    const std::string claim = finding.claim > 0 ? std::to_string(finding.claim) : "";
    const std::string severity(SeverityName(finding.severity));
    const std::string message = ToUtf8(finding.message);
    if (format == FindingsFormat::kCsv) {
      text += Line({severity, claim, finding.code, message}, TableFormat::kCsv);
    } else {
      text += (claim.empty() ? std::string() : "請求項" + claim + ": ") + severity + ": " +
              message + " [" + finding.code + "]\n";
    }
  }
  return text;
}

}  // namespace zelkit
