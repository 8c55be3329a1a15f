// From a click on the run button to the tree shown in the output box, for
// trees of 10^4, 10^5 and 10^6 rows (the largest a run may build), headless.
// Two parts of it are timed on their own: the analysis without the window,
// and the output box taking and showing the finished tree. The same click on
// the texts at the limits (limit_texts.h) reads beside the 10^6-row tree:
//
//   build/release/bench/window/zelkit_window_bench
//   build/release/bench/window/zelkit_window_bench --benchmark_filter='AtTheLimits|Shown/1000000'

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <string>
#include <utility>

#include "form1.h"
#include "run/run.h"
#include "text_box.h"
#include "zelkit_application.h"
#include "claims_generator.h"
#include "limit_texts.h"
#include "zelkit/zelkit.h"

namespace zelkit::app {
namespace {

// The window, shown, with a claims text pasted in: that of a tree of `rows`
// rows, or any other.
class ShownWindow {
 public:
  explicit ShownWindow(std::int64_t rows)
      : ShownWindow(bench::GenerateClaimsTextWithRows(static_cast<std::uint64_t>(rows))) {}
  explicit ShownWindow(Text claims_text) : claims_text_(std::move(claims_text)) {
    QObject::connect(&form_, &TForm1::ChecksShown, [this] { ++checks_shown_; });
    form_.show();
    if (!QTest::qWaitForWindowExposed(&form_)) qFatal("the window was never shown");
    Box("Memo1")->SetWholeText(QString::fromStdU16String(claims_text_));
  }

  TextBox* Box(const char* name) { return form_.findChild<TextBox*>(QLatin1StringView(name)); }
  TForm1& Form() { return form_; }
  QPushButton* Button() { return form_.findChild<QPushButton*>(QStringLiteral("Button")); }
  const Text& ClaimsText() const { return claims_text_; }

  // Lets the box lay out and paint what the run changed.
  void Show() {
    QCoreApplication::processEvents();
    Box("Memo3")->viewport()->repaint();
  }

  // Clicks the run button, shows the tree, then, untimed, waits for the
  // checks that the click started in the background, so that the next click
  // does not share the processor with them.
  void RunOnce(benchmark::State& state) {
    const int shown = checks_shown_;
    QTest::mouseClick(Button(), Qt::LeftButton);
    Show();
    state.PauseTiming();
    if (!QTest::qWaitFor([&] { return checks_shown_ > shown; }, 600'000)) {
      state.SkipWithError("the checks never finished");
    }
    state.ResumeTiming();
  }

 private:
  Text claims_text_;
  TForm1 form_;
  int checks_shown_ = 0;
};

void ReportRows(benchmark::State& state, TextBox& output_box) {
  // The last line is the empty one after the closing CR LF.
  state.counters["rows"] = output_box.lines() - 1;
}

void BM_ClickToTreeShown(benchmark::State& state) {
  ShownWindow window(state.range(0));
  for (auto _ : state) window.RunOnce(state);
  ReportRows(state, *window.Box("Memo3"));
}

// The analysis as the click runs it, to UTF-8, without the window.
void BM_AnalysisAlone(benchmark::State& state) {
  const Text claims_text =
      bench::GenerateClaimsTextWithRows(static_cast<std::uint64_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RunAnalysisUtf8(claims_text));
}

void BM_OutputBoxShowsTree(benchmark::State& state) {
  ShownWindow window(state.range(0));
  const std::string tree = RunAnalysisUtf8(window.ClaimsText());
  TextBox& output_box = *window.Box("Memo3");
  for (auto _ : state) {
    output_box.SetWholeText(QString());
    output_box.SetWholeUtf8Text(tree);
    window.Show();
  }
  ReportRows(state, output_box);
}

void TreeSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(10'000)
      ->Arg(100'000)
      ->Arg(1'000'000)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

BENCHMARK(BM_ClickToTreeShown)->Apply(TreeSizes);

void BM_ClickToTreeShownAtTheLimits(benchmark::State& state, bench::LimitCase limit_case) {
  ShownWindow window(bench::LimitText(limit_case));
  for (auto _ : state) window.RunOnce(state);
  ReportRows(state, *window.Box("Memo3"));
}

const bool kLimitBenchmarks = [] {
  for (const bench::LimitCaseName& limit : bench::kLimitCases) {
    benchmark::RegisterBenchmark(
        ("BM_ClickToTreeShownAtTheLimits/" + std::string(limit.name)).c_str(),
        BM_ClickToTreeShownAtTheLimits, limit.limit_case)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  return true;
}();
// Claim 1, then claims 2 to count, each citing 請求項１～(k−1)のいずれか一項.
Text DenseClaims(std::int64_t count) {
  Text text = u"【請求項１】Ａ。\n";
  for (std::uint64_t k = 2; k <= static_cast<std::uint64_t>(count); ++k) {
    text += u"【請求項" + bench::FullwidthNumber(k) + u"】請求項１～" + bench::FullwidthNumber(k - 1) +
            u"のいずれか一項に記載のＡ。\n";
  }
  return text;
}

// From the click to the tree shown (or the message box saying it cannot
// be, closed as soon as it is up) and to the findings shown; the counter
// findings_after_tree_ms is the difference, which the user waits.
void BM_DenseClaimsFindingsAfterTree(benchmark::State& state) {
  ShownWindow window(DenseClaims(state.range(0)));
  double tree_ms = 0;
  double findings_ms = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    bool findings = false;
    const QMetaObject::Connection shown = QObject::connect(&window.Form(), &TForm1::ChecksShown, [&] {
      findings_ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      findings = true;
    });
    bool boxed = false;
    QTimer box_watch;
    QObject::connect(&box_watch, &QTimer::timeout, [&] {
      if (QWidget* box = QApplication::activeModalWidget(); box != nullptr && !boxed) {
        tree_ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        boxed = true;
        box->close();
      }
    });
    box_watch.start(1);
    clock.start();
    QTest::mouseClick(window.Button(), Qt::LeftButton);
    window.Show();
    if (!boxed) tree_ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    box_watch.stop();
    if (!findings && !QTest::qWaitFor([&] { return findings; }, 600'000)) {
      state.SkipWithError("the checks never finished");
    }
    QObject::disconnect(shown);
  }
  state.counters["tree_ms"] = tree_ms;
  state.counters["findings_ms"] = findings_ms;
  state.counters["findings_after_tree_ms"] = findings_ms - tree_ms;
}
BENCHMARK(BM_DenseClaimsFindingsAfterTree)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK(BM_AnalysisAlone)->Apply(TreeSizes);
BENCHMARK(BM_OutputBoxShowsTree)->Apply(TreeSizes);

}  // namespace
}  // namespace zelkit::app

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform warns about every window feature it lacks.
  qputenv("QT_LOGGING_RULES", "default.warning=false");
  zelkit::app::ZelkitApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
