#include "analysis/records.h"
#include "draw/draw_claim_tree.h"
#include "tree/tree_rows.h"

namespace zelkit {

DependencyRecords AnalyseDependencies(const Text& input_text, const AnalysisLimits& limits) {
  const ClaimReferencePattern pattern;
  ClaimLines claim_lines = PrepareClaimText(input_text);
  const ReferenceList reference_list = ScanClaimReferences(claim_lines, pattern, limits);
  return BuildDependencyRecords(reference_list);
}

Text RunAnalysis(const Text& input_text, const AnalysisLimits& limits) {
  // The claim lines are released inside AnalyseDependencies, as soon as the
  // records exist.
  const DependencyRecords records = AnalyseDependencies(input_text, limits);
  return DrawClaimTree(BuildTreeRows(records, limits));
}

}  // namespace zelkit
