// The findings written into a sink a line at a time: what FindingsText
// gathers into one string.
#pragma once

#include "zelkit/report.h"
#include "zelkit/zelkit.h"

namespace zelkit {

void WriteFindingsText(const ClaimsReport& report, FindingsFormat format, TreeSink& sink);

}  // namespace zelkit
