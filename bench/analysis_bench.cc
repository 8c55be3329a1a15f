// The analysis end to end on generated claims texts: ordinary sections of 10
// to 20,000 claims, and texts whose trees have 10^4 to 10^6 rows. Besides the
// time, each benchmark reports rows per second and the process's peak
// resident memory so far (run one benchmark alone, with --benchmark_filter,
// for the peak of that size).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>

#include "reading/claim_pattern.h"
#include "reading/prepare.h"
#include "reading/records.h"
#include "reading/scan.h"
#include "claims_generator.h"
#include "draw/draw_claim_tree.h"
#include "tree/tree_rows.h"
#include "zelkit/zelkit.h"

namespace zelkit::bench {
namespace {

double PeakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

void ReportSizes(benchmark::State& state, std::uint64_t rows, const Text& input,
                 const Text& output) {
  const auto rows_per_run = static_cast<double>(rows);
  state.counters["rows"] = rows_per_run;
  state.counters["rows/s"] = benchmark::Counter(rows_per_run, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["input_chars"] = static_cast<double>(input.size());
  state.counters["output_chars"] = static_cast<double>(output.size());
  state.counters["peak_MiB"] = PeakResidentMiB();
}

void RunOn(benchmark::State& state, const ClaimReferences& claims) {
  const Text input = RenderClaimsText(claims);
  Text output;
  for (auto _ : state) {
    output = RunAnalysis(input);
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  ReportSizes(state, CountTreeRows(claims), input, output);
}

// Ordinary claims sections: each claim appears at most four times.
void BM_RunAnalysisOnClaims(benchmark::State& state) {
  RunOn(state, GenerateClaimReferences(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_RunAnalysisOnClaims)->Arg(10)->Arg(100)->Arg(1'000)->Arg(20'000)
    ->Unit(benchmark::kMillisecond);

// Claims that name the two claims before them: few claims, large trees.
void BM_RunAnalysisOnTreeRows(benchmark::State& state) {
  RunOn(state, ClaimReferencesWithRows(static_cast<std::uint64_t>(state.range(0))));
}
BENCHMARK(BM_RunAnalysisOnTreeRows)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

// The two tree stages alone, on the records of a 10^6-row tree.
DependencyRecords RecordsWithRows(std::uint64_t rows) {
  return AnalyseDependencies(GenerateClaimsTextWithRows(rows));
}

void BM_BuildTreeRows(benchmark::State& state) {
  const DependencyRecords records = RecordsWithRows(static_cast<std::uint64_t>(state.range(0)));
  std::uint64_t rows = 0;
  for (auto _ : state) {
    const TreeRows tree_rows = BuildTreeRows(records);
    rows = tree_rows.size() - 1;
    benchmark::DoNotOptimize(tree_rows.data());
  }
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BuildTreeRows)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_DrawClaimTree(benchmark::State& state) {
  const TreeRows tree_rows =
      BuildTreeRows(RecordsWithRows(static_cast<std::uint64_t>(state.range(0))));
  for (auto _ : state) {
    state.PauseTiming();
    TreeRows copy = tree_rows;
    state.ResumeTiming();
    const Text output = DrawClaimTree(std::move(copy));
    benchmark::DoNotOptimize(output.data());
  }
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(tree_rows.size() - 1),
                                                benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DrawClaimTree)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The analysis stages alone, on an ordinary section of 20,000 claims.
void BM_PrepareClaimText(benchmark::State& state) {
  const Text input = GenerateClaimsText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const ClaimLines claim_lines = PrepareClaimText(input);
    benchmark::DoNotOptimize(claim_lines.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.size() * 2));
}
BENCHMARK(BM_PrepareClaimText)->Arg(20'000)->Unit(benchmark::kMillisecond);

void BM_ScanClaimReferences(benchmark::State& state) {
  const ClaimLines claim_lines = PrepareClaimText(GenerateClaimsText(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    ClaimReferencePattern pattern;
    const ReferenceList reference_list = ScanClaimReferences(claim_lines, pattern);
    benchmark::DoNotOptimize(reference_list.data());
  }
}
BENCHMARK(BM_ScanClaimReferences)->Arg(20'000)->Unit(benchmark::kMillisecond);

void BM_BuildDependencyRecords(benchmark::State& state) {
  ClaimReferencePattern pattern;
  const ReferenceList reference_list = ScanClaimReferences(
      PrepareClaimText(GenerateClaimsText(static_cast<int>(state.range(0)))), pattern);
  for (auto _ : state) {
    const DependencyRecords records = BuildDependencyRecords(reference_list);
    benchmark::DoNotOptimize(records.data());
  }
}
BENCHMARK(BM_BuildDependencyRecords)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelkit::bench

BENCHMARK_MAIN();
