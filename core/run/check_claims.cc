// The checks as one run: the full reading, its checks, the exact reading
// compared with it, and both trees.
#include <algorithm>
#include <limits>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "checks/antecedent.h"
#include "checks/claim_checks.h"
#include "checks/drafting_checks.h"
#include "checks/english_antecedent.h"
#include "checks/exact_comparison.h"
#include "checks/filing_date.h"
#include "checks/office_rules.h"
#include "full/classify.h"
#include "tree/claim_dependents.h"
#include "draw/write_claim_tree.h"
#include "full/full_reading.h"
#include "full/full_tree.h"
#include "full/language.h"
#include "zelkit/zelkit.h"

namespace zelkit {

namespace {

// Findings in text order: by the phrase at fault, else by the claim's
// header; those about the text as a whole last.
void SortFindings(const std::vector<Claim>& claims, const ClaimsByNumber& by_number,
                  std::vector<Finding>& findings) {
  const auto key = [&](const Finding& finding) {
    if (finding.phrase_begin != finding.phrase_end) return finding.phrase_begin;
    const std::size_t found = finding.claim != 0 ? by_number.Find(finding.claim) : ClaimsByNumber::kNone;
    return found != ClaimsByNumber::kNone ? claims[found].header_begin
                                          : std::numeric_limits<std::size_t>::max();
  };
  std::vector<std::pair<std::size_t, std::size_t>> order;  // (key, index)
  order.reserve(findings.size());
  for (std::size_t i = 0; i < findings.size(); ++i) order.emplace_back(key(findings[i]), i);
  const auto by_key = [](const auto& a, const auto& b) { return a.first < b.first; };
  if (std::is_sorted(order.begin(), order.end(), by_key)) return;
  std::stable_sort(order.begin(), order.end(), by_key);
  std::vector<Finding> sorted;
  sorted.reserve(findings.size());
  for (const auto& [unused, i] : order) sorted.push_back(std::move(findings[i]));
  findings = std::move(sorted);
}

// What the classification and the checks found, onto the report's claims.
// rows_per_claim: the rows of each claim in the report's tree, by the
// claim's place among the entries (element 0 unused); empty when none.
void FillClaims(FullReading reading, const Classification& classes, const std::vector<bool>& category_changes,
                const std::vector<std::uint64_t>& rows_per_claim, ClaimsReport& report) {
  report.claims = std::move(reading.claims);
  for (std::size_t i = 0; i < report.claims.size(); ++i) {
    Claim& claim = report.claims[i];
    const ClaimClass& of = classes.claims[i];
    claim.multiple_dependent = of.multiple_dependent;
    claim.multi_multi = of.multi_multi;
    claim.cites_multi_multi = of.cites_multi_multi;
    claim.combinations = of.combinations;
    claim.category_change = category_changes[i];
    if (i + 1 < rows_per_claim.size()) claim.exact_tree_rows = rows_per_claim[i + 1];
  }
}

// The full reading's tree as the report's only tree, each claim's rows
// counted in it by header number.
void DrawForeignTrees(FullReading& reading, const ClaimGraph& graph, const CheckRequest& request,
                      ClaimsReport& report) {
  try {
    ClaimDependents full = FullTreeIndex(reading, graph, request.limits);
    report.counts.full_tree_rows = report.counts.exact_tree_rows = MeasureCheckedTree(full, request.limits).rows;
    const std::vector<std::uint64_t> rows = RowsPerClaim(full);
    for (std::size_t i = 0; i < reading.claims.size(); ++i) {
      const auto n = static_cast<std::size_t>(std::max(reading.claims[i].number, 0));
      if (graph.is_first[i] && n < rows.size()) reading.claims[i].exact_tree_rows = rows[n];
    }
    if (request.draw_trees) report.full_tree = report.exact_tree = MakeReportTree(std::move(full));
  } catch (const TreeTooLargeError& error) {
    report.full_tree_error = report.exact_tree_error = error.message();
  }
}

}  // namespace

std::span<const std::string_view> FindingCodes() {
  static constexpr std::string_view kCodes[] = {
      "numbering", "no-claims", "missing-claim", "deleted-claim", "self-reference", "later-reference",
      "multi-multi", "cites-multi-multi", "claim-line", "citation-by-number", "multiple-cumulative",
      "multi-multi-cumulative", "unread-citation", "exact-reading", "too-many-citations", "unreadable-character",
      "antecedent", "category-change", "self-naming", "written-citation"};
  return kCodes;
}

std::string_view SeverityName(Severity severity) {
  switch (severity) {
    case Severity::kError: return "error";
    case Severity::kWarning: return "warning";
    case Severity::kNote: break;
  }
  return "note";
}

std::string_view ClaimKindName(ClaimKind kind) {
  switch (kind) {
    case ClaimKind::kIndependent: return "independent";
    case ClaimKind::kDependent: return "dependent";
    case ClaimKind::kDeleted: break;
  }
  return "deleted";
}

ClaimsReport CheckClaims(const Text& input_text, const AnalysisLimits& limits) {
  CheckRequest request;
  request.limits = limits;
  return CheckClaims(input_text, request);
}

ClaimsReport CheckClaims(const Text& input_text, const CheckRequest& request) {
  const AnalysisLimits& limits = request.limits;
  const ClaimLanguage language = request.language.value_or(DetectLanguage(input_text));
  const bool japanese = language == ClaimLanguage::kJapanese;
  const PatentOffice office = request.office.value_or(DefaultOffice(language));

  FullReading reading = ReadClaimsFully(input_text, language, limits);
  const ClaimGraph graph = BuildClaimGraph(reading.claims);
  const Classification classes = ClassifyClaims(reading, graph);
  ClaimsReport report;
  report.language = language;
  report.office = office;
  report.counts = CountClaims(reading, graph, classes);
  report.office_counts = CountForOffice(reading, graph, office);
  report.filed = request.filed;

  // Each check adds its findings in turn; they are put in text order at the
  // end, and findings at the same place keep the order of the checks.
  std::vector<Finding>& findings = report.findings;
  // The drafting checks read Japanese wording; other languages have none.
  if (japanese) CheckAntecedents(input_text, reading, graph, findings);
  if (language == ClaimLanguage::kEnglish) CheckEnglishAntecedents(input_text, reading, graph, findings);
  CheckNumbering(input_text, reading, graph, findings);
  CheckCitations(input_text, reading, graph, findings, LaterClaimRule(office));
  CheckOfficeRules(input_text, reading, classes, office, findings);
  // Only the multi-multi findings change: the rule's own, whatever check made them.
  ApplyFilingDate(request.filed, office, findings);
  CheckUnreadableCharacters(input_text, reading, findings);
  if (!japanese) {
    CheckForeignClaimsFound(reading, findings);
    // The exact reading reads Japanese alone: the tree of another language
    // is the full reading's, and the report's tree is that tree.
    DrawForeignTrees(reading, graph, request, report);
    SortFindings(reading.claims, graph.first_by_number, findings);
    const std::vector<bool> no_category_changes(reading.claims.size(), false);
    FillClaims(std::move(reading), classes, no_category_changes, {}, report);
    return report;
  }
  CheckClaimLines(input_text, reading, findings);
  CheckCitationWords(input_text, reading, findings);
  const std::vector<bool> category_changes = CheckCategories(input_text, reading, graph, findings);
  ExactReading exact = ReadExactly(input_text, limits, request.scan);
  CompareWithExactReading(input_text, reading, exact, findings);
  report.counts.exact_tree_rows = exact.tree_rows;

  // The trees are kept as their indexes, measured and checked: a report
  // holds no tree's text (ReportTree draws it on demand).
  try {
    ClaimDependents full = FullTreeIndex(reading, graph, limits);
    if (exact.failure.empty() && full == exact.dependents) {
      // Where both readings give the same index they give the same tree.
      report.counts.full_tree_rows = exact.tree_rows;
      if (request.draw_trees) report.full_tree = report.exact_tree = MakeReportTree(std::move(full));
    } else {
      report.counts.full_tree_rows = MeasureCheckedTree(full, limits).rows;
      if (request.draw_trees) report.full_tree = MakeReportTree(std::move(full));
    }
  } catch (const TreeTooLargeError& error) {
    report.full_tree_error = error.message();
    report.counts.full_tree_rows = 0;
  }
  if (request.draw_trees && exact.failure.empty() && report.exact_tree.empty()) {
    report.exact_tree = MakeReportTree(std::move(exact.dependents));
  }
  report.exact_tree_error = std::move(exact.failure);

  SortFindings(reading.claims, graph.first_by_number, findings);
  // The exact tree numbers claims by their place among the entries.
  FillClaims(std::move(reading), classes, category_changes, exact.rows_per_claim, report);
  return report;
}

}  // namespace zelkit
