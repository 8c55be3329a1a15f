// The tree of a text in any language: the exact reading's for Japanese, the
// full reading's for the others.
#include <memory>
#include <string>

#include "draw/write_claim_tree.h"
#include "full/full_reading.h"
#include "full/full_tree.h"
#include "zelkit/zelkit.h"

namespace zelkit {

namespace {

ClaimDependents ForeignTreeIndex(const Text& input_text, ClaimLanguage language, const AnalysisLimits& limits) {
  const FullReading reading = ReadClaimsFully(input_text, language, limits);
  return FullTreeIndex(reading, BuildClaimGraph(reading.claims), limits);
}

}  // namespace

Text RunTree(const Text& input_text, const AnalysisLimits& limits, std::shared_ptr<const ExactScan>& scan) {
  const ClaimLanguage language = DetectLanguage(input_text);
  if (language == ClaimLanguage::kJapanese) return RunAnalysis(input_text, limits, scan);
  scan.reset();
  const ClaimDependents index = ForeignTreeIndex(input_text, language, limits);
  return DrawTreeText(index, MeasureCheckedTree(index, limits));
}

std::string RunTreeUtf8(const Text& input_text, const AnalysisLimits& limits,
                        std::shared_ptr<const ExactScan>& scan) {
  const ClaimLanguage language = DetectLanguage(input_text);
  if (language == ClaimLanguage::kJapanese) return RunAnalysisUtf8(input_text, limits, scan);
  scan.reset();
  const ClaimDependents index = ForeignTreeIndex(input_text, language, limits);
  return DrawTreeUtf8(index, MeasureCheckedTree(index, limits));
}

}  // namespace zelkit
