#include "tree/tree_rows.h"

#include <cstddef>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "text/text.h"

namespace zelkit {

namespace {

using Claim = std::size_t;  // 1-based claim number
using Count = std::uint64_t;

constexpr Count kSaturated = std::numeric_limits<Count>::max();

// Sizes of exploding trees do not fit in 64 bits; they stick at kSaturated.
Count AddSaturating(Count a, Count b) { return a > kSaturated - b ? kSaturated : a + b; }

std::size_t DigitCount(std::size_t n) {
  std::size_t digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

// For every claim, the claims whose records name it, ascending; and which
// claims are independent. Claim numbers index the vectors directly (element 0
// is unused).
class ClaimReferences {
 public:
  explicit ClaimReferences(const DependencyRecords& records);

  std::size_t ClaimCount() const { return independent_.size() - 1; }
  bool IsIndependent(Claim c) const { return independent_[c]; }
  std::size_t FirstChild(Claim q) const { return child_start_[q]; }
  std::size_t EndOfChildren(Claim q) const { return child_start_[q + 1]; }
  Claim Child(std::size_t index) const { return children_[index]; }

 private:
  std::vector<bool> independent_;
  std::vector<std::size_t> child_start_;  // children of q: [child_start_[q], child_start_[q + 1])
  std::vector<Claim> children_;
};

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

ClaimReferences::ClaimReferences(const DependencyRecords& records)
    : independent_(records.size() + 1, false), child_start_(records.size() + 2, 0) {
  const std::size_t n = records.size();
  // (named claim, naming claim) pairs, each pair once, in naming-claim order.
  std::vector<std::pair<Claim, Claim>> names;
  std::vector<Claim> last_named_by(n + 1, 0);
  for (Claim c = 1; c <= n; ++c) {
    const Text& record = records[c - 1];
    if (record == u"(*)") {
      independent_[c] = true;
      continue;
    }
    ForEachLabel(record, n, [&](Claim p) {
      if (last_named_by[p] == c) return;
      last_named_by[p] = c;
      names.emplace_back(p, c);
      ++child_start_[p + 1];
    });
  }
  for (Claim q = 1; q <= n; ++q) child_start_[q + 1] += child_start_[q];
  children_.resize(names.size());
  std::vector<std::size_t> next(child_start_.begin(), child_start_.end() - 1);
  for (const auto& [named, naming] : names) children_[next[named]++] = naming;
}

// The roots in display order: claim 1, then the other independent claims.
std::vector<Claim> Roots(const ClaimReferences& references) {
  std::vector<Claim> roots{1};
  for (Claim r = 2; r <= references.ClaimCount(); ++r) {
    if (references.IsIndependent(r)) roots.push_back(r);
  }
  return roots;
}

// Sizes of the subtree under a row of claim q that has children: its rows,
// the sum of their depths below q's row, and the digits of their labels.
struct SubtreeSize {
  Count rows = 0;
  Count depths = 0;
  Count digits = 0;
};

TreeSize Measure(const ClaimReferences& references) {
  const std::size_t n = references.ClaimCount();
  if (n == 0) return {1, 3};  // the single row "(1)", drawn with its brackets
  // A child c of q has a subtree only when c > q, so descending order has
  // every subtree a claim needs ready before it.
  std::vector<SubtreeSize> size(n + 1);
  for (Claim q = n; q >= 1; --q) {
    SubtreeSize& s = size[q];
    s = {1, 0, DigitCount(q)};
    for (std::size_t i = references.FirstChild(q); i < references.EndOfChildren(q); ++i) {
      const Claim c = references.Child(i);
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
  // claim number.
  // A CR LF follows every claim row, since the closing empty row comes last.
  TreeSize tree;
  for (const Claim root : Roots(references)) {
    tree.rows = AddSaturating(tree.rows, size[root].rows);
    tree.chars = AddSaturating(tree.chars, AddSaturating(size[root].depths, size[root].digits));
  }
  tree.chars = AddSaturating(tree.chars, AddSaturating(tree.rows, tree.rows));
  return tree;
}

[[noreturn]] void ThrowTooLarge(Count size, Count limit, const Text& unit, const Text& what) {
  Text message = u"クレームツリーが大きすぎます: ";
  if (size == kSaturated) {
    message += what + u"が上限 " + CountText(limit) + u" " + unit + u"を超えます";
  } else {
    message += CountText(size) + u" " + unit + u"になります (上限 " + CountText(limit) + u" " +
               unit + u")";
  }
  throw TreeTooLargeError(message);
}

void CheckLimits(const TreeSize& size, const AnalysisLimits& limits) {
  // A saturated count stands for a size beyond every limit.
  if (size.rows > limits.max_rows || size.rows == kSaturated) {
    ThrowTooLarge(size.rows, limits.max_rows, u"行", u"行数");
  }
  if (size.chars > limits.max_chars || size.chars == kSaturated) {
    ThrowTooLarge(size.chars, limits.max_chars, u"文字", u"文字数");
  }
}

void AppendLabel(Text& row, Claim c) {
  char16_t label[24];
  std::size_t start = sizeof label / sizeof label[0];
  const std::size_t end = start;
  label[--start] = u')';
  do {
    label[--start] = static_cast<char16_t>(u'0' + c % 10);
    c /= 10;
  } while (c != 0);
  label[--start] = u'(';
  row.append(label + start, label + end);
}

Text ChildRow(Claim c, std::size_t depth) {
  Text row;
  row.reserve(2 * (depth - 1) + DigitCount(c) + 3);
  row.append(2 * (depth - 1), u' ');
  row += u'└';
  AppendLabel(row, c);
  return row;
}

// Appends the rows of root and its subtree in pre-order. Rows with children
// wait on an explicit stack, so a chain of claims as deep as the records are
// long needs no deeper call stack.
void AppendRootSubtree(const ClaimReferences& references, Claim root, TreeRows& rows) {
  struct Pending {
    Claim claim;
    std::size_t depth;
    std::size_t next_child;  // index into the children of claim
  };
  Text root_row;
  AppendLabel(root_row, root);
  rows.push_back(std::move(root_row));
  std::vector<Pending> stack{{root, 0, references.FirstChild(root)}};
  while (!stack.empty()) {
    Pending& top = stack.back();
    if (top.next_child == references.EndOfChildren(top.claim)) {
      stack.pop_back();
      continue;
    }
    const Claim parent = top.claim;
    const Claim child = references.Child(top.next_child++);
    const std::size_t depth = top.depth + 1;
    rows.push_back(ChildRow(child, depth));
    if (child > parent) stack.push_back({child, depth, references.FirstChild(child)});
  }
}

}  // namespace

TreeSize MeasureTree(const DependencyRecords& records) {
  return Measure(ClaimReferences(records));
}

TreeRows BuildTreeRows(const DependencyRecords& records, const AnalysisLimits& limits) {
  const ClaimReferences references(records);
  const TreeSize size = Measure(references);
  CheckLimits(size, limits);
  if (records.empty()) return {u"(1)"};
  TreeRows rows;
  rows.reserve(static_cast<std::size_t>(size.rows) + 1);
  for (const std::size_t root : Roots(references)) AppendRootSubtree(references, root, rows);
  rows.emplace_back();  // the closing empty row
  return rows;
}

}  // namespace zelkit
