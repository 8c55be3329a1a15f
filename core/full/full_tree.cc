#include "full/full_tree.h"

#include <algorithm>
#include <cstdint>

#include "text/text.h"

namespace zelkit {

ClaimsByNumber::ClaimsByNumber(const std::vector<Claim>& claims) {
  int highest = 0;
  for (const Claim& claim : claims) highest = std::max(highest, claim.number);
  if (static_cast<std::size_t>(highest) <= 4 * claims.size() + 64) {
    dense_.assign(static_cast<std::size_t>(highest) + 1, kNone);
    for (std::size_t i = claims.size(); i-- > 0;) {
      if (claims[i].number >= 0) dense_[static_cast<std::size_t>(claims[i].number)] = i;
    }
    return;
  }
  sparse_.reserve(claims.size());
  for (std::size_t i = 0; i < claims.size(); ++i) sparse_.emplace_back(claims[i].number, i);
  // Stable, so that of equal numbers the first claim comes first.
  std::stable_sort(sparse_.begin(), sparse_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::size_t ClaimsByNumber::Find(int n) const {
  if (!sparse_.empty() || dense_.empty()) {
    const auto found = std::lower_bound(sparse_.begin(), sparse_.end(), n,
                                        [](const auto& pair, int number) { return pair.first < number; });
    return found != sparse_.end() && found->first == n ? found->second : kNone;
  }
  return n >= 0 && static_cast<std::size_t>(n) < dense_.size() ? dense_[static_cast<std::size_t>(n)]
                                                               : kNone;
}

ClaimGraph BuildClaimGraph(const std::vector<Claim>& claims) {
  ClaimGraph graph{ClaimsByNumber(claims), {}, {}, {}};
  graph.is_first.assign(claims.size(), false);
  for (std::size_t i = 0; i < claims.size(); ++i) {
    graph.is_first[i] = graph.first_by_number.Find(claims[i].number) == i;
  }
  graph.drawn_under_start.reserve(claims.size() + 1);
  graph.drawn_under_start.push_back(0);
  std::vector<std::size_t>& all = graph.drawn_under;
  for (std::size_t i = 0; i < claims.size(); ++i) {
    const std::size_t start = all.size();
    for (const Citation& citation : claims[i].cites) {
      if (citation.claim >= claims[i].number) continue;
      const std::size_t found = graph.first_by_number.Find(citation.claim);
      if (found == ClaimsByNumber::kNone) continue;
      if (claims[found].kind == ClaimKind::kDeleted) continue;
      all.push_back(found);
    }
    const auto under = all.begin() + static_cast<std::ptrdiff_t>(start);
    std::sort(under, all.end(), [&claims](std::size_t a, std::size_t b) {
      return claims[a].number < claims[b].number;
    });
    all.erase(std::unique(under, all.end()), all.end());
    graph.drawn_under_start.push_back(all.size());
  }
  return graph;
}

ClaimDependents FullTreeIndex(const FullReading& reading, const ClaimGraph& graph,
                              const AnalysisLimits& limits) {
  const auto highest = static_cast<std::uint64_t>(std::max(reading.highest_number, 0));
  if (highest > limits.max_rows) {
    throw TreeTooLargeError(u"請求項の番号が大きすぎます（" + ClaimName(reading.highest_number) +
                            u"）。全文の読みの樹形図は番号の数だけ行を用意するため、上限 " +
                            CountText(limits.max_rows) + u" 行を超えます。");
  }
  const auto count = static_cast<std::size_t>(highest);
  ClaimLists lists;
  lists.roots.assign(count + 1, false);
  std::vector<std::size_t> drawn(count + 1, SIZE_MAX);  // claim number -> index in claims
  for (std::size_t i = 0; i < reading.claims.size(); ++i) {
    const Claim& claim = reading.claims[i];
    if (!graph.is_first[i] || claim.number < 1 || claim.kind == ClaimKind::kDeleted) continue;
    const auto n = static_cast<std::size_t>(claim.number);
    drawn[n] = i;
    lists.roots[n] = graph.DrawnUnder(i).empty();
  }
  lists.named_start.assign(count + 2, 0);
  for (std::size_t n = 1; n <= count; ++n) {
    lists.named_start[n + 1] = lists.named_start[n];
    if (drawn[n] == SIZE_MAX) continue;
    for (const std::size_t under : graph.DrawnUnder(drawn[n])) {
      lists.named.push_back(static_cast<std::uint32_t>(reading.claims[under].number));
      ++lists.named_start[n + 1];
    }
  }
  return ClaimDependents::FromLists(lists);
}

}  // namespace zelkit
