// The analysis end to end on generated claims texts: ordinary sections of 10
// to 20,000 claims, and texts whose trees have 10^4 to 4·10^6 rows. Besides
// the time, each benchmark reports rows per second and the process's peak
// resident memory so far (run one benchmark alone, with --benchmark_filter,
// for the peak of that size).
//
// The command-line tool's work is measured beside what copying its output
// costs (BM_Tool… against BM_Copy… with the same argument), so the ratio is
// read from one run:
//
//   build/release/bench/zelkit_bench --benchmark_filter='Tool|Copy' 
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "claims_generator.h"
#include "limit_texts.h"
#include "run/run.h"
#include "support/draw_claim_tree.h"
#include "support/prepared_text.h"
#include "support/scan_claim_lines.h"
#include "exact/claim_pattern.h"
#include "exact/prepare.h"
#include "exact/records.h"
#include "exact/scan.h"
#include "support/tree_rows.h"
#include "zelkit/zelkit.h"

namespace zelkit::bench {
namespace {

constexpr std::size_t kCopyBlockBytes = std::size_t{128} * 1024;  // as cat's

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

// The same tree as UTF-8, as the window takes it.
void BM_RunAnalysisUtf8OnTreeRows(benchmark::State& state) {
  const Text input = GenerateClaimsTextWithRows(static_cast<std::uint64_t>(state.range(0)));
  for (auto _ : state) {
    const std::string output = RunAnalysisUtf8(input);
    benchmark::DoNotOptimize(output.data());
  }
}
BENCHMARK(BM_RunAnalysisUtf8OnTreeRows)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The most work the default limits let in, each kind of it (limit_texts.h),
// through the window's door: to be read beside
// BM_RunAnalysisUtf8OnTreeRows/1000000 in the same run,
//
//   zelkit_bench --benchmark_filter='AtTheLimits|Utf8OnTreeRows'
void BM_RunAnalysisUtf8AtTheLimits(benchmark::State& state, LimitCase limit_case) {
  const Text input = LimitText(limit_case);
  for (auto _ : state) {
    const std::string output = RunAnalysisUtf8(input);
    benchmark::DoNotOptimize(output.data());
  }
  state.counters["input_chars"] = static_cast<double>(input.size());
}

// What once took seconds: 3,240 claims naming claims that never get a row,
// 49 million characters of references. Now refused, once the references
// pass their limit.
void BM_RefusingReferencesFarOverTheirLimit(benchmark::State& state) {
  const Text input = ClaimsNamingUnplacedClaims(28, 3'240);
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(RunAnalysisUtf8(input).data());
      state.SkipWithError("accepted");
    } catch (const TreeTooLargeError&) {
    }
  }
}
BENCHMARK(BM_RefusingReferencesFarOverTheirLimit)->Unit(benchmark::kMillisecond);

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

// The tool's work against copying: the input's bytes decoded and analysed,
// the tree written into a file in blocks as it is drawn (what
// `zelkit-tree IN > OUT` does), against the same file written with the
// bytes of a file that holds the tree (what `cat OUT > COPY` does).

constexpr AnalysisLimits kToolLimits{.max_rows = 5'000'000, .max_chars = 500'000'000};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A temporary file, emptied before every run, written with write(2) as
// the tool's output stream and cat write theirs.
class OutputFile final : public TreeSink {
 public:
  OutputFile() : file_(std::tmpfile()) {
    if (!file_) throw std::runtime_error("no temporary file");
  }
  void Rewind() {
    if (ftruncate(fileno(file_.get()), 0) != 0 || lseek(fileno(file_.get()), 0, SEEK_SET) != 0) {
      throw std::runtime_error("cannot empty the temporary file");
    }
  }
  void Write(std::string_view block) override {
    while (!block.empty()) {
      const ssize_t written = ::write(fileno(file_.get()), block.data(), block.size());
      if (written <= 0) throw std::runtime_error("cannot write the temporary file");
      block.remove_prefix(static_cast<std::size_t>(written));
    }
  }
  int Descriptor() const { return fileno(file_.get()); }

 private:
  File file_;
};

std::string Utf8Lf(const Text& claims_text) {
  std::string tree = ToUtf8(RunAnalysis(claims_text, kToolLimits));
  std::erase(tree, '\r');
  return tree;
}

// cat: read the file in blocks and write each block out.
void CopyFile(const OutputFile& from, OutputFile& to) {
  std::vector<char> block(kCopyBlockBytes);
  off_t offset = 0;
  for (;;) {
    const ssize_t count = pread(from.Descriptor(), block.data(), block.size(), offset);
    if (count <= 0) break;
    offset += count;
    to.Write(std::string_view(block.data(), static_cast<std::size_t>(count)));
  }
}

void CopyCase(benchmark::State& state, const std::string& bytes) {
  OutputFile source;
  source.Write(bytes);
  OutputFile copy;
  for (auto _ : state) {
    copy.Rewind();
    CopyFile(source, copy);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
  state.counters["peak_MiB"] = PeakResidentMiB();
}

void ToolCase(benchmark::State& state, const std::string& input_bytes, std::uint64_t output_bytes) {
  OutputFile output;
  for (auto _ : state) {
    output.Rewind();
    const Text text = DecodeInput(input_bytes, InputEncoding::kDetect).text;
    WriteAnalysis(text, output, LineBreak::kLf, kToolLimits);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(output_bytes));
  state.counters["peak_MiB"] = PeakResidentMiB();
}

void TreeSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Arg(4'000'000)
      ->Unit(benchmark::kMillisecond);
}

// `cat OUT > COPY`, OUT being the tool's tree of that many rows.
void BM_CopyTree(benchmark::State& state) {
  CopyCase(state, Utf8Lf(GenerateClaimsTextWithRows(static_cast<std::uint64_t>(state.range(0)))));
}
BENCHMARK(BM_CopyTree)->Apply(TreeSizes);

// `zelkit-tree IN > OUT`.
void BM_ToolTree(benchmark::State& state) {
  const Text claims = GenerateClaimsTextWithRows(static_cast<std::uint64_t>(state.range(0)));
  ToolCase(state, ToUtf8(claims), Utf8Lf(claims).size());
}
BENCHMARK(BM_ToolTree)->Apply(TreeSizes);

// `cat IN > COPY` for an ordinary section of 20,000 claims.
void BM_CopyClaims(benchmark::State& state) {
  CopyCase(state, ToUtf8(GenerateClaimsText(static_cast<int>(state.range(0)))));
}
BENCHMARK(BM_CopyClaims)->Arg(20'000)->Unit(benchmark::kMillisecond);

// `zelkit-tree IN > OUT` for it.
void BM_ToolClaims(benchmark::State& state) {
  const Text claims = GenerateClaimsText(static_cast<int>(state.range(0)));
  ToolCase(state, ToUtf8(claims), Utf8Lf(claims).size());
}
BENCHMARK(BM_ToolClaims)->Arg(20'000)->Unit(benchmark::kMillisecond);

// `zelkit-tree IN > OUT` for the most work the default limits let in, each
// kind of it, beside BM_ToolTree/1000000 in the same run:
//
//   zelkit_bench --benchmark_filter='ToolAtTheLimits|ToolTree/1000000'
void BM_ToolAtTheLimits(benchmark::State& state, LimitCase limit_case) {
  const Text input = LimitText(limit_case);
  ToolCase(state, ToUtf8(input), RunAnalysisUtf8(input).size());
}

// One benchmark of each family for every case, named by it.
const bool kLimitBenchmarks = [] {
  for (const LimitCaseName& limit : kLimitCases) {
    benchmark::RegisterBenchmark(("BM_RunAnalysisUtf8AtTheLimits/" + std::string(limit.name)).c_str(),
                                 BM_RunAnalysisUtf8AtTheLimits, limit.limit_case)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_ToolAtTheLimits/" + std::string(limit.name)).c_str(),
                                 BM_ToolAtTheLimits, limit.limit_case)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace zelkit::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
