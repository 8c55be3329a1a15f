// Reference scanning: which claims each prepared claim line refers to.
//
// Every line yields at most one entry: "*" for a claim that names no other
// claim, claim numbers joined by "," for one that does, or nothing (headings,
// empty lines, lines whose references come to no number). ReferenceList is
// ";" + entry for every line that yields one, in line order; "" when none do.
//
//   ScanClaimText(u"【請求項１】Ａ。【請求項２】請求項１に記載の…", pattern, {}, RangeForm::kWrittenOut)
//     == u";*;1"
//
// Throws EConvertError for a range the pattern cuts short (請求項1～請求項3),
// and TreeTooLargeError when the references would outgrow the limits.
#pragma once

#include <cstddef>
#include <vector>

#include "exact/claim_pattern.h"
#include "exact/prepare.h"

namespace zelkit {

using ReferenceList = Text;

// How a range's numbers stand in a reference list: written out, as the
// records show them, or as one item that names its first and last number
// (kRangeItemStart + first + kRangeItemTo + last), which the tree's index
// reads without writing the numbers (tree/claim_dependents.h). The two
// lists are alike but for those items: the same entries, the same ","s.
enum class RangeForm { kWrittenOut, kCompact };

// Private-use characters: no match of the claim pattern holds them.
inline constexpr char16_t kRangeItemStart = u'\uE000';
inline constexpr char16_t kRangeItemTo = u'\uE001';

// The list straight from the input text, each line prepared as the scan
// comes to it (PreparedLines), its ranges in the form asked for. In either
// form the errors, sizes in their messages included, are the same.
//
// With a trace, the scan also says where in the input each entry came from,
// so that what is read can be set beside the text without a second scan.
struct ScanTrace {
  // Per entry of the list: the offset in the input of the line that gave it
  // (its "【", or 0 for the text before the first one).
  std::vector<std::size_t> entry_lines;
  // The offset of the line the scan is at; after an error, of the line that
  // ended it.
  std::size_t line = 0;
};

// What a scan read, kept by a run for the checks that follow it: the list,
// ranges compact, and where each entry came from.
struct ExactScan {
  ReferenceList references;
  std::vector<std::size_t> entry_lines;
};

ReferenceList ScanClaimText(TextView input_text, ClaimReferencePattern& pattern,
                            const AnalysisLimits& limits = {},
                            RangeForm form = RangeForm::kCompact, ScanTrace* trace = nullptr);

}  // namespace zelkit
