// The full reading's tree written as dependency records, by header number,
// for the literal procedures to draw: the yardstick of the index the checks
// build from the claim graph (full/full_tree.h).
//
//   【請求項１】Ａ。【請求項２】請求項１に記載のＡ。 gives {"(*)", "(1)"}
//
// Record n − 1 is claim n: "(*)" for a claim drawn under no claim, "" for a
// number without a header or a deleted claim (not drawn). Throws
// TreeTooLargeError when the highest number is above limits.max_rows.
#pragma once

#include "full/full_tree.h"

namespace zelkit::testing {

DependencyRecords FullTreeRecords(const FullReading& reading, const ClaimGraph& graph,
                                  const AnalysisLimits& limits);

}  // namespace zelkit::testing
