// The claims table, the findings as text, and the picture's graph: a run's
// report written out for people and for other programs.
//
// Every writer takes the report CheckClaims made and returns UTF-8 text whose
// lines end with LF. None fails.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zelkit/zelkit.h"

namespace zelkit {

// For each claim of report.claims, in the same order: how often it appears in
// the exact tree (RunAnalysis's text, whose rows are numbered by position);
// all 0 when that tree is empty.
std::vector<std::uint64_t> ExactTreeRowsPerClaim(const ClaimsReport& report);

}  // namespace zelkit
