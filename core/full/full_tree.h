// The full reading's claims as a graph, and the records its tree is drawn
// from by the exact reading's own stages (BuildTreeRows, DrawClaimTree).
//
//   ClaimGraph graph = BuildClaimGraph(reading.claims);
//   DependencyRecords records = FullTreeRecords(reading, graph, limits);
//   // 【請求項１】Ａ。【請求項２】請求項１に記載のＡ。 gives {"(*)", "(1)"}
//
// A claim is drawn under a claim it cites when that claim has a header, is
// not deleted and comes earlier by number; the other citations (missing,
// deleted, self, later) are findings, never rows. Where a number has several
// headers, the first one counts.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "full/full_reading.h"

namespace zelkit {

struct ClaimGraph {
  std::unordered_map<int, std::size_t> first_by_number;  // number -> index in claims
  std::vector<bool> is_first;  // per claim: the first header of its number
  // Per claim: the distinct claims it is drawn under, ascending by number.
  std::vector<std::vector<std::size_t>> drawn_under;
};

ClaimGraph BuildClaimGraph(const std::vector<Claim>& claims);

// Records by header number: record n − 1 is claim n, "(*)" for a claim drawn
// under no claim, "" for a number without a header or a deleted claim (not
// drawn). Throws TreeTooLargeError when the highest number is above
// limits.max_rows.
DependencyRecords FullTreeRecords(const FullReading& reading, const ClaimGraph& graph,
                                  const AnalysisLimits& limits);

}  // namespace zelkit
