// Every output of zelkit-tree beside the tree, on the same text in the same
// run: each iteration writes the tree (as the tool does, WriteAnalysis into
// a file) and then the output, each timed on its own, and counts the heap's
// peak during each. The counters are the output's ratios to the tree's:
//
//   time_x_tree  the output's time over the tree's
//   heap_x_tree  the output's peak heap over the tree's
//   heap_MiB     the output's peak heap
//
// on two texts: the 3,958-byte text whose tree has 832,075 rows (a chain of
// 38 claims, then 26 claims each naming the two before in the alternative),
// and the checks' 20,000-claim section:
//
//   build/release/bench/zelkit_output_bench
//   build/release/bench/zelkit_output_bench --benchmark_filter='Json'
//
// The heap is counted by this program's own operator new and delete, so it
// is a program apart from zelkit_bench, whose times it would touch.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "claims_generator.h"
#include "formats/claims_table.h"
#include "zelkit/wording.h"
#include "zelkit/zelkit.h"

namespace {

std::atomic<std::int64_t> heap_bytes{0};
std::atomic<std::int64_t> heap_peak{0};

void* Allocate(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  const auto now = heap_bytes += static_cast<std::int64_t>(malloc_usable_size(block));
  std::int64_t peak = heap_peak.load(std::memory_order_relaxed);
  while (now > peak && !heap_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
  return block;
}

void Free(void* block) noexcept {
  if (block == nullptr) return;
  heap_bytes -= static_cast<std::int64_t>(malloc_usable_size(block));
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, std::size_t) noexcept { Free(block); }
void operator delete[](void* block, std::size_t) noexcept { Free(block); }

namespace zelkit::bench {
namespace {

// The heap's peak over what it held when the measure began.
class HeapPeak {
 public:
  HeapPeak() : base_(heap_bytes.load()) { heap_peak.store(base_); }
  std::int64_t Bytes() const { return heap_peak.load() - base_; }

 private:
  std::int64_t base_;
};

// A temporary file, emptied before every run, written as the tool writes
// standard output.
class OutputFile final : public TreeSink {
 public:
  OutputFile() : file_(std::tmpfile()) {
    if (file_ == nullptr) throw std::runtime_error("no temporary file");
  }
  ~OutputFile() override { std::fclose(file_); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Rewind() {
    if (ftruncate(fileno(file_), 0) != 0 || lseek(fileno(file_), 0, SEEK_SET) != 0) {
      throw std::runtime_error("cannot empty the temporary file");
    }
  }
  void Write(std::string_view block) override {
    while (!block.empty()) {
      const ssize_t written = ::write(fileno(file_), block.data(), block.size());
      if (written <= 0) throw std::runtime_error("cannot write the temporary file");
      block.remove_prefix(static_cast<std::size_t>(written));
    }
  }

 private:
  std::FILE* file_;
};

Text FullwidthNumber(int n) {
  Text digits;
  for (const char c : std::to_string(n)) digits += static_cast<char16_t>(u'０' + (c - '0'));
  return digits;
}

// 3,958 bytes of UTF-8, a tree of 832,075 rows (138 MB): within every limit.
Text ChainThenAlternativePairs() {
  Text text;
  for (int k = 1; k <= 64; ++k) {
    text += u"【請求項" + FullwidthNumber(k) + u"】";
    if (k == 1) {
      text += u"Ａを備える装置。";
    } else if (k <= 38) {
      text += u"請求項" + FullwidthNumber(k - 1) + u"に記載の装置。";
    } else {
      text += u"請求項" + FullwidthNumber(k - 2) + u"又は" + FullwidthNumber(k - 1) + u"に記載の装置。";
    }
    text += u"\n";
  }
  return text;
}

const Text& InputText(std::int64_t which) {
  static const Text hostile = ChainThenAlternativePairs();
  static const Text claims = GenerateClaimsText(20'000);
  return which == 0 ? hostile : claims;
}

enum class Output { kCheck, kJson, kTsv, kFindingsCsv, kFullTree, kHtml };

// What zelkit-tree does for the output, after the text is decoded.
void WriteOutput(Output output, const Text& text, OutputFile& file) {
  CheckRequest request;
  request.draw_trees = output != Output::kCheck && output != Output::kTsv && output != Output::kFindingsCsv;
  const ClaimsReport report = CheckClaims(text, request);
  switch (output) {
    case Output::kCheck: {
      std::string line;
      for (const Finding& finding : report.findings) {
        line.assign("in:");
        AppendFindingLine(line, finding);
        line += '\n';
        file.Write(line);
      }
      for (const std::string& count : CountsLines(report)) file.Write("in: " + count + "\n");
      return;
    }
    case Output::kJson:
      WriteReportJson(report, {}, file);
      return file.Write("\n");
    case Output::kTsv:
      return WriteClaimsTable(report, TableFormat::kTsv, file);
    case Output::kFindingsCsv:
      return WriteFindingsText(report, FindingsFormat::kCsv, file);
    case Output::kFullTree:
      return report.full_tree.Write(file, LineBreak::kLf);
    case Output::kHtml:
      return file.Write(ReportHtml(report, ""));
  }
}

template <typename Run>
double TimedSeconds(const Run& run, std::int64_t& peak) {
  const HeapPeak heap;
  const auto start = std::chrono::steady_clock::now();
  run();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  peak = std::max(peak, heap.Bytes());
  return seconds;
}

void OutputBesideTree(benchmark::State& state, Output output) {
  const Text& text = InputText(state.range(0));
  OutputFile file;
  double tree_seconds = 0;
  double output_seconds = 0;
  std::int64_t tree_peak = 0;
  std::int64_t output_peak = 0;
  for (auto _ : state) {
    file.Rewind();
    tree_seconds += TimedSeconds([&] { WriteAnalysis(text, file, LineBreak::kLf); }, tree_peak);
    file.Rewind();
    const double seconds = TimedSeconds([&] { WriteOutput(output, text, file); }, output_peak);
    output_seconds += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["time_x_tree"] = output_seconds / tree_seconds;
  state.counters["heap_x_tree"] = static_cast<double>(output_peak) / static_cast<double>(tree_peak);
  state.counters["heap_MiB"] = static_cast<double>(output_peak) / (1024.0 * 1024.0);
  state.counters["tree_heap_MiB"] = static_cast<double>(tree_peak) / (1024.0 * 1024.0);
}

// Argument 0: the 3,958-byte text of 832,075 rows; 1: the 20,000-claim section.
void Texts(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

void BM_CheckBesideTree(benchmark::State& state) { OutputBesideTree(state, Output::kCheck); }
BENCHMARK(BM_CheckBesideTree)->Apply(Texts);
void BM_JsonBesideTree(benchmark::State& state) { OutputBesideTree(state, Output::kJson); }
BENCHMARK(BM_JsonBesideTree)->Apply(Texts);
void BM_TsvBesideTree(benchmark::State& state) { OutputBesideTree(state, Output::kTsv); }
BENCHMARK(BM_TsvBesideTree)->Apply(Texts);
void BM_FindingsCsvBesideTree(benchmark::State& state) { OutputBesideTree(state, Output::kFindingsCsv); }
BENCHMARK(BM_FindingsCsvBesideTree)->Apply(Texts);
void BM_FullTreeBesideTree(benchmark::State& state) { OutputBesideTree(state, Output::kFullTree); }
BENCHMARK(BM_FullTreeBesideTree)->Apply(Texts);
void BM_HtmlBesideTree(benchmark::State& state) { OutputBesideTree(state, Output::kHtml); }
BENCHMARK(BM_HtmlBesideTree)->Apply(Texts);

}  // namespace
}  // namespace zelkit::bench

BENCHMARK_MAIN();
