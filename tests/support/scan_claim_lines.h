// The reference scan over claim lines given one by one, as the tests write
// them: the core scans the lines it prepares from a text (ScanClaimText).
//
//   ScanClaimReferences({u"【請求項1】Ａ。", u"【請求項2】請求項1に記載の…"}, pattern)
//     == u";*;1"
#pragma once

#include "exact/claim_pattern.h"
#include "exact/prepare.h"
#include "exact/scan.h"

namespace zelkit {

// The scan of ScanClaimText over claim_lines instead of prepared input, its
// ranges written out: ScanClaimText(t, …, RangeForm::kWrittenOut) is
// ScanClaimReferences(PrepareClaimText(t), …), the errors included.
ReferenceList ScanClaimReferences(const ClaimLines& claim_lines,
                                  ClaimReferencePattern& pattern,
                                  const AnalysisLimits& limits = {});

}  // namespace zelkit
