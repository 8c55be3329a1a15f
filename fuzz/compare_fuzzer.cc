// Two claims sections compared, from any bytes: the input is the section
// before the amendment, a line "====", and the section after it (without
// that line, its two halves). Each is read as the analysis fuzzer reads its
// text (fuzz_text.h).
//
//   - Every old claim has its row, and every new claim at most one; a row
//     names a claim of its own side or none.
//   - Each finding after the amendment is told new or not.
//   - The text, the table (TSV, CSV) and the JSON are valid UTF-8, and the
//     JSON parses.
//
// The analysis' own limits may refuse a text (AnalysisError): that is an
// answer, not a fault. libFuzzer's -rss_limit_mb and -timeout bound the
// whole (scripts/fuzz).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz_text.h"
#include "zelkit/compare.h"
#include "zelkit/zelkit.h"

namespace zelkit::fuzz {
namespace {

// Lowered, as in the analysis fuzzer, so that every run stays fast.
constexpr AnalysisLimits kLimits{.max_rows = 20'000, .max_chars = 1'000'000, .max_reference_chars = 1'000'000};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "compare fuzzer: %s\n", what.c_str());
  std::abort();
}

void Expect(bool holds, const char* what) {
  if (!holds) Fail(what);
}

bool ValidUtf8(std::string_view bytes) {
  std::uint32_t code_point = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = detail::Utf8Sequence(bytes.substr(i), code_point);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

bool HasNumber(const std::vector<Claim>& claims, int number) {
  for (const Claim& claim : claims) {
    if (claim.number == number) return true;
  }
  return false;
}

void CheckComparison(const Text& before_text, const Text& after_text) {
  ClaimsComparison comparison;
  try {
    comparison = CompareClaims(before_text, after_text, kLimits);
  } catch (const AnalysisError&) {
    return;
  }
  const std::vector<Claim>& before = comparison.before.claims;
  const std::vector<Claim>& after = comparison.after.claims;
  Expect(comparison.rows.size() >= before.size(), "an old claim without its row");
  Expect(comparison.rows.size() <= before.size() + after.size(), "more rows than claims");
  for (const ClaimCorrespondence& row : comparison.rows) {
    Expect(row.before == 0 || HasNumber(before, row.before), "a row names an old claim that is not there");
    Expect(row.after == 0 || HasNumber(after, row.after), "a row names a new claim that is not there");
  }
  Expect(comparison.after_finding_is_new.size() == comparison.after.findings.size(),
         "a finding after the amendment not told new or not");
  Expect(ValidUtf8(ComparisonText(comparison)), "the text is not UTF-8");
  Expect(ValidUtf8(ComparisonTable(comparison, TableFormat::kTsv)), "the TSV table is not UTF-8");
  Expect(ValidUtf8(ComparisonTable(comparison, TableFormat::kCsv)), "the CSV table is not UTF-8");
  const std::string json = ComparisonJson(comparison);
  Expect(ValidUtf8(json), "the JSON is not UTF-8");
  Expect(!nlohmann::json::parse(json, nullptr, false).is_discarded(), "the JSON does not parse");
}

}  // namespace
}  // namespace zelkit::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view kBetween = "\n====\n";
  const std::size_t at = bytes.find(kBetween);
  const std::string_view before = at == std::string_view::npos ? bytes.substr(0, size / 2) : bytes.substr(0, at);
  const std::string_view after =
      at == std::string_view::npos ? bytes.substr(size / 2) : bytes.substr(at + kBetween.size());
  zelkit::fuzz::CheckComparison(zelkit::fuzz::FuzzText(before), zelkit::fuzz::FuzzText(after));
  return 0;
}
