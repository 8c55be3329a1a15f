// One run's report turned into what the analysis window shows.
#pragma once

#include "analysis_window.h"
#include "zelkit/zelkit.h"

namespace zelkit::app {

// The counts as one paragraph: "請求項 12 (削除 1)、独立 2 (1, 8)、…".
QString CountsText(const ClaimCounts& counts);

// Above this many claims the picture gives way to the table: its layout
// takes seconds and its arrows can no longer be followed.
inline constexpr std::size_t kMaxPictureClaims = 400;

// Everything the window shows, the picture laid out. Safe to call on any
// thread; it touches no widget.
AnalysisView ViewOfReport(const ClaimsReport& report);

}  // namespace zelkit::app
