#include "support/full_tree_records.h"

#include <algorithm>
#include <cstdint>

#include "text/text.h"

namespace zelkit::testing {

DependencyRecords FullTreeRecords(const FullReading& reading, const ClaimGraph& graph,
                                  const AnalysisLimits& limits) {
  const auto highest = static_cast<std::uint64_t>(std::max(reading.highest_number, 0));
  if (highest > limits.max_rows) throw TreeTooLargeError(u"too many numbers");
  DependencyRecords records(static_cast<std::size_t>(highest));
  for (std::size_t i = 0; i < reading.claims.size(); ++i) {
    const Claim& claim = reading.claims[i];
    if (!graph.is_first[i] || claim.number < 1 || claim.kind == ClaimKind::kDeleted) continue;
    Text& record = records[static_cast<std::size_t>(claim.number) - 1];
    for (const std::size_t under : graph.DrawnUnder(i)) {
      if (!record.empty()) record += u',';
      record += u"(" + NumberText(reading.claims[under].number) + u")";
    }
    if (record.empty()) record = u"(*)";
  }
  return records;
}

}  // namespace zelkit::testing
