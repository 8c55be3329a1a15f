// The report's JSON document as a document library builds it: the yardstick
// that the direct writer (ReportJson) must give byte for byte.
#pragma once

#include <string>
#include <string_view>

#include "zelkit/zelkit.h"

namespace zelkit::testing {

// Builds the document with nlohmann::ordered_json (the verdict from MakeVerdict) and dumps it on one line,
// bytes that are not UTF-8 replaced; the trees are drawn whole first.
std::string ReferenceReportJson(const ClaimsReport& report, std::string_view input = {});

}  // namespace zelkit::testing
