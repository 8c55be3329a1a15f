// One run's report turned into what the analysis window shows.
#pragma once

#include "analysis_window.h"
#include "zelkit/zelkit.h"

namespace zelkit::app {

// The counts as one paragraph: "請求項 12 (削除 1)、独立 2 (1, 8)、…".
QString CountsText(const ClaimCounts& counts);

AnalysisView ViewOfReport(const ClaimsReport& report);

}  // namespace zelkit::app
