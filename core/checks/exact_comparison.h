// The exact reading (the one RunAnalysis draws) run beside the full reading,
// line by line, and where the two differ.
//
//   ExactReading exact = ReadExactly(text, limits);
//   // exact.tree_rows: the lines of RunAnalysis(text, limits), or exact.failure
//   CompareWithExactReading(text, reading, exact, findings);
//
// Nothing here throws AnalysisError: the exact reading's failure is kept in
// ExactReading and becomes an "exact-reading" finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "exact/scan.h"
#include "full/full_reading.h"
#include "text/text.h"
#include "tree/claim_dependents.h"

namespace zelkit {

struct ExactReading {
  // The reference list, ranges compact, and the line of each entry; empty
  // when the scan failed.
  std::shared_ptr<const ExactScan> scan;
  ClaimDependents dependents;   // the tree's index; of no claims when it failed
  std::uint64_t tree_rows = 0;  // the lines of RunAnalysis's text
  // Per claim number of the tree (its position among the entries), element
  // 0 unused: the rows that show it. Empty when the tree failed.
  std::vector<std::uint64_t> rows_per_claim;
  Text failure;                 // the error's message; "" when none
  std::exception_ptr error;     // the error itself, to end a run with; null when none
  bool conversion_failed = false;
  std::size_t failed_line = static_cast<std::size_t>(-1);  // offset of the line that failed
};

// One scan of the text, with the line of every entry traced, or the scan a
// run kept of it; the tree's index, measured and checked as RunAnalysis
// draws it (ReportTree draws it on demand).
ExactReading ReadExactly(const Text& text, const AnalysisLimits& limits,
                         std::shared_ptr<const ExactScan> kept = nullptr);

// One place where the exact reading parts from the full one, as the
// "exact-reading" finding about it names it: the claim (0 for none) and the
// phrase [begin, end) (begin == end: none).
struct ExactDifference {
  enum class Kind {
    kCitations,      // the tree reads other citations; tree_reads says which
    kExtraLine,      // a line the tree counts as a claim of its own
    kLeftOut,        // a claim header the tree does not count
    kDeletedAsRoot,  // a deleted claim the tree draws as independent
    kFailure,        // the tree cannot be drawn (ExactReading::failure)
  };
  Kind kind = Kind::kCitations;
  int claim = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
  std::vector<int> tree_reads;  // kCitations: the claims the tree reads, ascending
  // kExtraLine: the claim the line lies in, or none (0: outside the claims,
  // or before the first claim when begin is 0).
  int owner = 0;
};

// "exact-reading" findings: references the tree drops or adds, claims it
// leaves out, lines it counts as claims, deleted claims it draws as roots,
// and its failure. With differences, each finding's place is added there
// too, in the same order.
void CompareWithExactReading(TextView text, const FullReading& reading, const ExactReading& exact,
                             std::vector<Finding>& findings,
                             std::vector<ExactDifference>* differences = nullptr);

}  // namespace zelkit
