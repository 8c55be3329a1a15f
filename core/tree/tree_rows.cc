#include "tree/tree_rows.h"

#include <cstddef>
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

}  // namespace

TreeSize MeasureTree(const DependencyRecords& records) {
  return MeasureTree(ClaimDependents(records));
}

TreeRows BuildTreeRows(const DependencyRecords& records, const AnalysisLimits& limits) {
  const ClaimDependents dependents(records);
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
