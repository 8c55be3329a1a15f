#include "tree/claim_dependents.h"

#include <algorithm>
#include <new>
#include <string_view>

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

// Calls named(p) for every label "(p)" in record with 1 <= p <= claim_count,
// in the order they stand. A label is "(", the decimal number without leading
// zeros and ")", so every "(" opens at most one label.
template <typename Named>
void ForEachLabel(std::u16string_view record, std::size_t claim_count, Named named) {
  const std::size_t max_digits = DigitCount(claim_count);
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (record[i] != u'(') continue;
    std::size_t end = i + 1;
    while (end < record.size() && record[end] >= u'0' && record[end] <= u'9') ++end;
    const std::size_t digits = end - i - 1;
    if (digits == 0 || digits > max_digits || end == record.size() || record[end] != u')' ||
        record[i + 1] == u'0') {
      continue;
    }
    std::size_t p = 0;
    for (std::size_t k = i + 1; k < end; ++k) p = p * 10 + static_cast<std::size_t>(record[k] - u'0');
    if (p <= claim_count) named(p);
    i = end;
  }
}

// Calls named(p) for every number p of entry with 1 <= p <= claim_count, in
// the order they stand: the numbers are the texts between its ","s, and one
// names a claim when it is the decimal number without leading zeros, as a
// label does in the entry's record.
template <typename Named>
void ForEachNumber(std::u16string_view entry, std::size_t claim_count, Named named) {
  const std::size_t max_digits = DigitCount(claim_count);
  std::size_t p = 0;
  std::size_t digits = 0;
  bool number = true;  // the text since the last "," is digits without a leading zero
  for (std::size_t i = 0; i <= entry.size(); ++i) {
    if (i == entry.size() || entry[i] == u',') {
      if (number && digits != 0 && digits <= max_digits && p <= claim_count) named(p);
      p = 0;
      digits = 0;
      number = true;
      continue;
    }
    const char16_t c = entry[i];
    if (c < u'0' || c > u'9' || (digits == 0 && c == u'0')) {
      number = false;
    } else if (++digits <= max_digits) {
      p = p * 10 + static_cast<std::size_t>(c - u'0');
    }
  }
}

// The claims of a record list, as the index reads them: ForEach(visit)
// calls visit(c, record) for every claim in order.
struct RecordClaims {
  const DependencyRecords& records;

  std::size_t size() const { return records.size(); }
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (ClaimNumber c = 1; c <= records.size(); ++c) visit(c, std::u16string_view(records[c - 1]));
  }
  static bool IsIndependent(std::u16string_view record) { return record == u"(*)"; }
  template <typename Named>
  static void ForEachNamed(std::u16string_view record, std::size_t claim_count, Named named) {
    ForEachLabel(record, claim_count, named);
  }
};

// The claims of a reference list: its entries, cut at ";" as the records are
// (a leading ";" dropped, empty entries kept), read in place.
struct ListClaims {
  std::u16string_view list;
  std::size_t count = 0;

  explicit ListClaims(std::u16string_view reference_list) : list(reference_list) {
    if (!list.empty() && list.front() == u';') list.remove_prefix(1);
    if (!list.empty()) count = static_cast<std::size_t>(std::count(list.begin(), list.end(), u';')) + 1;
  }

  std::size_t size() const { return count; }
  template <typename Visit>
  void ForEach(Visit visit) const {
    std::size_t start = 0;
    for (ClaimNumber c = 1; c <= count; ++c) {
      std::size_t end = list.find(u';', start);
      if (end == std::u16string_view::npos) end = list.size();
      visit(c, list.substr(start, end - start));
      start = end + 1;
    }
  }
  static bool IsIndependent(std::u16string_view entry) { return entry == u"*"; }
  template <typename Named>
  static void ForEachNamed(std::u16string_view entry, std::size_t claim_count, Named named) {
    ForEachNumber(entry, claim_count, named);
  }
};

}  // namespace

ClaimDependents::ClaimDependents(const DependencyRecords& records) {
  Index(RecordClaims{records});
}

ClaimDependents ClaimDependents::FromReferenceList(std::u16string_view reference_list) {
  ClaimDependents dependents;
  dependents.Index(ListClaims(reference_list));
  return dependents;
}

// Two passes over the claims, so that the pairs (named claim, naming claim)
// go straight to their places: the first counts the claims that name each
// claim, the second writes them. Time and memory are linear in the records,
// with no list of pairs that grows and moves.
template <typename Claims>
void ClaimDependents::Index(const Claims& claims) {
  const std::size_t n = claims.size();
  // A claim number is kept in 32 bits: more claims than that would need more
  // memory than the index of them could ever get.
  if (n >= UINT32_MAX) throw std::bad_alloc();
  independent_.assign(n + 1, false);
  child_start_.assign(n + 2, 0);
  std::vector<std::uint32_t> last_named_by(n + 1, 0);
  // Each pair once: a number repeated in a record counts once.
  const auto for_each_pair = [&](auto pair) {
    std::fill(last_named_by.begin(), last_named_by.end(), 0);
    claims.ForEach([&](ClaimNumber c, std::u16string_view claim) {
      if (independent_[c]) return;
      Claims::ForEachNamed(claim, n, [&](ClaimNumber p) {
        if (last_named_by[p] == c) return;
        last_named_by[p] = static_cast<std::uint32_t>(c);
        pair(p, c);
      });
    });
  };
  claims.ForEach([&](ClaimNumber c, std::u16string_view claim) {
    independent_[c] = Claims::IsIndependent(claim);
  });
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
  Text message = u"クレームツリーが大きすぎます: ";
  if (size == kSaturated) {
    message += what + u"が上限 " + CountText(limit) + u" " + unit + u"を超えます";
  } else {
    message += CountText(size) + u" " + unit + u"になります (上限 " + CountText(limit) + u" " +
               unit + u")";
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
