// What the antecedent checks of every language share: the claims a claim
// draws its terms from, and whether a claim, or the claims it draws on, hold
// a term.
//
//   CitedBranches branches;
//   branches.Collect(reading, graph, is_branch, mark_unresolved);
//   TermHolders holders(budget);
//   holders.Start(reading.claims.size());          // for each term in turn
//   holders.Check(c, branches, reading, written_before, lacking);
//
// A claim that cites in the alternative must find the term in every claim it
// so cites (each may be the claim it is read with); one that cites claims
// together finds it in any of them. Both are followed through the claims
// those cite, with a stack of their own, as chains may be thousands of
// claims long, and within a budget of steps, past which nothing is said.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "full/full_reading.h"
#include "zelkit/report.h"
#include "full/full_tree.h"

namespace zelkit {

// The places of items in an order by key (each below key_count), those of
// one key in their own order: each key's references are checked together,
// with what is known of the claims for that key alone.
template <typename Items, typename KeyOf>
std::vector<std::uint32_t> OrderByKey(const Items& items, std::size_t key_count, KeyOf key_of) {
  std::vector<std::uint32_t> start(key_count + 1, 0);
  for (const auto& item : items) ++start[key_of(item) + 1];
  for (std::size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  std::vector<std::uint32_t> order(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) order[start[key_of(items[i])]++] = static_cast<std::uint32_t>(i);
  return order;
}

// The indices of found in text order (by first, the reference's place in
// the order it was read): the places are sorted, never the findings, which
// tens of thousands of claims may each have.
template <typename Found>
std::vector<std::uint32_t> InTextOrder(const std::vector<std::pair<std::size_t, Found>>& found) {
  std::vector<std::uint32_t> in_order(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) in_order[i] = static_cast<std::uint32_t>(i);
  const auto by_place = [&found](std::uint32_t a, std::uint32_t b) { return found[a].first < found[b].first; };
  if (!std::is_sorted(in_order.begin(), in_order.end(), by_place)) std::sort(in_order.begin(), in_order.end(), by_place);
  return in_order;
}

class CitedBranches {
 public:
  // Each claim's branches: the earlier, existing claims it cites for which
  // is_branch(index) holds, each once, the alternative ones first. With
  // mark_unresolved, a claim citing itself, a later or a missing claim is
  // unresolved: what it draws on is not known. Linear in the citations.
  template <typename IsBranch>
  void Collect(const FullReading& reading, const ClaimGraph& graph, IsBranch is_branch, bool mark_unresolved) {
    const std::size_t count = reading.claims.size();
    drawn_.clear();
    drawn_start_.assign(count + 1, 0);
    alternative_end_.assign(count, 0);
    unresolved_.assign(count, false);
    // The last claim that took each claim, as an alternative and as a
    // cumulative branch: a claim that cites every claim before it (the old
    // 請求項１～ｎ−１のいずれか一項 style) is not searched for each.
    constexpr std::uint32_t kNobody = UINT32_MAX;
    std::vector<std::uint32_t> taken_as_alternative(count, kNobody);
    std::vector<std::uint32_t> taken_as_cumulative(count, kNobody);
    std::vector<std::uint32_t> cumulative;
    for (std::size_t c = 0; c < count; ++c) {
      const Claim& claim = reading.claims[c];
      const auto self = static_cast<std::uint32_t>(c);
      cumulative.clear();
      for (const Citation& citation : claim.cites) {
        const std::size_t cited =
            citation.claim < claim.number ? graph.first_by_number.Find(citation.claim) : ClaimsByNumber::kNone;
        if (cited == ClaimsByNumber::kNone) {
          if (mark_unresolved) unresolved_[c] = true;
          continue;
        }
        if (!is_branch(cited)) continue;
        const auto id = static_cast<std::uint32_t>(cited);
        if (citation.alternative) {
          if (taken_as_alternative[id] != self) drawn_.push_back(id);
          taken_as_alternative[id] = self;
        } else if (taken_as_cumulative[id] != self) {
          taken_as_cumulative[id] = self;
          cumulative.push_back(id);
        }
      }
      alternative_end_[c] = static_cast<std::uint32_t>(drawn_.size());
      drawn_.insert(drawn_.end(), cumulative.begin(), cumulative.end());
      drawn_start_[c + 1] = static_cast<std::uint32_t>(drawn_.size());
    }
  }

  std::span<const std::uint32_t> Alternative(std::size_t c) const {
    return std::span<const std::uint32_t>(drawn_).subspan(drawn_start_[c], alternative_end_[c] - drawn_start_[c]);
  }
  std::span<const std::uint32_t> Cumulative(std::size_t c) const {
    return std::span<const std::uint32_t>(drawn_).subspan(alternative_end_[c], drawn_start_[c + 1] - alternative_end_[c]);
  }
  bool HasBranches(std::size_t c) const { return drawn_start_[c + 1] > drawn_start_[c]; }
  bool Unresolved(std::size_t c) const { return unresolved_[c]; }

 private:
  // Claim c's branches are drawn_[drawn_start_[c], drawn_start_[c + 1]),
  // the alternative ones up to alternative_end_[c].
  std::vector<std::uint32_t> drawn_;
  std::vector<std::uint32_t> drawn_start_;
  std::vector<std::uint32_t> alternative_end_;
  std::vector<bool> unresolved_;
};

class TermHolders {
 public:
  enum class Verdict { kFound, kMissing, kUnchecked };

  explicit TermHolders(std::size_t budget) : budget_(budget) {}

  // A new term: nothing known of any claim.
  void Start(std::size_t claims) {
    held_.assign(claims, kUnknown);
    touched_.clear();
  }
  void Forget() {
    for (const std::size_t c : touched_) held_[c] = kUnknown;
    touched_.clear();
  }
  bool HasBudget() const { return budget_ > 0; }

  // Whether claim c's reference finds its term: written_before(c) says
  // whether c writes it before the reference, writes(k) whether claim k
  // writes it at all. lacking: the claims cited in the alternative without
  // it, where another such claim has it.
  template <typename WrittenBefore, typename Writes>
  Verdict Check(std::size_t c, const CitedBranches& branches, const FullReading& reading,
                WrittenBefore written_before, Writes writes, std::vector<int>& lacking) {
    if (written_before(c)) return Verdict::kFound;
    if (branches.Unresolved(c)) return Verdict::kUnchecked;
    for (const std::size_t cited : branches.Cumulative(c)) {
      bool holds = false;
      if (!Holds(cited, branches, writes, holds)) return Verdict::kUnchecked;
      if (holds) return Verdict::kFound;
    }
    bool some = false;
    for (const std::size_t cited : branches.Alternative(c)) {
      bool holds = false;
      if (!Holds(cited, branches, writes, holds)) return Verdict::kUnchecked;
      some = some || holds;
      if (!holds) lacking.push_back(reading.claims[cited].number);
    }
    if (!branches.Alternative(c).empty() && lacking.empty()) return Verdict::kFound;
    if (!some) lacking.clear();
    return Verdict::kMissing;
  }

 private:
  enum : std::uint8_t { kUnknown, kHeld, kNotHeld };

  struct Frame {
    std::size_t claim = 0;
    std::size_t next = 0;  // the next branch, alternative ones first
  };

  // Whether claim start or its branches hold the term, kept in held_ for the
  // term being checked. False when the budget ran out.
  template <typename Writes>
  bool Holds(std::size_t start, const CitedBranches& branches, Writes writes, bool& holds) {
    stack_.clear();
    stack_.push_back({start, 0});
    while (!stack_.empty()) {
      Frame& frame = stack_.back();
      const std::size_t c = frame.claim;
      if (held_[c] != kUnknown) {
        stack_.pop_back();
        continue;
      }
      if (frame.next == 0 && writes(c)) {
        Hold(c, true);
        stack_.pop_back();
        continue;
      }
      const std::span<const std::uint32_t> alternative = branches.Alternative(c);
      const std::span<const std::uint32_t> cumulative = branches.Cumulative(c);
      if (frame.next < alternative.size() + cumulative.size()) {
        const std::size_t next = frame.next < alternative.size() ? alternative[frame.next]
                                                                 : cumulative[frame.next - alternative.size()];
        ++frame.next;
        if (held_[next] == kUnknown) {
          if (budget_ == 0) return false;
          --budget_;
          stack_.push_back({next, 0});
        }
        continue;
      }
      Hold(c, FromBranches(c, branches));
      stack_.pop_back();
    }
    holds = held_[start] == kHeld;
    return true;
  }

  void Hold(std::size_t c, bool holds) {
    held_[c] = holds ? kHeld : kNotHeld;
    touched_.push_back(c);
  }

  // From the claims c draws on, once each is known; a claim whose branches
  // are not known is taken to hold it.
  bool FromBranches(std::size_t c, const CitedBranches& branches) const {
    if (branches.Unresolved(c)) return true;
    const auto held = [&](std::size_t cited) { return held_[cited] == kHeld; };
    const std::span<const std::uint32_t> alternative = branches.Alternative(c);
    const std::span<const std::uint32_t> cumulative = branches.Cumulative(c);
    return std::any_of(cumulative.begin(), cumulative.end(), held) ||
           (!alternative.empty() && std::all_of(alternative.begin(), alternative.end(), held));
  }

  std::size_t budget_;
  std::vector<std::uint8_t> held_;  // per claim, for the term being checked
  std::vector<std::size_t> touched_;
  std::vector<Frame> stack_;
};

// Every reference in needed (each with its claim, key and place pos) whose
// term neither its claim writes before it nor the claims it draws on hold,
// made into a finding by make(reference, lacking), in text order; the
// references skip(reference) holds for are left alone. mentions(c, key,
// before) tells whether claim c writes key's term before place before
// (kAnywhere: at all). Each key's references are checked together, with
// what is known of the claims for that key alone, within holders' budget.
inline constexpr std::uint32_t kAnywhere = UINT32_MAX;
template <typename Needed, typename Mentions, typename Skip, typename Make>
std::vector<Finding> FindUnheldTerms(const std::vector<Needed>& needed, std::size_t key_count,
                                     const CitedBranches& branches, const FullReading& reading, TermHolders& holders,
                                     Mentions mentions, Skip skip, Make make) {
  const std::vector<std::uint32_t> order =
      OrderByKey(needed, key_count, [](const Needed& reference) { return reference.key; });
  holders.Start(reading.claims.size());
  std::vector<std::pair<std::size_t, Finding>> found;
  std::vector<int> lacking;
  for (std::size_t i = 0; i < order.size() && holders.HasBudget(); ++i) {
    const Needed& reference = needed[order[i]];
    if (i > 0 && reference.key != needed[order[i - 1]].key) holders.Forget();
    if (skip(reference)) continue;
    lacking.clear();
    const auto written_before = [&](std::size_t c) { return mentions(c, reference.key, reference.pos); };
    const auto writes = [&](std::size_t c) { return mentions(c, reference.key, kAnywhere); };
    if (holders.Check(reference.claim, branches, reading, written_before, writes, lacking) ==
        TermHolders::Verdict::kMissing) {
      found.emplace_back(order[i], make(reference, lacking));
    }
  }
  std::vector<Finding> in_order;
  in_order.reserve(found.size());
  for (const std::uint32_t f : InTextOrder(found)) in_order.push_back(std::move(found[f].second));
  return in_order;
}

}  // namespace zelkit
