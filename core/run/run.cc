// The run: the stages in order, from the claims text to the tree; and the
// tree of a text in any language, the exact reading's for Japanese, the full
// reading's for the others.
#include <memory>
#include <string>
#include <utility>

#include "draw/write_claim_tree.h"
#include "exact/claim_pattern.h"
#include "exact/prepare.h"
#include "exact/records.h"
#include "exact/scan.h"
#include "full/full_reading.h"
#include "full/full_tree.h"
#include "run/run.h"
#include "text/text.h"
#include "tree/claim_dependents.h"
#include "zelkit/zelkit.h"

namespace zelkit {

namespace {

// Each line is prepared as the scan reaches it: the prepared text is never
// held whole.
ReferenceList ReadReferences(const Text& input_text, const AnalysisLimits& limits,
                             RangeForm form) {
  ClaimReferencePattern pattern;
  return ScanClaimText(input_text, pattern, limits, form);
}

}  // namespace

DependencyRecords AnalyseDependencies(const Text& input_text, const AnalysisLimits& limits) {
  return BuildDependencyRecords(ReadReferences(input_text, limits, RangeForm::kWrittenOut));
}

namespace {

// The tree of a run, measured and within the limits, ready to be drawn. The
// index is read straight from the reference list, its ranges compact: the
// records, and the numbers a range stands for, are never written.
struct MeasuredTree {
  ClaimDependents dependents;
  TreeSize size;
};

// With kept, what the scan read is kept there before the tree's size is
// checked, so that the checks have it also when the tree is too large.
MeasuredTree AnalyseTree(const Text& input_text, const AnalysisLimits& limits,
                         std::shared_ptr<const ExactScan>* kept = nullptr) {
  MeasuredTree tree;
  if (kept == nullptr) {
    tree.dependents =
        ClaimDependents::FromReferenceList(ReadReferences(input_text, limits, RangeForm::kCompact));
  } else {
    ClaimReferencePattern pattern;
    ScanTrace trace;
    auto scan = std::make_shared<ExactScan>();
    scan->references = ScanClaimText(input_text, pattern, limits, RangeForm::kCompact, &trace);
    scan->entry_lines = std::move(trace.entry_lines);
    tree.dependents = ClaimDependents::FromReferenceList(scan->references);
    *kept = std::move(scan);
  }
  tree.size = MeasureTree(tree.dependents);
  CheckTreeSize(tree.size, limits);
  return tree;
}

}  // namespace

// The tree is drawn straight from the walk, with no row list in between.
Text RunAnalysis(const Text& input_text, const AnalysisLimits& limits) {
  const MeasuredTree tree = AnalyseTree(input_text, limits);
  return DrawTreeText(tree.dependents, tree.size);
}

std::string RunAnalysisUtf8(const Text& input_text, const AnalysisLimits& limits) {
  const MeasuredTree tree = AnalyseTree(input_text, limits);
  return DrawTreeUtf8(tree.dependents, tree.size);
}

Text RunAnalysis(const Text& input_text, const AnalysisLimits& limits,
                 std::shared_ptr<const ExactScan>& scan) {
  scan.reset();
  const MeasuredTree tree = AnalyseTree(input_text, limits, &scan);
  return DrawTreeText(tree.dependents, tree.size);
}

std::string RunAnalysisUtf8(const Text& input_text, const AnalysisLimits& limits,
                            std::shared_ptr<const ExactScan>& scan) {
  scan.reset();
  const MeasuredTree tree = AnalyseTree(input_text, limits, &scan);
  return DrawTreeUtf8(tree.dependents, tree.size);
}

void WriteAnalysis(const Text& input_text, TreeSink& sink, LineBreak line_break,
                   const AnalysisLimits& limits) {
  const MeasuredTree tree = AnalyseTree(input_text, limits);
  WriteTreeUtf8(tree.dependents, line_break, sink);
}

// The tree of a text in any language: the exact reading reads Japanese only.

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
