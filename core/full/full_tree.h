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
#include <span>
#include <utility>
#include <vector>

#include "full/full_reading.h"
#include "tree/claim_dependents.h"

namespace zelkit {

// The first claim of each number: a table by number where the numbers are
// dense (as they are in every real text), sorted pairs elsewhere.
class ClaimsByNumber {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  ClaimsByNumber() = default;  // of no claims
  explicit ClaimsByNumber(const std::vector<Claim>& claims);
  // The index in claims of the first claim numbered n; kNone for none.
  std::size_t Find(int n) const;

 private:
  std::vector<std::size_t> dense_;                     // by number, kNone for none
  std::vector<std::pair<int, std::size_t>> sparse_;  // (number, index), ascending
};

struct ClaimGraph {
  ClaimsByNumber first_by_number;
  std::vector<bool> is_first;  // per claim: the first header of its number
  // Per claim: the distinct claims it is drawn under, ascending by number,
  // all claims' lists one after another: claim i's are drawn_under[k] for
  // drawn_under_start[i] <= k < drawn_under_start[i + 1].
  std::vector<std::size_t> drawn_under_start;
  std::vector<std::size_t> drawn_under;

  std::span<const std::size_t> DrawnUnder(std::size_t claim) const {
    return std::span(drawn_under)
        .subspan(drawn_under_start[claim], drawn_under_start[claim + 1] - drawn_under_start[claim]);
  }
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
