// One run's report turned into what the analysis window shows, in the core's
// words (zelkit/report_text.h).
#pragma once

#include "analysis_window.h"
#include "zelkit/zelkit.h"

namespace zelkit::app {

// Everything the window shows, the picture laid out; input_text is the text
// the report was made of. Safe to call on any thread; it touches no widget.
AnalysisView ViewOfReport(const ClaimsReport& report, const Text& input_text);

}  // namespace zelkit::app
