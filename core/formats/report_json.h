// The JSON document of a ClaimsReport, for scripts, the window and web pages
// alike. WriteReportJson (zelkit/zelkit.h) is the entry point; this room
// holds the writers of the report's other formats too.
//
//   {"claims":[{"number":1,"kind":"independent","cites":[],"alternative":false,…}],
//    "findings":[{"code":"multi-multi","claim":5,"severity":"error","message":"…",
//                 "phrase":[120,131],"chain":[5,4,3]}],
//    "counts":{"claims":5,…},"tree":["1","├2",…],"full_tree":[…],"offsets":"utf-16"}
//
// Offsets ("header", "body", "phrase") are [begin, end) in UTF-16 code units
// of the text given to CheckClaims; "phrase" is null when a finding has none.
// "tree" and "full_tree" hold the drawn lines; [] when that tree failed, with
// "tree_error" or "full_tree_error" saying why.
#pragma once

#include <string>
#include <string_view>

#include "zelkit/zelkit.h"

namespace zelkit {

// WriteReportJson into one string.
std::string ReportJson(const ClaimsReport& report, std::string_view input = {});

}  // namespace zelkit
