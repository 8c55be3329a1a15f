// Which line of the text gave each entry of the exact scan, worked out the
// long way: the text prepared whole, each prepared line matched to the
// offset of its "【", and each line scanned again on its own, with a stand-in
// for the line after it. The yardstick of the scan's own trace
// (exact/scan.h, ScanTrace).
#pragma once

#include <cstddef>
#include <vector>

#include "text/text.h"

namespace zelkit::testing {

struct ReferenceEntryLines {
  std::vector<std::size_t> entry_lines;  // empty when the lines could not be matched
  bool failed = false;                   // a line's scan threw EConvertError
  std::size_t failed_line = 0;
};

ReferenceEntryLines ReferenceTraceEntryLines(const Text& text, const AnalysisLimits& limits);

}  // namespace zelkit::testing
