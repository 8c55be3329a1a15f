// Claim tree construction: the dependency records arranged into tree rows.
//
// TreeRows holds one text per line of the tree, in display order. A root row
// is a label alone, "(1)"; the row of a claim at depth d >= 1 is 2·(d−1)
// ASCII spaces, the corner "└" and its label. The list ends with one empty
// row, or is the single row "(1)" when there are no records.
//
//   BuildTreeRows({u"(*)", u"(1)"}) == {u"(1)", u"└(2)", u""}
//
// Throws TreeTooLargeError, before building any row, when the tree would
// exceed limits.
#pragma once

#include "zelkit/zelkit.h"

namespace zelkit {

using TreeRows = TextArray;

TreeRows BuildTreeRows(const DependencyRecords& records, const AnalysisLimits& limits = {});

}  // namespace zelkit
