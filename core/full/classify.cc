#include "full/classify.h"

#include <algorithm>
#include <span>
#include <utility>

#include "text/text.h"

namespace zelkit {

namespace {

constexpr std::size_t kNone = Classification::kNone;

// Two different claims other than itself cited in the alternative: some
// such citation names another claim than the first one does.
bool IsMultipleDependent(const Claim& claim) {
  const Citation* first = nullptr;
  for (const Citation& citation : claim.cites) {
    if (!citation.alternative || citation.claim == claim.number) continue;
    if (first == nullptr) {
      first = &citation;
    } else if (citation.claim != first->claim) {
      return true;
    }
  }
  return false;
}

bool CitesOneClaim(const Claim& claim) {
  for (const Citation& citation : claim.cites) {
    if (citation.claim != claim.cites.front().claim) return false;
  }
  return !claim.cites.empty();
}

// The first alternative citation of each number a claim cites, by number.
using AlternativeCitations = std::vector<std::pair<int, const Citation*>>;

AlternativeCitations AlternativesOf(const Claim& claim) {
  AlternativeCitations first;
  for (const Citation& citation : claim.cites) {
    if (citation.alternative) first.emplace_back(citation.claim, &citation);
  }
  std::stable_sort(first.begin(), first.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return first;
}

const Citation* FirstAlternative(const Claim& claim, int number) {
  for (const Citation& citation : claim.cites) {
    if (citation.alternative && citation.claim == number) return &citation;
  }
  return nullptr;
}

const Citation* FindAlternative(const AlternativeCitations& alternatives, int number) {
  const auto found = std::lower_bound(alternatives.begin(), alternatives.end(), number,
                                      [](const auto& pair, int n) { return pair.first < n; });
  return found != alternatives.end() && found->first == number ? found->second : nullptr;
}

// Claim indices in ascending number order: every drawn citation points to a
// claim earlier in this order, so whatever a claim's class depends on is
// known when the claim is reached.
std::vector<std::size_t> ByNumber(const std::vector<Claim>& claims) {
  std::vector<std::size_t> order(claims.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&claims](std::size_t a, std::size_t b) {
    return claims[a].number < claims[b].number;
  });
  return order;
}

class Classifier {
 public:
  Classifier(const FullReading& reading, const ClaimGraph& graph)
      : claims_(reading.claims), graph_(graph) {
    const std::size_t n = claims_.size();
    out_.claims.resize(n);
    out_.reach.assign(n, kNone);
    out_.next.assign(n, kNone);
    out_.multi_via.assign(n, kNone);
    out_.multi_citation.assign(n, nullptr);
    out_.multi_multi_target.assign(n, kNone);
    out_.toward.assign(n, kNone);
  }

  Classification Run() && {
    for (const std::size_t c : ByNumber(claims_)) {
      if (claims_[c].kind == ClaimKind::kDeleted) continue;
      ClassifyMultiple(c);
      ClassifyCitesMultiMulti(c);
      CountCombinations(c);
    }
    return std::move(out_);
  }

 private:
  void ClassifyMultiple(std::size_t c) {
    const Claim& claim = claims_[c];
    const std::span<const std::size_t> under = graph_.DrawnUnder(c);
    ClaimClass& of = out_.claims[c];
    of.multiple_dependent = IsMultipleDependent(claim);
    if (of.multiple_dependent) {
      out_.reach[c] = out_.next[c] = c;
      // Most claims cite a few claims: looked through as they stand. Long
      // ones (a range of hundreds) are sorted once, so that no claim costs
      // its citations times the claims it is drawn under.
      constexpr std::size_t kFewCitations = 16;
      const bool few = claim.cites.size() <= kFewCitations;
      const AlternativeCitations alternatives = few ? AlternativeCitations() : AlternativesOf(claim);
      for (const std::size_t d : under) {
        if (out_.reach[d] == kNone) continue;
        const Citation* alternative = few ? FirstAlternative(claim, claims_[d].number)
                                          : FindAlternative(alternatives, claims_[d].number);
        if (alternative == nullptr) continue;
        of.multi_multi = true;
        out_.multi_via[c] = d;
        out_.multi_citation[c] = alternative;
        out_.multi_multi_target[c] = c;
        break;
      }
      if (!of.multi_multi) MarkCumulative(c, under);
    } else if (under.size() == 1 && CitesOneClaim(claim) && out_.reach[under[0]] != kNone) {
      out_.reach[c] = out_.reach[under[0]];
      out_.next[c] = under[0];
    }
  }

  // Not multi-multi, so each drawn citation that leads to a multiple-
  // dependent claim is cumulative.
  void MarkCumulative(std::size_t c, std::span<const std::size_t> under) {
    for (const std::size_t d : under) {
      if (out_.reach[d] == kNone) continue;
      for (const Citation& citation : claims_[c].cites) {
        if (citation.claim != claims_[d].number) continue;
        out_.claims[c].multi_multi_cumulative = true;
        out_.multi_via[c] = d;
        out_.multi_citation[c] = &citation;
        return;
      }
    }
  }

  void ClassifyCitesMultiMulti(std::size_t c) {
    if (out_.claims[c].multi_multi) return;
    for (const std::size_t d : graph_.DrawnUnder(c)) {
      if (out_.multi_multi_target[d] == kNone) continue;
      out_.claims[c].cites_multi_multi = true;
      out_.multi_multi_target[c] = out_.multi_multi_target[d];
      out_.toward[c] = d;
      return;
    }
  }

  void CountCombinations(std::size_t c) {
    if (!graph_.is_first[c]) return;
    const std::span<const std::size_t> under = graph_.DrawnUnder(c);
    std::uint64_t paths = under.empty() ? 1 : 0;
    for (const std::size_t d : under) paths = AddSaturating(paths, out_.claims[d].combinations);
    out_.claims[c].combinations = paths;
  }

  const std::vector<Claim>& claims_;
  const ClaimGraph& graph_;
  Classification out_;
};

}  // namespace

Classification ClassifyClaims(const FullReading& reading, const ClaimGraph& graph) {
  return Classifier(reading, graph).Run();
}

}  // namespace zelkit
