// The full reading and the checks beside the exact analysis, on the same
// generated claims sections, in the same run; and on hostile texts of the
// kind the fuzz target builds, at growing sizes, to show the cost grows
// linearly with the text.
//
//   build/release/bench/zelkit_bench --benchmark_filter='OnClaims/20000|Hostile'
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "checks/antecedent.h"
#include "checks/claim_checks.h"
#include "checks/drafting_checks.h"
#include "claims_generator.h"
#include "full/classify.h"
#include "full/full_reading.h"
#include "full/full_tree.h"
#include "zelkit/zelkit.h"

namespace zelkit::bench {
namespace {

// The exact analysis on the same text, as the baseline of this file's ratios.
void BM_ExactAnalysisOnClaims(benchmark::State& state) {
  const Text input = GenerateClaimsText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const Text tree = RunAnalysis(input);
    benchmark::DoNotOptimize(tree.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExactAnalysisOnClaims)->Arg(20'000)->Unit(benchmark::kMillisecond);

// The full reading and its checks alone: no exact reading, no tree.
void BM_FullReadingAndChecksOnClaims(benchmark::State& state) {
  const Text input = GenerateClaimsText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    FullReading reading = ReadClaimsFully(input, {});
    const ClaimGraph graph = BuildClaimGraph(reading.claims);
    const Classification classes = ClassifyClaims(reading, graph);
    std::vector<Finding> findings;
    CheckNumbering(input, reading, graph, findings);
    CheckCitations(input, reading, graph, findings);
    CheckMultiMulti(input, reading, classes, findings);
    const ClaimCounts counts = CountClaims(reading, graph, classes);
    benchmark::DoNotOptimize(counts.combinations);
    benchmark::DoNotOptimize(findings.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FullReadingAndChecksOnClaims)->Arg(20'000)->Unit(benchmark::kMillisecond);

// The drafting checks alone (claim lines, citations by word, antecedents of
// 前記X, categories) on a reading made once: what they add to CheckClaims.
void BM_DraftingChecksOnClaims(benchmark::State& state) {
  const Text input = GenerateClaimsText(static_cast<int>(state.range(0)));
  const FullReading reading = ReadClaimsFully(input, {});
  const ClaimGraph graph = BuildClaimGraph(reading.claims);
  std::size_t found = 0;
  for (auto _ : state) {
    std::vector<Finding> findings;
    CheckClaimLines(input, reading, findings);
    CheckCitationWords(input, reading, findings);
    CheckAntecedents(input, reading, graph, findings);
    const std::vector<bool> changes = CheckCategories(input, reading, graph, findings);
    found = findings.size();
    benchmark::DoNotOptimize(findings.data());
    benchmark::DoNotOptimize(changes.size());
  }
  state.counters["findings"] = static_cast<double>(found);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DraftingChecksOnClaims)->Arg(20'000)->Unit(benchmark::kMillisecond);

// A section in the pre-2022 and European style, every claim citing every
// claim before it (請求項１～ｎ−１のいずれか一項): its citations grow with the
// square of the claims, and the antecedent check, which follows each
// citation, must grow with them and no faster. The complexity line printed
// after the runs gives the growth against the citations, n(n−1)/2.
void BM_AntecedentsOnEveryEarlierClaim(benchmark::State& state) {
  const auto claims = static_cast<int>(state.range(0));
  Text input = u"【請求項１】基板と、前記基板の上の層と、を備える装置。\n";
  for (int k = 2; k <= claims; ++k) {
    input += u"【請求項" + FullwidthNumber(static_cast<std::uint64_t>(k)) + u"】前記層は前記基板を覆う、請求項１～" + FullwidthNumber(static_cast<std::uint64_t>(k - 1)) +
             u"のいずれか一項に記載の装置。\n";
  }
  const FullReading reading = ReadClaimsFully(input, {});
  const ClaimGraph graph = BuildClaimGraph(reading.claims);
  for (auto _ : state) {
    std::vector<Finding> findings;
    CheckAntecedents(input, reading, graph, findings);
    benchmark::DoNotOptimize(findings.data());
  }
  state.SetComplexityN(state.range(0) * (state.range(0) - 1) / 2);
}
BENCHMARK(BM_AntecedentsOnEveryEarlierClaim)
    ->Arg(1'100)->Arg(2'200)->Arg(4'400)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Everything --check does: the full reading, the checks, the exact reading
// line by line beside it, both trees.
void BM_CheckClaimsOnClaims(benchmark::State& state) {
  const Text input = GenerateClaimsText(static_cast<int>(state.range(0)));
  std::size_t findings = 0;
  for (auto _ : state) {
    const ClaimsReport report = CheckClaims(input);
    findings = report.findings.size();
    benchmark::DoNotOptimize(report.exact_tree.lines());
  }
  state.counters["findings"] = static_cast<double>(findings);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Time is the wall clock, CPU the whole process's.
BENCHMARK(BM_CheckClaimsOnClaims)
    ->Arg(20'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// A text built of what the fuzz target feeds in: headers, 請求項 without a
// number, lists and ranges in every mark, formula tags and stray brackets,
// ranges the exact reading cuts short, references to later and missing
// claims. Units of about 120 code units each.
Text HostileText(int units) {
  Text text;
  for (int i = 1; i <= units; ++i) {
    const std::string n = std::to_string(i);
    const std::string m = std::to_string(i > 1 ? i - 1 : 1);
    const Text num(n.begin(), n.end());
    const Text prev(m.begin(), m.end());
    text += u"【請求項" + num + u"】請求項請求項に記載の請求項" + prev + u"、、又は又は" + num + u"～～" +
            u"請求項" + prev + u"から請求項" + num + u"まで【化" + num + u"】【請求項 " + u"【" +
            u"公報の請求項" + prev + u"、" + prev + u"及び" + prev + u"のいずれか" + u"請求項" + prev +
            u"〜" + prev + u"－" + num + u"乃至ないし請求項９９９９９９９９９又は" + prev +
            u"（削除）\r\n";
  }
  return text;
}

void BM_CheckClaimsOnHostileText(benchmark::State& state) {
  const Text input = HostileText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const ClaimsReport report = CheckClaims(input);
    benchmark::DoNotOptimize(report.findings.data());
  }
  state.counters["input_chars"] = static_cast<double>(input.size());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.size() * 2));
}
BENCHMARK(BM_CheckClaimsOnHostileText)->Arg(1'000)->Arg(10'000)->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelkit::bench
