// One run's report turned into what the analysis window shows, in the core's
// words (zelkit/wording.h).
#pragma once

#include <string>

#include "analysis_window.h"
#include "zelkit/zelkit.h"

namespace zelkit::app {

// A finding as the チェック page lists it, in the core's words.
FindingRow FindingRowOf(const Finding& finding);

// Everything the window shows but the picture, which is left to be laid out
// (picture_pending) unless it is over its limit; input_text is the text the
// report was made of. Safe to call on any thread; it touches no widget.
AnalysisView ViewOfReport(const ClaimsReport& report, const Text& input_text);

// The picture of dot laid out, or why there is none. Safe to call on any
// thread; layouts take turns (zelkit/picture.h).
struct LaidOutPicture {
  QByteArray svg;
  QString note;
};
LaidOutPicture LayOutPicture(const std::string& dot);

}  // namespace zelkit::app
