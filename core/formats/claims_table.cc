#include "formats/claims_table.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

namespace zelkit {
namespace {

std::string KindText(const Claim& claim) {
  if (claim.kind == ClaimKind::kDeleted) return "削除";
  if (claim.multi_multi) return "マルチマルチ";
  if (claim.multiple_dependent) return "マルチ";
  if (claim.kind == ClaimKind::kDependent) return "従属";
  return "独立";
}

std::string NumberList(const std::set<int>& numbers) {
  std::string list;
  for (const int number : numbers) {
    if (!list.empty()) list += ',';
    list += std::to_string(number);
  }
  return list;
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

std::string CountField(std::uint64_t n) {
  return n == kCountSaturated ? std::string("18446744073709551615+") : std::to_string(n);
}

}  // namespace

std::vector<std::uint64_t> ExactTreeRowsPerClaim(const ClaimsReport& report) {
  std::vector<std::uint64_t> rows;
  rows.reserve(report.claims.size());
  for (const Claim& claim : report.claims) rows.push_back(claim.exact_tree_rows);
  return rows;
}

std::string ClaimsTable(const ClaimsReport& report, TableFormat format) {
  const std::vector<std::uint64_t> rows = ExactTreeRowsPerClaim(report);
  std::map<int, std::set<int>> cited_by;
  for (const Claim& claim : report.claims) {
    for (const Citation& citation : claim.cites) cited_by[citation.claim].insert(claim.number);
  }
  std::string table = Line({"請求項", "種類", "引用 (択一)", "引用 (累積)", "引用される請求項",
                            "ツリーの行", "組合せ"},
                           format);
  for (std::size_t i = 0; i < report.claims.size(); ++i) {
    const Claim& claim = report.claims[i];
    std::set<int> alternative;
    std::set<int> cumulative;
    for (const Citation& citation : claim.cites) {
      (citation.alternative ? alternative : cumulative).insert(citation.claim);
    }
    const auto by = cited_by.find(claim.number);
    table += Line({std::to_string(claim.number), KindText(claim), NumberList(alternative),
                   NumberList(cumulative), by == cited_by.end() ? "" : NumberList(by->second),
                   report.exact_tree.empty() ? "" : CountField(rows[i]),
                   CountField(claim.combinations)},
                  format);
  }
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
