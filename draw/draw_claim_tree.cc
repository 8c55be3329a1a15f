#include "draw/draw_claim_tree.h"

namespace zelkit {

Text DrawClaimTree(TreeRows rows) { return rows.empty() ? Text() : rows.front(); }

}  // namespace zelkit
