// The checks on the full reading: numbering, citations that cannot hold, the
// multi-multi rule, and the counts.
//
//   ClaimGraph graph = BuildClaimGraph(reading.claims);
//   std::vector<Finding> found = CheckNumbering(text, reading);
//   CheckMultiMulti(text, reading, graph, found);  // also marks the claims
//
// Each function appends its findings in text order. None fails.
#pragma once

#include <vector>

#include "full/full_tree.h"

namespace zelkit {

// "numbering": headers that do not run 1, 2, 3 … (gaps, repeats, order).
void CheckNumbering(TextView text, const FullReading& reading, std::vector<Finding>& findings);

// "missing-claim", "deleted-claim", "self-reference", "later-reference": one
// finding per phrase and kind, naming every claim of that kind it cites;
// "too-many-citations" when the reading stopped at limits.max_citations.
void CheckCitations(TextView text, const FullReading& reading, const ClaimGraph& graph,
                    std::vector<Finding>& findings);

// Marks multiple_dependent, multi_multi and cites_multi_multi on the claims
// and adds "multi-multi" and "cites-multi-multi" findings with their chains.
// Only citations the full tree draws (earlier, existing, not deleted claims)
// make a chain.
void CheckMultiMulti(TextView text, FullReading& reading, const ClaimGraph& graph,
                     std::vector<Finding>& findings);

// Everything but the tree rows, which the caller fills in; each claim's
// combinations too.
ClaimCounts CountClaims(FullReading& reading, const ClaimGraph& graph);

}  // namespace zelkit
