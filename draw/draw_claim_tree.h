// Tree drawing: the tree rows finished with "├", "└", "｜" and "　", the
// brackets removed, and joined with CR LF into the output text.
//
//   DrawClaimTree({u"(1)", u"└(2)", u""}) == u"1\r\n└2\r\n"
//
// The last row only has its spaces converted. An empty list gives "". It
// cannot fail.
#pragma once

#include "tree/tree_rows.h"

namespace zelkit {

Text DrawClaimTree(TreeRows rows);

}  // namespace zelkit
