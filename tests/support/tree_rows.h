// Claim tree construction: the dependency records arranged into tree rows.
//
// TreeRows holds one text per line of the tree, in display order. A root row
// is a label alone, "(1)"; the row of a claim at depth d >= 1 is 2·(d−1)
// ASCII spaces, the corner "└" and its label. The list ends with one empty
// row, or is the single row "(1)" when there are no records.
//
//   BuildTreeRows({u"(*)", u"(1)"}) == {u"(1)", u"└(2)", u""}
//
// The tree: claim 1 is the first root whatever its record says; every further
// claim whose record is exactly "(*)" is a root too, in claim order. A record
// names claim p when it contains the label "(p)" as plain text, so "(01)"
// names nothing, a repeated label counts once and labels above the number of
// records are never looked for. Under a row of claim q stand, in claim order,
// rows of every claim whose record names q, each with its own subtree, so a
// claim is shown under every appearance of every claim it names. A row of
// claim c under a row of claim q has children of its own only when c > q: a
// reference to the claim itself or to a later claim gives a leaf, and every
// tree is finite.
//
// The work is proportional to the records plus the rows built; nothing
// recurses to the depth of the tree.
//
// Throws TreeTooLargeError, before building any row, when the tree would
// exceed limits: limits.max_rows counts the rows that show a claim (the lines
// of the tree; the closing empty row is not counted), limits.max_chars the
// UTF-16 code units of the text that DrawClaimTree makes of the rows (CR LF
// between rows included). The row list itself holds at most twice as many
// code units as that text.
#pragma once

#include "tree/claim_dependents.h"
#include "zelkit/zelkit.h"

namespace zelkit {

using TreeRows = TextArray;

// The index of the records: a record names claim p when it contains the
// label "(p)" as plain text, so "(01)" names nothing, a repeated label counts
// once and labels above the number of records are never looked for; "(*)" is
// an independent claim.
ClaimDependents IndexOfRecords(const DependencyRecords& records);

TreeRows BuildTreeRows(const DependencyRecords& records, const AnalysisLimits& limits = {});

// The size of the tree BuildTreeRows would build, measured without building
// it (TreeSize is declared with the claim index).
TreeSize MeasureTree(const DependencyRecords& records);

}  // namespace zelkit
