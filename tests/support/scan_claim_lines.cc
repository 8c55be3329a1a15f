#include "support/scan_claim_lines.h"

#include <algorithm>
#include <cstddef>

#include "exact/scan_lines.h"

namespace zelkit {
namespace {

// The claim lines of a ClaimLines array, read in order, with a look at the
// line after the current one.
class ArrayLines {
 public:
  explicit ArrayLines(const ClaimLines& lines) : lines_(lines) {}

  bool Done() const { return i_ == lines_.size(); }
  TextView Line() const { return lines_[i_]; }
  bool IsLast() const { return i_ + 1 == lines_.size(); }
  TextView NextLine() const { return lines_[i_ + 1]; }
  void Advance() { ++i_; }
  std::size_t LineStart() const { return i_; }  // no input behind them: the index

  std::size_t NonEmptyLines() const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [](const Text& line) { return !line.empty(); }));
  }

 private:
  const ClaimLines& lines_;
  std::size_t i_ = 0;
};

}  // namespace

ReferenceList ScanClaimReferences(const ClaimLines& claim_lines,
                                  ClaimReferencePattern& pattern,
                                  const AnalysisLimits& limits) {
  return ScanLines(ArrayLines(claim_lines), pattern, limits, RangeForm::kWrittenOut, nullptr);
}

}  // namespace zelkit
