// The exact reading (the one RunAnalysis draws) run beside the full reading,
// line by line, and where the two differ.
//
//   ExactReading exact = ReadExactly(text, limits);
//   // exact.tree == RunAnalysis(text, limits), or "" and exact.failure
//   CompareWithExactReading(text, reading, exact, findings);
//
// Nothing here throws AnalysisError: the exact reading's failure is kept in
// ExactReading and becomes an "exact-reading" finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "full/full_reading.h"

namespace zelkit {

struct ExactReading {
  DependencyRecords records;  // empty when the scan failed
  Text tree;                  // RunAnalysis's text; "" when it failed
  std::uint64_t tree_rows = 0;  // its lines
  Text failure;               // the error's message; "" when none
  bool conversion_failed = false;
  // Which line of the prepared text gave each record, as the offset of the
  // line in the original text (its "【", or 0 for the text before the first
  // one). Empty where the lines could not be matched to the text.
  std::vector<std::size_t> record_lines;
  std::size_t failed_line = static_cast<std::size_t>(-1);  // offset of the line that failed
};

ExactReading ReadExactly(const Text& text, const AnalysisLimits& limits);

// "exact-reading" findings: references the tree drops or adds, claims it
// leaves out, lines it counts as claims, deleted claims it draws as roots,
// and its failure.
void CompareWithExactReading(TextView text, const FullReading& reading, const ExactReading& exact,
                             std::vector<Finding>& findings);

}  // namespace zelkit
