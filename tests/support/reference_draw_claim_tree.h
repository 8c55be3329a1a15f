// The tree drawing done the literal way, row by row with whole-text
// replacement and search. Only for checking DrawClaimTree.
#pragma once

#include "support/tree_rows.h"

namespace zelkit::testing {

Text ReferenceDrawClaimTree(TreeRows rows);

}  // namespace zelkit::testing
