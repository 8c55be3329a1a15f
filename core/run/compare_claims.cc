// The comparison as one run: the checks of both texts, the claims matched,
// the rows of the table with their edits, and the citations followed through
// the match.
#include <algorithm>
#include <optional>
#include <vector>

#include "compare/amendment_citations.h"
#include "compare/amendment_rows.h"
#include "compare/match_claims.h"
#include "compare/moved_numbers.h"
#include "compare/new_findings.h"
#include "zelkit/compare.h"
#include "zelkit/zelkit.h"

namespace zelkit {

ClaimsComparison CompareClaims(const Text& before_text, const Text& after_text, const AnalysisLimits& limits,
                               std::optional<ClaimLanguage> language, std::optional<PatentOffice> office) {
  CheckRequest request;
  request.limits = limits;
  request.draw_trees = false;
  request.language = language;
  request.office = office;
  ClaimsComparison comparison;
  comparison.before = CheckClaims(before_text, request);
  comparison.after = CheckClaims(after_text, request);
  const std::vector<Claim>& before = comparison.before.claims;
  const std::vector<Claim>& after = comparison.after.claims;
  const ClaimMatching m = MatchClaims(before_text, before, ClaimKeys(before_text, before), after_text, after,
                                      ClaimKeys(after_text, after));
  const MovedNumbers moved(before, after, m);
  comparison.rows = BuildRows(before_text, before, after_text, after, m, moved);
  CheckCitationsThroughAmendment(after_text, before, after, m, moved, comparison.findings);
  comparison.after_finding_is_new = NewFindings(comparison.before, comparison.after, m);
  return comparison;
}

bool HasErrorAfterAmendment(const ClaimsComparison& comparison) {
  const auto is_error = [](const Finding& f) { return f.severity == Severity::kError; };
  return std::any_of(comparison.after.findings.begin(), comparison.after.findings.end(), is_error) ||
         std::any_of(comparison.findings.begin(), comparison.findings.end(), is_error);
}

}  // namespace zelkit
