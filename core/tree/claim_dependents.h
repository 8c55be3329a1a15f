// The claim tree as an index: for every claim, the claims that name it, and
// which claims are roots. The drawing (draw/write_claim_tree.h), the size
// check and each claim's rows all read the tree from here, so they cannot
// disagree on its shape; both readings build one, the exact one from its
// reference list, the full one from its claim graph.
//
//   const ClaimDependents dependents = ClaimDependents::FromReferenceList(list);
//   const TreeSize size = MeasureTree(dependents);
//   CheckTreeSize(size, limits);                 // throws TreeTooLargeError
//
// The roots are claim 1, whatever it names, and every other independent
// claim, in claim order. Under a row of claim q stand, in claim order, rows
// of every claim that names q, a claim named twice counting once; a row of
// claim c under a row of claim q has children of its own only when c > q,
// so every tree is finite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace zelkit {

// A tree given claim by claim, as the full reading knows it: claim c
// (1-based) is a root when roots[c] is set (roots[0] is unused, so roots has
// one element more than there are claims), and names
// named[named_start[c]] … named[named_start[c + 1] − 1] (a claim named twice
// counts once).
// A root names none.
struct ClaimLists {
  std::vector<bool> roots;
  std::vector<std::size_t> named_start;  // roots.size() + 1 elements
  std::vector<std::uint32_t> named;
};

class ClaimDependents {
 public:
  ClaimDependents() = default;  // the index of no claims

  using ClaimNumber = std::size_t;  // 1-based claim number

  // The index read straight from a reference list (";" + entry per claim,
  // see exact/scan.h), its ranges written out or compact, without writing
  // the records: an entry's number names claim p when it is p in decimal
  // without a leading zero (as a record's label "(p)" names it), a range item every claim from its first to its last
  // number, and the entry "*" is an independent claim. It holds the claims
  // naming q only where q can have a row with rows under it (claim 1, the
  // independent claims, and those naming an earlier such claim): the tree,
  // its size and its drawing are those of the records' index, and time and
  // memory go with the list's length and the tree's rows, not with the
  // numbers its ranges stand for.
  static ClaimDependents FromReferenceList(std::u16string_view reference_list);

  // The index of lists: time and memory linear in them.
  static ClaimDependents FromLists(const ClaimLists& lists);

  std::size_t ClaimCount() const { return independent_.size() - 1; }
  bool IsIndependent(ClaimNumber c) const { return independent_[c]; }
  // The claims naming q are Child(i) for FirstChild(q) <= i < EndOfChildren(q),
  // ascending.
  std::size_t FirstChild(ClaimNumber q) const { return child_start_[q]; }
  std::size_t EndOfChildren(ClaimNumber q) const { return child_start_[q + 1]; }
  ClaimNumber Child(std::size_t index) const { return children_[index]; }

  // The roots in display order: claim 1 (whatever its record says), then the
  // other claims whose record is exactly "(*)". Empty when there are no
  // records.
  std::vector<ClaimNumber> Roots() const;

  // The same roots and the same claims under each claim: the same tree.
  bool operator==(const ClaimDependents&) const = default;

 private:
  template <typename Claims>
  void Index(Claims& claims);

  std::vector<bool> independent_;
  std::vector<std::size_t> child_start_;  // children of q: [child_start_[q], child_start_[q + 1])
  std::vector<std::uint32_t> children_;  // claim numbers, which fit in 32 bits
};

// The size of the drawn tree. A count that does not fit in 64 bits is
// UINT64_MAX.
struct TreeSize {
  std::uint64_t rows = 0;   // rows that show a claim: TreeRows without the closing empty row
  std::uint64_t chars = 0;  // code units of the drawn text, CR LF included
  // Its parts: chars == columns + digits + 2 * rows, except for the tree of
  // no records, the single row "(1)" without a line break (chars == digits == 3).
  std::uint64_t columns = 0;  // connectors, bars and fillers: the sum of the rows' depths
  std::uint64_t digits = 0;   // the claim numbers' digits
};

TreeSize MeasureTree(const ClaimDependents& dependents);

// For every claim, how many rows of the drawn tree show it: element c is
// claim c's (element 0 stays 0); the tree of no records shows claim 1 once,
// as "(1)". A count that does not fit in 64 bits is
// UINT64_MAX. Linear in the index, like MeasureTree: nothing is drawn.
std::vector<std::uint64_t> RowsPerClaim(const ClaimDependents& dependents);

// Throws TreeTooLargeError when size exceeds limits.max_rows or
// limits.max_chars; the message says how large the tree would be and what the
// limit is.
void CheckTreeSize(const TreeSize& size, const AnalysisLimits& limits);

}  // namespace zelkit
