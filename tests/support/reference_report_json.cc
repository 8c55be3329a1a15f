#include "support/reference_report_json.h"
#include "full/language.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "zelkit/wording.h"

namespace zelkit::testing {

namespace {

using json = nlohmann::ordered_json;

json Span(std::size_t begin, std::size_t end) { return json::array({begin, end}); }

json ClaimJson(const Claim& claim) {
  json cites = json::array();
  json citations = json::array();
  std::set<int> seen;
  bool alternative = false;
  for (const Citation& citation : claim.cites) {
    if (seen.insert(citation.claim).second) cites.push_back(citation.claim);
    alternative = alternative || citation.alternative;
    citations.push_back({{"claim", citation.claim},
                         {"alternative", citation.alternative},
                         {"phrase", Span(citation.phrase_begin, citation.phrase_end)}});
  }
  return {{"number", claim.number},
          {"kind", ClaimKindName(claim.kind)},
          {"cites", std::move(cites)},
          {"alternative", alternative},
          {"multiple_dependent", claim.multiple_dependent},
          {"multi_multi", claim.multi_multi},
          {"cites_multi_multi", claim.cites_multi_multi},
          {"category_change", claim.category_change},
          {"header", Span(claim.header_begin, claim.header_end)},
          {"body", Span(claim.body_begin, claim.body_end)},
          {"citations", std::move(citations)}};
}

json FindingJson(const Finding& finding) {
  return {{"code", finding.code},
          {"claim", finding.claim},
          {"severity", SeverityName(finding.severity)},
          {"message", ToUtf8(finding.message)},
          {"phrase", finding.phrase_begin == finding.phrase_end
                         ? json(nullptr)
                         : Span(finding.phrase_begin, finding.phrase_end)},
          {"chain", finding.chain}};
}

json CountsJson(const ClaimCounts& counts, const std::vector<Finding>& findings) {
  std::uint64_t errors = 0;
  std::uint64_t warnings = 0;
  std::uint64_t notes = 0;
  for (const Finding& finding : findings) {
    (finding.severity == Severity::kError ? errors : finding.severity == Severity::kWarning ? warnings : notes) += 1;
  }
  return {{"claims", counts.claims},
          {"deleted", counts.deleted},
          {"independent", counts.independent},
          {"independent_claims", counts.independent_claims},
          {"dependent", counts.dependent},
          {"multiple_dependent", counts.multiple_dependent},
          {"multi_multi", counts.multi_multi},
          {"cites_multi_multi", counts.cites_multi_multi},
          {"citations", counts.citations},
          {"unread_phrases", counts.unread_phrases},
          {"tree_rows", counts.exact_tree_rows},
          {"full_tree_rows", counts.full_tree_rows},
          {"combinations", counts.combinations},
          {"errors", errors},
          {"warnings", warnings},
          {"notes", notes}};
}

json VerdictJson(const Verdict& verdict) {
  json reasons = json::array();
  for (const VerdictReason& reason : verdict.reasons) {
    reasons.push_back(
        {{"rule", reason.rule}, {"label", reason.label}, {"claims", reason.claims}, {"codes", reason.codes}});
  }
  return {{"line", verdict.line}, {"reasons", std::move(reasons)}};
}

std::string DateText(const FilingDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

// The drawn lines of a tree text: rows joined by CR LF, the empty last row left out.
json TreeLines(const ReportTree& drawn) {
  const Text tree = drawn.ToText();
  json lines = json::array();
  std::size_t start = 0;
  while (start < tree.size()) {
    const std::size_t end = tree.find(u"\r\n", start);
    lines.push_back(ToUtf8(std::u16string_view(tree).substr(start, end - start)));
    if (end == Text::npos) break;
    start = end + 2;
  }
  return lines;
}

}  // namespace

std::string ReferenceReportJson(const ClaimsReport& report, std::string_view input) {
  json claims = json::array();
  for (const Claim& claim : report.claims) claims.push_back(ClaimJson(claim));
  json findings = json::array();
  for (const Finding& finding : report.findings) findings.push_back(FindingJson(finding));
  json document = {{"claims", std::move(claims)},
                   {"findings", std::move(findings)},
                   {"counts", CountsJson(report.counts, report.findings)},
                   {"language", std::string(LanguageCode(report.language))},
                   {"office", std::string(OfficeCode(report.office))},
                   {"office_counts",
                    {{"claims", report.office_counts.claims},
                     {"independent", report.office_counts.independent},
                     {"claims_over", report.office_counts.claims_over},
                     {"independent_over", report.office_counts.independent_over},
                     {"multiple_dependent_fee", report.office_counts.multiple_dependent_fee}}},
                   {"tree", TreeLines(report.exact_tree)},
                   {"full_tree", TreeLines(report.full_tree)},
                   {"offsets", "utf-16"}};
  if (report.filed) document["filed"] = DateText(*report.filed);
  document["verdict"] = VerdictJson(MakeVerdict(report));
  if (!input.empty()) document["input"] = std::string(input);
  if (!report.exact_tree_error.empty()) document["tree_error"] = ToUtf8(report.exact_tree_error);
  if (!report.full_tree_error.empty()) document["full_tree_error"] = ToUtf8(report.full_tree_error);
  return document.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace zelkit::testing
