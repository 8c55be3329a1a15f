#include "check_output.h"

#include <CLI/CLI.hpp>

#include <string_view>

#include "zelkit/picture.h"

namespace zelkit::cli {

namespace {

std::string Decimal(std::uint64_t n) {
  return n == kCountSaturated ? "18446744073709551615 以上" : std::to_string(n);
}

std::string FindingLine(const std::string& name, const Finding& finding) {
  std::string line = name + ":";
  if (finding.claim != 0) line += "請求項" + std::to_string(finding.claim) + ":";
  line += " ";
  line += SeverityName(finding.severity);
  line += ": " + ToUtf8(finding.message) + " [" + finding.code + "]";
  return line;
}

std::string NumberList(const std::vector<int>& numbers) {
  std::string list;
  for (const int n : numbers) list += (list.empty() ? "" : ", ") + std::to_string(n);
  return list;
}

std::string CountLines(const std::string& name, const ClaimsReport& report, std::string_view end) {
  const ClaimCounts& c = report.counts;
  std::size_t errors = 0;
  std::size_t warnings = 0;
  for (const Finding& finding : report.findings) {
    errors += finding.severity == Severity::kError ? 1 : 0;
    warnings += finding.severity == Severity::kWarning ? 1 : 0;
  }
  std::string lines = name + ": 請求項 " + Decimal(c.claims) + "（削除 " + Decimal(c.deleted) +
                      "）、独立 " + Decimal(c.independent);
  if (!c.independent_claims.empty()) lines += "（請求項 " + NumberList(c.independent_claims) + "）";
  lines += "、従属 " + Decimal(c.dependent) + "、マルチクレーム " + Decimal(c.multiple_dependent) +
           "、マルチマルチクレーム " + Decimal(c.multi_multi) + "、それを引用する請求項 " +
           Decimal(c.cites_multi_multi);
  lines += std::string(end) + name + ": 樹形図 " +
           (report.exact_tree.empty() ? std::string("なし") : Decimal(c.exact_tree_rows) + " 行") +
           "（全文の読み " +
           (report.full_tree.empty() ? std::string("なし") : Decimal(c.full_tree_rows) + " 行") +
           "）、組み合わせ " + Decimal(c.combinations) + "、エラー " + std::to_string(errors) +
           "、警告 " + std::to_string(warnings);
  return lines + std::string(end);
}

}  // namespace

void DefineCheckOptions(CLI::App& app, CheckOptions& options) {
  app.add_flag("--check", options.check,
               "Write the findings of the checks (numbering, citations, the multi-multi rule, "
               "differences from the full reading), one per line, then the counts");
  app.add_option("--format", options.format,
                 "tree: the tree as text; json: one JSON document per input (claims, findings, "
                 "counts, tree), one per line; tsv: the claims table; dot: the claims' picture "
                 "as a Graphviz graph; svg: the picture laid out")
      ->check(CLI::IsMember({"tree", "json", "tsv", "dot", "svg"}))
      ->type_name("FORMAT")
      ->capture_default_str();
  app.add_option("--reading", options.reading,
                 "exact: the tree as the claims are counted line by line; full: the tree of the "
                 "full reading, claims by their header numbers")
      ->check(CLI::IsMember({"exact", "full"}))
      ->type_name("READING")
      ->capture_default_str();
}

bool WantsChecks(const CheckOptions& options) {
  return options.check || options.format != "tree";
}

std::string CheckOptionsConflict(const CheckOptions& options, bool records) {
  if (records && (WantsChecks(options) || options.reading == "full")) {
    return "--records cannot be combined with --check, --format or --reading full";
  }
  return {};
}

std::string WriteChecked(const Text& text, const std::string& name, const CheckOptions& options,
                         const AnalysisLimits& limits, bool crlf, bool& errors) {
  const ClaimsReport report = CheckClaims(text, limits);
  const std::string_view end = crlf ? "\r\n" : "\n";
  if (options.check) {
    for (const Finding& finding : report.findings) errors = errors || finding.severity == Severity::kError;
  }
  if (options.format == "json") return ReportJson(report) + std::string(end);
  if (options.format == "tsv") return ClaimsTable(report, TableFormat::kTsv);
  if (options.format == "dot") return ClaimsDot(report);
  if (options.format == "svg") return LayOutSvg(ClaimsDot(report));
  std::string out;
  for (const Finding& finding : report.findings) out += FindingLine(name, finding) + std::string(end);
  return out + CountLines(name, report, end);
}

Text FullReadingTree(const Text& text, const AnalysisLimits& limits) {
  ClaimsReport report = CheckClaims(text, limits);
  if (report.full_tree.empty()) throw TreeTooLargeError(report.full_tree_error);
  return std::move(report.full_tree);
}

}  // namespace zelkit::cli
