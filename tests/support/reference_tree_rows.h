// The tree rows built the slow, literal way: one pass per claim number over
// texts and text arrays, with the row list joined into one text and split
// again for every insertion. Quadratic and worse; only for checking
// BuildTreeRows on small record lists.
#pragma once

#include "support/tree_rows.h"

namespace zelkit::testing {

TreeRows ReferenceBuildTreeRows(const DependencyRecords& records);

}  // namespace zelkit::testing
