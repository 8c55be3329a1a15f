// Reference scanning: which claims each prepared claim line refers to.
//
// Every line yields at most one entry: "*" for a claim that names no other
// claim, claim numbers joined by "," for one that does, or nothing (headings,
// empty lines, lines whose references come to no number). ReferenceList is
// ";" + entry for every line that yields one, in line order; "" when none do.
//
//   ScanClaimReferences({u"【請求項1】Ａ。", u"【請求項2】請求項1に記載の…"}, pattern)
//     == u";*;1"
//
// Throws EConvertError for a range the pattern cuts short (請求項1～請求項3),
// and TreeTooLargeError when the references would outgrow the limits.
#pragma once

#include "reading/claim_pattern.h"
#include "reading/prepare.h"

namespace zelkit {

using ReferenceList = Text;

ReferenceList ScanClaimReferences(const ClaimLines& claim_lines,
                                  ClaimReferencePattern& pattern,
                                  const AnalysisLimits& limits = {});

// The same list straight from the input text, each line prepared as the
// scan comes to it (PreparedLines): ScanClaimText(t, …) ==
// ScanClaimReferences(PrepareClaimText(t), …), errors included.
ReferenceList ScanClaimText(TextView input_text, ClaimReferencePattern& pattern,
                            const AnalysisLimits& limits = {});

}  // namespace zelkit
