// Every output of a report on any text, held to its bounds: the JSON
// document, the claims table (TSV, CSV), the findings (text, CSV), the
// report to print and the full reading's tree, each written through a sink.
//
//   - Memory: no block handed to the sink is larger than kMaxBlock, and the
//     writers keep no more than that between blocks, so an output's memory
//     does not grow with what it writes.
//   - Size: each output within a bound that follows from the report (its
//     claims, citations, findings and the trees' sizes).
//   - Time: each output within kTimeFactor times the time of writing the
//     exact tree of the same text, plus kTimeSlack: no output is far slower
//     than the tree.
//   - Well-formed: valid UTF-8 everywhere; the JSON document's brackets and
//     strings balanced, and parsed whole where it is small; one line per
//     claim in the table and per finding in the findings.
//
// libFuzzer's -rss_limit_mb and -timeout bound the whole (scripts/fuzz).
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "formats/claims_table.h"
#include "fuzz_text.h"
#include "zelkit/zelkit.h"

namespace zelkit::fuzz {
namespace {

// The writers hand on blocks of 64 or 128 KiB; a single finding's line or
// table row may be larger (a message quoting a long phrase).
constexpr std::size_t kMaxBlock = std::size_t{1} << 20;
constexpr double kTimeFactor = 50;
constexpr double kTimeSlack = 0.5;  // seconds: the sanitizers' own costs
// Each output is checked byte by byte, and the JSON document parsed, up to
// this size.
constexpr std::uint64_t kCheckedBytes = std::uint64_t{1} << 20;

// Lowered, so that every run stays fast, unless ZELKIT_FUZZ_LIMITS=default
// asks for the limits every user gets, where the largest outputs lie.
AnalysisLimits fuzz_limits{.max_rows = 20'000, .max_chars = 1'000'000, .max_reference_chars = 1'000'000};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "outputs fuzzer: %s\n", what.c_str());
  std::abort();
}

void Expect(bool holds, const char* what) {
  if (!holds) Fail(what);
}

void Expect(bool holds, const char* output, const char* what) {
  if (!holds) Fail(std::string(output) + ": " + what);
}

// Checks the blocks as they come, keeping only counts and a little state:
// UTF-8 sequences may be split between blocks.
class CheckingSink : public TreeSink {
 public:
  explicit CheckingSink(const char* output) : output_(output) {}

  void Write(std::string_view block) override {
    if (block.size() > kMaxBlock) {
      Fail(std::string(output_) + ": a block of " + std::to_string(block.size()) + " bytes");
    }
    // Byte by byte only up to kCheckedBytes: beyond, the writers repeat
    // what they wrote before (tree rows, claims), and a byte loop over
    // hundreds of megabytes under the sanitizers would take minutes.
    const std::size_t checked =
        bytes_ >= kCheckedBytes ? 0 : std::min<std::uint64_t>(block.size(), kCheckedBytes - bytes_);
    for (const char c : block.substr(0, checked)) Byte(static_cast<unsigned char>(c));
    const std::string_view rest = block.substr(checked);
    lines_ += static_cast<std::uint64_t>(std::count(rest.begin(), rest.end(), '\n'));
    if (checked < block.size()) Unchecked(block.substr(checked));
    bytes_ += block.size();
    if (!block.empty()) last_byte_ = block.back();
  }

  std::uint64_t bytes() const { return bytes_; }
  std::uint64_t lines() const { return lines_; }
  // Lines with a last one that has no line break counted too ("(1)").
  std::uint64_t rows() const { return lines_ + (bytes_ > 0 && last_byte_ != '\n' ? 1 : 0); }
  void Finish() const { Expect(bytes_ > kCheckedBytes || pending_ == 0, output_, "cut UTF-8 at the end"); }

 protected:
  virtual void Character(unsigned char) {}
  virtual void Unchecked(std::string_view) {}
  const char* output_;

 private:
  void Byte(unsigned char c) {
    if (pending_ > 0) {
      Expect((c & 0xC0) == 0x80, output_, "malformed UTF-8");
      --pending_;
      return;
    }
    Expect(c < 0x80 || (c >= 0xC2 && c <= 0xF4), output_, "malformed UTF-8");
    pending_ = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    if (c == '\n') ++lines_;
    Character(c);
  }

  std::uint64_t bytes_ = 0;
  std::uint64_t lines_ = 0;
  char last_byte_ = 0;
  int pending_ = 0;
};

// The JSON document: strings and brackets balanced, one object, kept whole
// while it is small enough to parse.
class JsonSink final : public CheckingSink {
 public:
  JsonSink() : CheckingSink("json") {}

  void Write(std::string_view block) override {
    CheckingSink::Write(block);
    if (bytes() <= kCheckedBytes) kept_.append(block);
  }

  void Finish() {
    CheckingSink::Finish();
    if (bytes() <= kCheckedBytes) {
      Expect(depth_ == 0 && !in_string_ && closed_, "json: not one balanced object");
      Expect(nlohmann::json::accept(kept_), "json: a document that does not parse");
    } else {
      Expect(last_ == '}', "json: a document that does not end as one");
    }
  }

 private:
  void Character(unsigned char c) override {
    Expect(!closed_, "json: bytes after the document");
    if (in_string_) {
      Expect(c >= 0x20, "json: a control character in a string");
      if (escaped_) {
        escaped_ = false;
      } else if (c == '\\') {
        escaped_ = true;
      } else if (c == '"') {
        in_string_ = false;
      }
      return;
    }
    if (c == '"') {
      in_string_ = true;
    } else if (c == '{' || c == '[') {
      ++depth_;
    } else if (c == '}' || c == ']') {
      Expect(depth_ > 0, "json: a bracket closed that was not open");
      closed_ = --depth_ == 0;
    }
  }

  void Unchecked(std::string_view rest) override { last_ = rest.back(); }

  std::string kept_;
  char last_ = 0;  // the last byte, past kCheckedBytes
  int depth_ = 0;
  bool in_string_ = false;
  bool escaped_ = false;
  bool closed_ = false;
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Runs write and checks its time against the tree's.
template <typename Write>
void Timed(const char* output, double tree_seconds, Write write) {
  const auto start = std::chrono::steady_clock::now();
  write();
  const double seconds = Seconds(start);
  if (seconds > kTimeFactor * tree_seconds + kTimeSlack) {
    Fail(std::string(output) + ": " + std::to_string(seconds) + " s against the tree's " +
         std::to_string(tree_seconds) + " s");
  }
}

// What a report may fairly come to in bytes: its parts, each at a generous
// size, and the trees in UTF-8 (three bytes to a code unit at most).
std::uint64_t ReportBound(const ClaimsReport& report, std::size_t text_size) {
  std::uint64_t bound = 4096 + 3 * (report.exact_tree.size() + report.full_tree.size());
  bound += 256 * report.claims.size();
  for (const Claim& claim : report.claims) bound += 96 * claim.cites.size();
  for (const Finding& finding : report.findings) bound += 512 + 6 * finding.message.size();
  return bound + 6 * text_size;
}

void CheckOutputs(const Text& text) {
  ClaimsReport report;
  try {
    report = CheckClaims(text, fuzz_limits);
  } catch (const std::exception& error) {
    Fail(std::string("CheckClaims threw: ") + error.what());
  }
  CheckingSink tree("tree");
  const auto start = std::chrono::steady_clock::now();
  report.exact_tree.Write(tree, LineBreak::kLf);
  const double tree_seconds = Seconds(start);
  tree.Finish();
  Expect(tree.rows() == report.exact_tree.lines(), "tree: lines that are not its rows");
  const std::uint64_t bound = ReportBound(report, text.size());

  JsonSink json;
  Timed("json", tree_seconds, [&] { WriteReportJson(report, "input", json); });
  json.Finish();
  Expect(json.bytes() <= bound, "json: larger than its bound");

  for (const TableFormat format : {TableFormat::kTsv, TableFormat::kCsv}) {
    CheckingSink table("table");
    Timed("table", tree_seconds, [&] { WriteClaimsTable(report, format, table); });
    table.Finish();
    Expect(table.bytes() <= bound, "table: larger than its bound");
    // A CSV cell may hold a line break of a quoted message; the table's never do.
    Expect(table.lines() == report.claims.size() + 1, "table: not one line per claim");
  }
  for (const FindingsFormat format : {FindingsFormat::kText, FindingsFormat::kCsv}) {
    CheckingSink findings("findings");
    Timed("findings", tree_seconds, [&] { WriteFindingsText(report, format, findings); });
    findings.Finish();
    Expect(findings.bytes() <= bound, "findings: larger than its bound");
    if (format == FindingsFormat::kText) {
      Expect(findings.lines() >= report.findings.size(), "findings: fewer lines than findings");
    }
  }
  CheckingSink full("full tree");
  Timed("full tree", tree_seconds, [&] { report.full_tree.Write(full, LineBreak::kLf); });
  full.Finish();
  Expect(full.rows() == report.full_tree.lines(), "full tree: lines that are not its rows");

  CheckingSink html("html");
  Timed("html", tree_seconds, [&] { html.Write(ReportHtml(report, "input")); });
  html.Finish();
  Expect(html.bytes() <= bound + 8 * text.size(), "html: larger than its bound");
}

}  // namespace
}  // namespace zelkit::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* limits = std::getenv("ZELKIT_FUZZ_LIMITS");
  if (limits != nullptr && std::string_view(limits) == "default") {
    zelkit::fuzz::fuzz_limits = zelkit::AnalysisLimits{};
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zelkit::fuzz::CheckOutputs(
      zelkit::fuzz::FuzzText(std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}
