#include "analysis/scan.h"

namespace zelkit {

ReferenceList ScanClaimReferences(const ClaimLines&, const ClaimReferencePattern&,
                                  const AnalysisLimits&) {
  return {};
}

}  // namespace zelkit
