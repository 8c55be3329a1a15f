// The comparison's own findings: each citation of a claim after an
// amendment followed back to the citation of its old claim that it
// continues. A citation still under an old number (stale-citation), one of
// a claim the amendment deleted whose number another claim now has
// (cites-removed-claim), and one that turned from alternative to cumulative
// or back (citation-form-changed).
#pragma once

#include <vector>

#include "compare/match_claims.h"
#include "compare/moved_numbers.h"
#include "text/text.h"
#include "zelkit/report.h"

namespace zelkit {

// Appends the findings to findings, then orders them by their phrases.
void CheckCitationsThroughAmendment(TextView after_text, const std::vector<Claim>& before,
                                    const std::vector<Claim>& after, const ClaimMatching& m,
                                    const MovedNumbers& moved, std::vector<Finding>& findings);

}  // namespace zelkit
