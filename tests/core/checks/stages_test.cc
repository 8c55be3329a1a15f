// The checks' stages against the long ways round, on seeded claims texts:
// the exact scan's trace against each line scanned again on its own, and
// the full tree's index against its records drawn by the literal procedures.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "draw/write_claim_tree.h"
#include "exact/claim_pattern.h"
#include "exact/scan.h"
#include "formats/report_json.h"
#include "full/full_reading.h"
#include "full/full_tree.h"
#include "run/run.h"
#include "support/full_tree_records.h"
#include "support/reference_draw_claim_tree.h"
#include "support/reference_entry_lines.h"
#include "support/reference_tree_rows.h"
#include "support/random_claims_text.h"
#include "support/seeded_random.h"
#include "zelkit/wording.h"
#include "zelkit/zelkit.h"

namespace zelkit::testing {
namespace {

TEST(ExactScanTrace, EachEntryNamesTheLineThatGaveIt) {
  int failed = 0;
  for (std::uint32_t seed = 1; seed <= 3'000; ++seed) {
    SeededRandom random(seed);
    const Text text = RandomClaimsText(random);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + ToUtf8(text));
    const ReferenceEntryLines expected = ReferenceTraceEntryLines(text, {});
    ClaimReferencePattern pattern;
    ScanTrace trace;
    try {
      ScanClaimText(text, pattern, {}, RangeForm::kWrittenOut, &trace);
    } catch (const EConvertError&) {
      ++failed;
      ASSERT_TRUE(expected.failed);
      ASSERT_EQ(trace.line, expected.failed_line);
      continue;
    }
    ASSERT_FALSE(expected.failed);
    ASSERT_EQ(trace.entry_lines, expected.entry_lines);
  }
  // Both endings must be well represented.
  EXPECT_GT(failed, 300);
  EXPECT_LT(failed, 2'700);
}

TEST(FullTreeIndex, DrawsTheTreeOfTheFullReadingsRecords) {
  for (std::uint32_t seed = 1; seed <= 3'000; ++seed) {
    SeededRandom random(seed);
    const Text text = RandomClaimsText(random);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + ToUtf8(text));
    const FullReading reading = ReadClaimsFully(text, {});
    const ClaimGraph graph = BuildClaimGraph(reading.claims);
    const Text expected = ReferenceDrawClaimTree(ReferenceBuildTreeRows(FullTreeRecords(reading, graph, {})));
    const ClaimDependents index = FullTreeIndex(reading, graph, {});
    ASSERT_EQ(DrawTreeText(index, MeasureCheckedTree(index, {})), expected);
    // The report takes the exact tree where the two indexes are the same.
    ASSERT_EQ(CheckClaims(text).full_tree.ToText(), expected);
  }
}

// The checks read the exact scan a run kept as they read their own, and its
// ranges compact as written out: the report is the same.
TEST(CheckClaims, AKeptScanGivesTheSameReport) {
  for (std::uint32_t seed = 1; seed <= 1'500; ++seed) {
    SeededRandom random(seed);
    const Text text = RandomClaimsText(random);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + ToUtf8(text));
    const std::string expected = ReportJson(CheckClaims(text));
    std::shared_ptr<const ExactScan> kept;
    try {
      RunAnalysisUtf8(text, {}, kept);
    } catch (const AnalysisError&) {
    }
    CheckRequest request;
    request.scan = kept;
    ASSERT_EQ(ReportJson(CheckClaims(text, request)), expected);
    // The same list with its ranges written out.
    ClaimReferencePattern pattern;
    ScanTrace trace;
    auto written_out = std::make_shared<ExactScan>();
    try {
      written_out->references = ScanClaimText(text, pattern, {}, RangeForm::kWrittenOut, &trace);
    } catch (const AnalysisError&) {
      continue;
    }
    written_out->entry_lines = trace.entry_lines;
    request.scan = written_out;
    ASSERT_EQ(ReportJson(CheckClaims(text, request)), expected);
  }
}

// Without the trees drawn, the findings, the counts and the table are the
// same: the trees are measured all the same.
TEST(CheckClaims, TreesLeftUndrawnChangeNothingElse) {
  for (std::uint32_t seed = 1; seed <= 1'000; ++seed) {
    SeededRandom random(seed);
    const Text text = RandomClaimsText(random);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + ToUtf8(text));
    const ClaimsReport drawn = CheckClaims(text);
    CheckRequest request;
    request.draw_trees = false;
    const ClaimsReport undrawn = CheckClaims(text, request);
    ASSERT_TRUE(undrawn.exact_tree.empty() && undrawn.full_tree.empty());
    ASSERT_EQ(FindingsText(undrawn, FindingsFormat::kText), FindingsText(drawn, FindingsFormat::kText));
    ASSERT_EQ(CountsLines(undrawn), CountsLines(drawn));
    ASSERT_EQ(ClaimsTable(undrawn, TableFormat::kTsv), ClaimsTable(drawn, TableFormat::kTsv));
  }
}

}  // namespace
}  // namespace zelkit::testing
