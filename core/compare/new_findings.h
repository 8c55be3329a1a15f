// Which findings after an amendment are new: those the claim's old claim
// (or, for the text as a whole, the old text) did not have under the same
// code.
#pragma once

#include <vector>

#include "compare/match_claims.h"
#include "zelkit/report.h"

namespace zelkit {

// Per finding of after: whether the old claims lacked it.
std::vector<bool> NewFindings(const ClaimsReport& before, const ClaimsReport& after, const ClaimMatching& m);

}  // namespace zelkit
