// The full reading's claims as a graph, and the tree's index made from it,
// which the exact reading's drawing draws (draw/write_claim_tree.h).
//
//   ClaimGraph graph = BuildClaimGraph(reading.claims);
//   ClaimDependents index = FullTreeIndex(reading, graph, limits);
//   // 【請求項１】Ａ。【請求項２】請求項１に記載のＡ。: claim 1 a root, claim 2 under it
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
#include "tree/claim_dependents.h"

namespace zelkit {

struct ClaimGraph {
  std::unordered_map<int, std::size_t> first_by_number;  // number -> index in claims
  std::vector<bool> is_first;  // per claim: the first header of its number
  // Per claim: the distinct claims it is drawn under, ascending by number.
  std::vector<std::vector<std::size_t>> drawn_under;
};

ClaimGraph BuildClaimGraph(const std::vector<Claim>& claims);

// The tree by header number: claim n of the index is the claim whose header
// is the first to say n; it is a root when it is drawn under no claim, and
// names the claims it is drawn under. A number without a header, and a
// deleted claim, is no root and names nothing, so it is not drawn (claim 1
// is drawn all the same, as the first root of every tree). Throws
// TreeTooLargeError when the highest number is above limits.max_rows.
ClaimDependents FullTreeIndex(const FullReading& reading, const ClaimGraph& graph,
                              const AnalysisLimits& limits);

}  // namespace zelkit
