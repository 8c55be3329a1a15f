// The picture's layout: from the claims text to the laid-out SVG, for 10 to
// 1,600 claims, beside the checks alone in the same run. Above about 400
// claims the layout takes seconds and the arrows can no longer be followed,
// so the window shows the table in its place (kMaxPictureClaims).
//
//   build/release/bench/picture/zelkit_picture_bench
#include <benchmark/benchmark.h>

#include <string>

#include "claims_generator.h"
#include "zelkit/picture.h"
#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

void BM_Checks(benchmark::State& state) {
  const Text text = bench::GenerateClaimsText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(CheckClaims(text));
}

void BM_PictureLayout(benchmark::State& state) {
  const ClaimsReport report = CheckClaims(bench::GenerateClaimsText(static_cast<int>(state.range(0))));
  const std::string dot = ClaimsDot(report);
  std::size_t svg_bytes = 0;
  for (auto _ : state) svg_bytes = LayOutSvg(dot).size();
  state.counters["svg_kB"] = static_cast<double>(svg_bytes) / 1000;
}

BENCHMARK(BM_Checks)->RangeMultiplier(2)->Range(10, 1600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureLayout)->RangeMultiplier(2)->Range(10, 1600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelkit

BENCHMARK_MAIN();
