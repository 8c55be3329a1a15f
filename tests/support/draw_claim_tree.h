// Tree drawing: the tree rows finished with "├", "└", "｜" and "　", the
// brackets removed, and joined with CR LF into the output text.
//
//   DrawClaimTree({u"(1)", u"└(2)", u""}) == u"1\r\n└2\r\n"
//
// Every row is finished from the finished row below it, from the last row up,
// in one pass: pairs of spaces become fillers "　", the columns in front of the
// corner get "｜" where a branch goes on below, the corner becomes "├" when
// the row below continues the branch, and "(" and ")" go. The last row only
// has its spaces converted (it keeps its brackets). Any list is accepted, also
// one without the closing empty row or with odd spacing. An empty list gives
// "". It cannot fail.
#pragma once

#include "support/tree_rows.h"

namespace zelkit {

Text DrawClaimTree(TreeRows rows);

}  // namespace zelkit
