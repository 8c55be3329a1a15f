// The rows of an amendment's table: each claim before it beside the claim
// it became, what changed (kept, renumbered, changed, merged, added,
// deleted), the claims each cites, and the edits of a changed text.
#pragma once

#include <vector>

#include "compare/match_claims.h"
#include "compare/moved_numbers.h"
#include "text/text.h"
#include "zelkit/compare.h"
#include "zelkit/report.h"

namespace zelkit {

// The rows, each with the place it is listed at: a new claim's row at its
// index among the new claims, a row without a new claim right after the row
// of the old claim before it.
std::vector<ClaimCorrespondence> BuildRows(TextView before_text, const std::vector<Claim>& before,
                                           TextView after_text, const std::vector<Claim>& after,
                                           const ClaimMatching& m, const MovedNumbers& moved);

}  // namespace zelkit
