#include "tree/claim_dependents.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <utility>

#include "exact/scan.h"
#include "text/text.h"

namespace zelkit {

namespace {

using ClaimNumber = ClaimDependents::ClaimNumber;
using Count = std::uint64_t;

constexpr Count kSaturated = UINT64_MAX;

std::size_t DigitCount(std::size_t n) {
  std::size_t digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

// Calls number(p) for every number p of entry with 1 <= p <= claim_count,
// and range(first, last) for every compact range item that names claims
// first to last of them, in the order they stand. The items are the texts
// between the entry's ","s; a number names a claim when it is the decimal
// number without leading zeros, as a label does in the entry's record.
template <typename Number, typename Range>
void ForEachItem(std::u16string_view entry, std::size_t claim_count, Number number, Range range) {
  const std::size_t max_digits = DigitCount(claim_count);
  for (std::size_t start = 0; start <= entry.size();) {
    std::size_t end = start;
    if (start < entry.size() && entry[start] == kRangeItemStart) {
      // kRangeItemStart first kRangeItemTo last, both as the scan wrote them.
      std::size_t first = 0;
      std::size_t last = 0;
      std::size_t* bound = &first;
      for (++end; end < entry.size() && entry[end] != u','; ++end) {
        if (entry[end] == kRangeItemTo) {
          bound = &last;
        } else if (*bound <= claim_count) {
          *bound = *bound * 10 + static_cast<std::size_t>(entry[end] - u'0');
        }
      }
      first = std::max<std::size_t>(first, 1);
      last = std::min(last, claim_count);
      if (first <= last) range(first, last);
      start = end + 1;
      continue;
    }
    std::size_t p = 0;
    std::size_t digits = 0;
    bool is_number = true;  // digits without a leading zero
    for (; end < entry.size() && entry[end] != u','; ++end) {
      const char16_t c = entry[end];
      if (c < u'0' || c > u'9' || (digits == 0 && c == u'0')) {
        is_number = false;
      } else if (++digits <= max_digits) {
        p = p * 10 + static_cast<std::size_t>(c - u'0');
      }
    }
    if (is_number && digits != 0 && digits <= max_digits && p <= claim_count) number(p);
    start = end + 1;
  }
}

// The claims of a reference list: its entries, cut at ";" as the records are
// (a leading ";" dropped, empty entries kept), read in place.
//
// A range item may name thousands of claims that never get a row under which
// anything is drawn (as when every claim names "any of claims 29 to 3,268"
// and none of those has a row); so only claims that can have such a row are
// named here: claim 1, the independent claims, and a claim that names an
// earlier one of them (Prepare). The walks start from the first two and go
// down only to a later claim, so they never look for the dependents of any
// other claim, and the index holds no more pairs than the tree has rows.
class ListClaims {
 public:
  explicit ListClaims(std::u16string_view reference_list) : list_(reference_list) {
    if (!list_.empty() && list_.front() == u';') list_.remove_prefix(1);
    if (!list_.empty()) count_ = static_cast<std::size_t>(std::count(list_.begin(), list_.end(), u';')) + 1;
  }

  std::size_t size() const { return count_; }
  template <typename Visit>
  void ForEach(Visit visit) const {
    std::size_t start = 0;
    for (ClaimNumber c = 1; c <= count_; ++c) {
      std::size_t end = list_.find(u';', start);
      if (end == std::u16string_view::npos) end = list_.size();
      visit(c, list_.substr(start, end - start));
      start = end + 1;
    }
  }
  static bool IsIndependent(std::u16string_view entry) { return entry == u"*"; }

  void Prepare(const std::vector<bool>& independent) {
    reached_.assign(count_ + 1, false);
    std::vector<std::uint32_t> reached_up_to(count_ + 1, 0);  // how many of claims 1..p are
    ForEach([&](ClaimNumber c, std::u16string_view entry) {
      bool reached = c == 1 || independent[c];
      if (!reached) {
        ForEachItem(
            entry, count_, [&](ClaimNumber p) { reached = reached || (p < c && reached_[p]); },
            [&](ClaimNumber first, ClaimNumber last) {
              last = std::min(last, c - 1);
              reached = reached || (first <= last && reached_up_to[last] > reached_up_to[first - 1]);
            });
      }
      reached_[c] = reached;
      reached_up_to[c] = reached_up_to[c - 1] + (reached ? 1 : 0);
    });
    next_reached_.assign(count_ + 2, static_cast<std::uint32_t>(count_ + 1));
    for (ClaimNumber p = count_; p >= 1; --p) {
      next_reached_[p] = reached_[p] ? static_cast<std::uint32_t>(p) : next_reached_[p + 1];
    }
  }

  // The ranges of an entry are joined where they overlap, so that a claim
  // they name over and over is looked at once.
  template <typename Named>
  void ForEachNamed(ClaimNumber, std::u16string_view entry, Named named) const {
    ranges_.clear();
    ForEachItem(
        entry, count_, [&](ClaimNumber p) { if (reached_[p]) named(p); },
        [&](ClaimNumber first, ClaimNumber last) { ranges_.emplace_back(first, last); });
    std::sort(ranges_.begin(), ranges_.end());
    ClaimNumber done = 0;  // every claim up to here is named already
    for (const auto& [first, last] : ranges_) {
      for (ClaimNumber p = next_reached_[std::max(first, done + 1)]; p <= last; p = next_reached_[p + 1]) {
        named(p);
      }
      done = std::max(done, last);
    }
  }

 private:
  std::u16string_view list_;
  std::size_t count_ = 0;
  std::vector<bool> reached_;
  std::vector<std::uint32_t> next_reached_;  // the first reached claim from p on; count_ + 1: none
  mutable std::vector<std::pair<ClaimNumber, ClaimNumber>> ranges_;
};

// Claims given as lists, claim c by its number: roots[c], and named_start
// with named as in ClaimLists.
class GivenClaims {
 public:
  explicit GivenClaims(const ClaimLists& lists) : lists_(lists) {}

  std::size_t size() const { return lists_.roots.size() - 1; }
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (ClaimNumber c = 1; c <= size(); ++c) visit(c, c);
  }
  bool IsIndependent(ClaimNumber c) const { return lists_.roots[c]; }
  void Prepare(const std::vector<bool>& /*independent*/) {}
  template <typename Named>
  void ForEachNamed(ClaimNumber c, ClaimNumber /*claim*/, Named named) const {
    for (std::size_t i = lists_.named_start[c]; i < lists_.named_start[c + 1]; ++i) {
      named(lists_.named[i]);
    }
  }

 private:
  const ClaimLists& lists_;
};

}  // namespace

ClaimDependents ClaimDependents::FromLists(const ClaimLists& lists) {
  ClaimDependents dependents;
  GivenClaims claims(lists);
  dependents.Index(claims);
  return dependents;
}

ClaimDependents ClaimDependents::FromReferenceList(std::u16string_view reference_list) {
  ClaimDependents dependents;
  ListClaims claims(reference_list);
  dependents.Index(claims);
  return dependents;
}

// Two passes over the claims, so that the pairs (named claim, naming claim)
// go straight to their places: the first counts the claims that name each
// claim, the second writes them. Time and memory are linear in the records,
// with no list of pairs that grows and moves.
template <typename Claims>
void ClaimDependents::Index(Claims& claims) {
  const std::size_t n = claims.size();
  // A claim number is kept in 32 bits: more claims than that would need more
  // memory than the index of them could ever get.
  if (n >= UINT32_MAX) throw std::bad_alloc();
  independent_.assign(n + 1, false);
  child_start_.assign(n + 2, 0);
  claims.ForEach([&](ClaimNumber c, auto claim) { independent_[c] = claims.IsIndependent(claim); });
  claims.Prepare(independent_);
  std::vector<std::uint32_t> last_named_by(n + 1, 0);
  // Each pair once: a number repeated in a record counts once.
  const auto for_each_pair = [&](auto pair) {
    std::fill(last_named_by.begin(), last_named_by.end(), 0);
    claims.ForEach([&](ClaimNumber c, auto claim) {
      if (independent_[c]) return;
      claims.ForEachNamed(c, claim, [&](ClaimNumber p) {
        if (last_named_by[p] == c) return;
        last_named_by[p] = static_cast<std::uint32_t>(c);
        pair(p, c);
      });
    });
  };
  for_each_pair([&](ClaimNumber named, ClaimNumber) { ++child_start_[named + 1]; });
  for (ClaimNumber q = 1; q <= n; ++q) child_start_[q + 1] += child_start_[q];
  children_.resize(child_start_[n + 1]);
  // Naming claims come in ascending order, so each claim's children do too.
  std::vector<std::size_t> next(child_start_.begin(), child_start_.end() - 1);
  for_each_pair([&](ClaimNumber named, ClaimNumber naming) {
    children_[next[named]++] = static_cast<std::uint32_t>(naming);
  });
}

std::vector<ClaimNumber> ClaimDependents::Roots() const {
  if (ClaimCount() == 0) return {};
  std::vector<ClaimNumber> roots{1};
  for (ClaimNumber r = 2; r <= ClaimCount(); ++r) {
    if (IsIndependent(r)) roots.push_back(r);
  }
  return roots;
}

namespace {

// Sizes of the subtree under a row of claim q that has children: its rows,
// the sum of their depths below q's row, and the digits of their labels.
struct SubtreeSize {
  Count rows = 0;
  Count depths = 0;
  Count digits = 0;
};

[[noreturn]] void ThrowTooLarge(Count size, Count limit, const Text& unit, const Text& what,
                                TreeTooLargeError::Measure measure) {
  Text message = u"樹形図が大きすぎます：";
  if (size == kSaturated) {
    message += what + u"が上限 " + CountText(limit) + u" " + unit + u"を超えます";
  } else {
    message += CountText(size) + u" " + unit + u"になります（上限 " + CountText(limit) + u" " +
               unit + u"）";
  }
  throw TreeTooLargeError(message, measure, size, limit);
}

}  // namespace

TreeSize MeasureTree(const ClaimDependents& dependents) {
  const std::size_t n = dependents.ClaimCount();
  if (n == 0) return {.rows = 1, .chars = 3, .columns = 0, .digits = 3};  // "(1)", brackets kept
  // A child c of q has a subtree only when c > q, so descending order has
  // every subtree a claim needs ready before it.
  std::vector<SubtreeSize> size(n + 1);
  for (ClaimNumber q = n; q >= 1; --q) {
    SubtreeSize& s = size[q];
    s = {1, 0, DigitCount(q)};
    for (std::size_t i = dependents.FirstChild(q); i < dependents.EndOfChildren(q); ++i) {
      const ClaimNumber c = dependents.Child(i);
      if (c > q) {
        s.rows = AddSaturating(s.rows, size[c].rows);
        s.depths = AddSaturating(s.depths, AddSaturating(size[c].depths, size[c].rows));
        s.digits = AddSaturating(s.digits, size[c].digits);
      } else {
        s.rows = AddSaturating(s.rows, 1);
        s.depths = AddSaturating(s.depths, 1);
        s.digits = AddSaturating(s.digits, DigitCount(c));
      }
    }
  }
  // A drawn row at depth d is d columns of connectors and fillers and the
  // claim number; a CR LF follows every claim row, since the closing empty
  // row comes last.
  TreeSize tree;
  for (const ClaimNumber root : dependents.Roots()) {
    tree.rows = AddSaturating(tree.rows, size[root].rows);
    tree.columns = AddSaturating(tree.columns, size[root].depths);
    tree.digits = AddSaturating(tree.digits, size[root].digits);
  }
  tree.chars = AddSaturating(AddSaturating(tree.columns, tree.digits),
                             AddSaturating(tree.rows, tree.rows));
  return tree;
}

// A row of claim c stands under every row of a claim q that c names, if that
// row has rows under it: a root's row, or a row of q under a claim before q.
// So, in ascending order, expanded[q] = [q is a root] + the expanded rows of
// the claims before q that q names, and rows[c] = [c is a root] + the
// expanded rows of every claim c names.
std::vector<Count> RowsPerClaim(const ClaimDependents& dependents) {
  const std::size_t n = dependents.ClaimCount();
  if (n == 0) return {0, 1};  // the tree of no records, "(1)"
  std::vector<Count> rows(n + 1, 0);
  std::vector<Count> expanded(n + 1, 0);
  for (const ClaimNumber root : dependents.Roots()) rows[root] = expanded[root] = 1;
  for (ClaimNumber q = 1; q <= n; ++q) {
    if (expanded[q] == 0) continue;
    for (std::size_t i = dependents.FirstChild(q); i < dependents.EndOfChildren(q); ++i) {
      const ClaimNumber c = dependents.Child(i);
      rows[c] = AddSaturating(rows[c], expanded[q]);
      if (c > q) expanded[c] = AddSaturating(expanded[c], expanded[q]);
    }
  }
  return rows;
}

void CheckTreeSize(const TreeSize& size, const AnalysisLimits& limits) {
  // A saturated count stands for a size beyond every limit.
  if (size.rows > limits.max_rows || size.rows == kSaturated) {
    ThrowTooLarge(size.rows, limits.max_rows, u"行", u"行数", TreeTooLargeError::Measure::kRows);
  }
  if (size.chars > limits.max_chars || size.chars == kSaturated) {
    ThrowTooLarge(size.chars, limits.max_chars, u"文字", u"文字数",
                  TreeTooLargeError::Measure::kChars);
  }
}

}  // namespace zelkit
