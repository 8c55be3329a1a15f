// The comparison of two claims sections beside the checks of one: an
// amendment (claims deleted, the rest renumbered with their citations left
// as they were, every seventh claim's text changed) and two unrelated
// sections, where nothing matches by its key.
//
//   build/release/bench/zelkit_bench --benchmark_filter='Compare|CheckClaimsOnClaims'
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "claims_generator.h"
#include "compare_pairs.h"
#include "zelkit/compare.h"
#include "zelkit/zelkit.h"

namespace zelkit::bench {
namespace {

// text with every fiftieth claim deleted, the headers numbered anew, and
// every seventh claim's body given one more feature.
Text AmendedText(const Text& text) {
  const Text header = u"【請求項";
  Text amended;
  amended.reserve(text.size());
  std::uint64_t number = 0, kept = 0;
  for (std::size_t at = text.find(header); at != Text::npos;) {
    const std::size_t next = text.find(header, at + 1);
    const Text block = text.substr(at, next == Text::npos ? Text::npos : next - at);
    at = next;
    if (++number % 50 == 0) continue;
    ++kept;
    const std::size_t body = block.find(u'】') + 1;
    Text body_text = block.substr(body);
    if (kept % 7 == 0) {
      const std::size_t comma = body_text.find(u'、');
      if (comma != Text::npos) body_text.insert(comma, u"と防水カバーと");
    }
    amended += header + FullwidthNumber(kept) + u"】" + body_text;
  }
  return amended;
}

void BM_CompareClaimsOfAnAmendment(benchmark::State& state) {
  const Text before = GenerateClaimsText(static_cast<int>(state.range(0)));
  const Text after = AmendedText(before);
  std::size_t findings = 0;
  for (auto _ : state) {
    const ClaimsComparison comparison = CompareClaims(before, after);
    findings = comparison.findings.size();
    benchmark::DoNotOptimize(comparison.rows.data());
  }
  state.counters["findings"] = static_cast<double>(findings);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CompareClaimsOfAnAmendment)->Arg(1'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

void BM_CompareUnrelatedClaims(benchmark::State& state) {
  const Text before = GenerateClaimsText(static_cast<int>(state.range(0)), 1);
  const Text after = GenerateClaimsText(static_cast<int>(state.range(0)), 2);
  for (auto _ : state) {
    const ClaimsComparison comparison = CompareClaims(before, after);
    benchmark::DoNotOptimize(comparison.rows.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CompareUnrelatedClaims)->Arg(1'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

// The yardstick: the checks of one section, trees not drawn, as the
// comparison runs them on each.
void BM_CheckClaimsWithoutTrees(benchmark::State& state) {
  const Text input = GenerateClaimsText(static_cast<int>(state.range(0)));
  CheckRequest request;
  request.draw_trees = false;
  for (auto _ : state) {
    const ClaimsReport report = CheckClaims(input, request);
    benchmark::DoNotOptimize(report.findings.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckClaimsWithoutTrees)->Arg(1'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

void BM_CompareAtTheInputLimit(benchmark::State& state) {
  const auto [before, after] = PairAtTheLimit(state.range(0));
  for (auto _ : state) {
    const ClaimsComparison comparison = CompareClaims(before, after);
    benchmark::DoNotOptimize(comparison.rows.data());
  }
  state.SetLabel(PairName(state.range(0)));
}
BENCHMARK(BM_CompareAtTheInputLimit)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The yardstick: the checks of the same two sections, trees not drawn.
void BM_TwoChecksAtTheInputLimit(benchmark::State& state) {
  const auto [before, after] = PairAtTheLimit(state.range(0));
  CheckRequest request;
  request.draw_trees = false;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CheckClaims(before, request).findings.data());
    benchmark::DoNotOptimize(CheckClaims(after, request).findings.data());
  }
  state.SetLabel(PairName(state.range(0)));
}
BENCHMARK(BM_TwoChecksAtTheInputLimit)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelkit::bench
