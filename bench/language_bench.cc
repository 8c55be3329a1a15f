// Claims in English against Japanese claims of the same shape (the same
// references, claim by claim), side by side in one run: what --check and the
// plain tree cost for each language. The ratio is English over Japanese for
// the same benchmark.
//
//   build/release/bench/zelkit_bench --benchmark_filter='ByLanguage'
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "checks/antecedent.h"
#include "checks/english_antecedent.h"
#include "claims_generator.h"
#include "english_claims_generator.h"
#include "full/full_reading.h"
#include "full/full_tree.h"
#include "zelkit/zelkit.h"

namespace zelkit::bench {
namespace {

constexpr int kJapanese = 0;
constexpr int kEnglish = 1;

Text TextOfShape(int language, int claims) {
  return language == kEnglish ? GenerateEnglishClaimsText(claims) : GenerateClaimsText(claims);
}

// Everything --check does: the full reading and its checks (and, for
// Japanese, the exact reading and its comparison).
void BM_CheckClaimsByLanguage(benchmark::State& state) {
  const Text input = TextOfShape(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  CheckRequest request;
  request.draw_trees = false;
  for (auto _ : state) {
    const ClaimsReport report = CheckClaims(input, request);
    benchmark::DoNotOptimize(report.findings.data());
  }
  state.SetLabel(state.range(0) == kEnglish ? "en" : "ja");
  state.SetItemsProcessed(state.iterations() * state.range(1));
}
BENCHMARK(BM_CheckClaimsByLanguage)
    ->ArgsProduct({{kJapanese, kEnglish}, {20'000}})
    ->Unit(benchmark::kMillisecond);

// The antecedent check of each language alone, on a reading made once:
// 前記X in Japanese, "the X" and "said X" in English.
void BM_AntecedentsByLanguage(benchmark::State& state) {
  const int language = static_cast<int>(state.range(0));
  const Text input = TextOfShape(language, static_cast<int>(state.range(1)));
  const FullReading reading =
      ReadClaimsFully(input, language == kEnglish ? ClaimLanguage::kEnglish : ClaimLanguage::kJapanese, {});
  const ClaimGraph graph = BuildClaimGraph(reading.claims);
  std::size_t found = 0;
  for (auto _ : state) {
    std::vector<Finding> findings;
    if (language == kEnglish) {
      CheckEnglishAntecedents(input, reading, graph, findings);
    } else {
      CheckAntecedents(input, reading, graph, findings);
    }
    found = findings.size();
    benchmark::DoNotOptimize(findings.data());
  }
  state.counters["findings"] = static_cast<double>(found);
  state.SetLabel(language == kEnglish ? "en" : "ja");
  state.SetItemsProcessed(state.iterations() * state.range(1));
}
BENCHMARK(BM_AntecedentsByLanguage)
    ->ArgsProduct({{kJapanese, kEnglish}, {20'000}})
    ->Unit(benchmark::kMillisecond);

// The plain tree, as the tool and the window draw it: the exact reading for
// Japanese, the full reading for English.
void BM_TreeByLanguage(benchmark::State& state) {
  const Text input = TextOfShape(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    std::shared_ptr<const ExactScan> scan;
    const Text tree = RunTree(input, {}, scan);
    benchmark::DoNotOptimize(tree.data());
  }
  state.SetLabel(state.range(0) == kEnglish ? "en" : "ja");
  state.SetItemsProcessed(state.iterations() * state.range(1));
}
BENCHMARK(BM_TreeByLanguage)->ArgsProduct({{kJapanese, kEnglish}, {20'000}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelkit::bench
