// The picture's layout, whole (zelkit-layout run for each picture, as the
// window and the tool run it), against what MeasurePicture counts: the cost
// model behind the limits in zelkit/wording.h, the shapes at those limits, and
// the iteration limits of dot that ClaimsDot sets, by time, width and
// crossings.
//
//   build/release/bench/picture/zelkit_picture_bench                       # all
//   build/release/bench/picture/zelkit_picture_bench --benchmark_filter=AtTheLimits
//   build/release/bench/picture/zelkit_picture_bench --benchmark_filter=IterationLimits
//
// Claims come in two styles: the ordinary one of the other benchmarks (each
// claim cites one claim, two in the alternative or a short range), and the
// pre-2022 one, where a share of the dependent claims cite every claim of
// their group before them (請求項ｂ～ｋ−１のいずれか一項).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "claims_generator.h"
#include "formats/claims_dot.h"
#include "zelkit/picture.h"
#include "zelkit/wording.h"
#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

using bench::ClaimReference;
using bench::ClaimReferences;

// Claims in groups of about group_size under an independent claim; in each
// group, a share dense (in percent) of the dependent claims cite every claim
// of the group before them, the others one of the five claims before them.
ClaimReferences PreReformClaims(int claims, int dense, int group_size) {
  bench::detail::Random random(7);
  ClaimReferences references;
  int group = 1;
  for (int k = 1; k <= claims; ++k) {
    if (k == 1 || random.Between(1, group_size) == 1) {
      group = k;
      references.push_back({ClaimReference::Kind::kIndependent, 0, 0});
    } else if (k - 1 > group && random.Between(1, 100) <= dense) {
      references.push_back({ClaimReference::Kind::kRange, group, k - 1});
    } else {
      references.push_back({ClaimReference::Kind::kSingle, random.Between(std::max(group, k - 5), k - 1), 0});
    }
  }
  return references;
}

// Each claim k cites the each claims before it (a chain when each is 1).
ClaimReferences Chain(int claims, int each) {
  ClaimReferences references{{ClaimReference::Kind::kIndependent, 0, 0}};
  for (int k = 2; k <= claims; ++k) {
    const int first = std::max(1, k - each);
    references.push_back(first == k - 1 ? ClaimReference{ClaimReference::Kind::kSingle, first, 0}
                                        : ClaimReference{ClaimReference::Kind::kRange, first, k - 1});
  }
  return references;
}

void CountMeasures(benchmark::State& state, const ClaimsReport& report) {
  const PictureSize size = MeasurePicture(report);
  state.counters["claims"] = static_cast<double>(size.claims);
  state.counters["arrows"] = static_cast<double>(size.arrows);
  state.counters["levels"] = static_cast<double>(size.levels_crossed);
  state.counters["accepted"] = PictureLimitMessage(report).empty() ? 1 : 0;
}

// A point of the SVG's paths: Graphviz writes each arrow as "M x,y C x,y x,y
// x,y …", cubic Bézier pieces.
struct Point {
  double x = 0;
  double y = 0;
};

std::vector<std::vector<Point>> ArrowPaths(std::string_view svg) {
  std::vector<std::vector<Point>> paths;
  for (std::size_t at = svg.find("class=\"edge\""); at != std::string_view::npos;
       at = svg.find("class=\"edge\"", at + 1)) {
    const std::size_t d = svg.find(" d=\"M", at);
    if (d == std::string_view::npos) break;
    const std::size_t end = svg.find('"', d + 4);
    std::string numbers(svg.substr(d + 5, end - d - 5));
    std::replace_if(numbers.begin(), numbers.end(), [](char c) { return c == ',' || c == 'C'; }, ' ');
    std::vector<Point> controls;
    const char* cursor = numbers.c_str();
    char* next = nullptr;
    for (;;) {
      const double x = std::strtod(cursor, &next);
      if (next == cursor) break;
      const double y = std::strtod(next, &next);
      controls.push_back({x, y});
      cursor = next;
    }
    // Each piece as four straight steps.
    std::vector<Point> path;
    for (std::size_t k = 0; k + 3 < controls.size(); k += 3) {
      for (int s = k == 0 ? 0 : 1; s <= 4; ++s) {
        const double t = s / 4.0;
        const double u = 1 - t;
        const Point* p = &controls[k];
        path.push_back({u * u * u * p[0].x + 3 * u * u * t * p[1].x + 3 * u * t * t * p[2].x + t * t * t * p[3].x,
                        u * u * u * p[0].y + 3 * u * u * t * p[1].y + 3 * u * t * t * p[2].y + t * t * t * p[3].y});
      }
    }
    paths.push_back(std::move(path));
  }
  return paths;
}

int Side(Point a, Point b, Point c) {
  const double v = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  return (v > 1e-9) - (v < -1e-9);
}

// Where two arrows cross, counted on their drawn paths; arrows that only meet
// at a claim do not cross.
long Crossings(const std::vector<std::vector<Point>>& paths) {
  long crossings = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    for (std::size_t j = i + 1; j < paths.size(); ++j) {
      for (std::size_t a = 0; a + 1 < paths[i].size(); ++a) {
        for (std::size_t b = 0; b + 1 < paths[j].size(); ++b) {
          const Point p = paths[i][a], q = paths[i][a + 1], r = paths[j][b], s = paths[j][b + 1];
          if (std::max(p.x, q.x) < std::min(r.x, s.x) || std::max(r.x, s.x) < std::min(p.x, q.x)) continue;
          if (std::max(p.y, q.y) < std::min(r.y, s.y) || std::max(r.y, s.y) < std::min(p.y, q.y)) continue;
          crossings += Side(p, q, r) * Side(p, q, s) < 0 && Side(r, s, p) * Side(r, s, q) < 0;
        }
      }
    }
  }
  return crossings;
}

double WidthInPoints(std::string_view svg) {
  const std::size_t at = svg.find("<svg width=\"");
  return at == std::string_view::npos ? 0 : std::strtod(svg.data() + at + 12, nullptr);
}

// Laid out without a time budget: the point is how long it takes.
constexpr std::chrono::milliseconds kNoBudget{600'000};

void LayOut(benchmark::State& state, const std::string& dot) {
  std::size_t svg_bytes = 0;
  for (auto _ : state) svg_bytes = LayOutSvg(dot, kNoBudget).size();
  state.counters["svg_kB"] = static_cast<double>(svg_bytes) / 1000;
}

// The cost model: ordinary claims from 10 to 1,600, and pre-2022 ones with
// 10–40% of the dependent claims citing their whole group.
void BM_PictureLayout(benchmark::State& state) {
  const ClaimsReport report = CheckClaims(bench::GenerateClaimsText(static_cast<int>(state.range(0))));
  CountMeasures(state, report);
  LayOut(state, ClaimsDot(report));
}
BENCHMARK(BM_PictureLayout)->RangeMultiplier(2)->Range(10, 1600)->Unit(benchmark::kMillisecond);

void BM_PictureLayoutPreReform(benchmark::State& state) {
  const ClaimsReport report = CheckClaims(bench::RenderClaimsText(PreReformClaims(
      static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)))));
  CountMeasures(state, report);
  LayOut(state, ClaimsDot(report));
}
BENCHMARK(BM_PictureLayoutPreReform)
    ->ArgsProduct({{50, 100, 200, 400}, {10, 25, 40}, {10, 25}})
    ->Unit(benchmark::kMillisecond);

// The costliest shapes the limits accept (accepted=1), and the first past
// them (accepted=0, laid out all the same): each accepted one well inside
// the time budget.
void BM_PictureAtTheLimits(benchmark::State& state) {
  const ClaimsReport report = CheckClaims(bench::RenderClaimsText(
      Chain(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))));
  CountMeasures(state, report);
  LayOut(state, ClaimsDot(report));
}
BENCHMARK(BM_PictureAtTheLimits)
    ->Args({18, 18})    // 969 levels: every claim cites all before it
    ->Args({19, 19})    // 1,140: past the limit
    ->Args({168, 3})    // 996 levels on 168 ranks, the costliest per level
    ->Args({250, 3})    // 1,491: past the limit
    ->Args({300, 2})    // 300 claims, 597 arrows, 895 levels
    ->Args({400, 1})    // 400 claims in a chain
    ->Unit(benchmark::kMillisecond);

// dot's iteration limits against the picture they give: the layout's time,
// the picture's width and the crossings of its arrows, on an ordinary set, a
// large sparse one and two pre-2022 ones. Setting 0 is dot's own defaults;
// ClaimsDot's choice (nslimit=nslimit1=8) is setting 1.
constexpr std::string_view kIterationLimits[] = {
    "",
    "nslimit=8, nslimit1=8",
    "nslimit=4, nslimit1=4",
    "nslimit=2, nslimit1=2",
    "nslimit=8, nslimit1=8, mclimit=0.5",
    "nslimit=8, nslimit1=8, searchsize=10",
};

ClaimReferences QualitySet(int which) {
  switch (which) {
    case 0: return bench::GenerateClaimReferences(30);
    case 1: return PreReformClaims(400, 0, 25);
    case 2: return PreReformClaims(60, 40, 10);
    default: return PreReformClaims(100, 40, 10);
  }
}

void BM_PictureIterationLimits(benchmark::State& state) {
  const ClaimsReport report = CheckClaims(bench::RenderClaimsText(QualitySet(static_cast<int>(state.range(0)))));
  std::string dot = ClaimsDot(report);
  constexpr std::string_view kChosen = ", nslimit=8, nslimit1=8";
  const std::size_t at = dot.find(kChosen);
  if (at == std::string::npos) {
    state.SkipWithError("ClaimsDot sets other iteration limits");
    return;
  }
  const std::string_view limits = kIterationLimits[state.range(1)];
  dot.replace(at, kChosen.size(), limits.empty() ? "" : ", " + std::string(limits));
  std::string svg;
  for (auto _ : state) svg = LayOutSvg(dot, kNoBudget);
  CountMeasures(state, report);
  state.counters["width_pt"] = WidthInPoints(svg);
  state.counters["crossings"] = static_cast<double>(Crossings(ArrowPaths(svg)));
}
BENCHMARK(BM_PictureIterationLimits)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2, 3, 4, 5}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelkit

BENCHMARK_MAIN();
