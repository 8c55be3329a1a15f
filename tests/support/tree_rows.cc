#include "support/tree_rows.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace zelkit {

namespace {

using ClaimNumber = ClaimDependents::ClaimNumber;

void AppendLabel(Text& row, ClaimNumber c) {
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

Text ChildRow(ClaimNumber c, std::size_t depth) {
  Text row;
  row.reserve(2 * (depth - 1) + 24);
  row.append(2 * (depth - 1), u' ');
  row += u'└';
  AppendLabel(row, c);
  return row;
}

// Appends the rows of root and its subtree in pre-order. Rows with children
// wait on an explicit stack, so a chain of claims as deep as the records are
// long needs no deeper call stack.
void AppendRootSubtree(const ClaimDependents& dependents, ClaimNumber root, TreeRows& rows) {
  struct Pending {
    ClaimNumber claim;
    std::size_t depth;
    std::size_t next_child;  // index into the children of claim
  };
  Text root_row;
  AppendLabel(root_row, root);
  rows.push_back(std::move(root_row));
  std::vector<Pending> stack{{root, 0, dependents.FirstChild(root)}};
  while (!stack.empty()) {
    Pending& top = stack.back();
    if (top.next_child == dependents.EndOfChildren(top.claim)) {
      stack.pop_back();
      continue;
    }
    const ClaimNumber parent = top.claim;
    const ClaimNumber child = dependents.Child(top.next_child++);
    const std::size_t depth = top.depth + 1;
    rows.push_back(ChildRow(child, depth));
    if (child > parent) stack.push_back({child, depth, dependents.FirstChild(child)});
  }
}

// Calls named(p) for every label "(p)" in record with 1 <= p <= claim_count,
// in the order they stand. A label is "(", the decimal number without leading
// zeros and ")", so every "(" opens at most one label.
template <typename Named>
void ForEachLabel(std::u16string_view record, std::size_t claim_count, Named named) {
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (record[i] != u'(') continue;
    std::size_t end = i + 1;
    while (end < record.size() && record[end] >= u'0' && record[end] <= u'9') ++end;
    if (end == i + 1 || end == record.size() || record[end] != u')' || record[i + 1] == u'0') continue;
    std::size_t p = 0;
    bool fits = true;  // more digits than a claim count has name no claim
    for (std::size_t k = i + 1; k < end; ++k) {
      fits = fits && p <= claim_count;
      p = p * 10 + static_cast<std::size_t>(record[k] - u'0');
    }
    if (fits && p <= claim_count) named(p);
    i = end;
  }
}

}  // namespace

ClaimDependents IndexOfRecords(const DependencyRecords& records) {
  const std::size_t n = records.size();
  ClaimLists lists;
  lists.roots.assign(n + 1, false);
  lists.named_start.assign(n + 2, 0);
  for (std::size_t c = 1; c <= n; ++c) {
    const Text& record = records[c - 1];
    lists.roots[c] = record == u"(*)";
    lists.named_start[c + 1] = lists.named_start[c];
    if (lists.roots[c]) continue;
    ForEachLabel(record, n, [&](std::size_t p) {
      lists.named.push_back(static_cast<std::uint32_t>(p));
      ++lists.named_start[c + 1];
    });
  }
  return ClaimDependents::FromLists(lists);
}

TreeSize MeasureTree(const DependencyRecords& records) {
  return MeasureTree(IndexOfRecords(records));
}

TreeRows BuildTreeRows(const DependencyRecords& records, const AnalysisLimits& limits) {
  const ClaimDependents dependents = IndexOfRecords(records);
  const TreeSize size = MeasureTree(dependents);
  CheckTreeSize(size, limits);
  if (records.empty()) return {u"(1)"};
  TreeRows rows;
  rows.reserve(static_cast<std::size_t>(size.rows) + 1);
  for (const std::size_t root : dependents.Roots()) AppendRootSubtree(dependents, root, rows);
  rows.emplace_back();  // the closing empty row
  return rows;
}

}  // namespace zelkit
