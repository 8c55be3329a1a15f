// The reference scan written step by step, with whole texts for every
// working value, as a yardstick for ScanClaimReferences.
#pragma once

#include "exact/scan.h"

namespace zelkit::testing {

ReferenceList ReferenceScanClaimReferences(const ClaimLines& claim_lines,
                                           ClaimReferencePattern& pattern);

// A list with its compact range items (RangeForm::kCompact) written out.
ReferenceList WrittenOut(TextView reference_list);

}  // namespace zelkit::testing
