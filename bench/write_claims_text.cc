// Writes a benchmark claims text to standard output in UTF-8, so that other
// programs (the page's benchmark, hyperfine runs of zelkit-tree) read the very
// text the benchmarks here use:
//
//   zelkit_claims_text 100000 > claims.txt          # a tree of 10^5 rows
//   zelkit_claims_text alternating_singles > a.txt  # a text at the limits (limit_texts.h)
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "claims_generator.h"
#include "limit_texts.h"
#include "zelkit/zelkit.h"

int main(int argc, char** argv) {
  const std::string_view arg = argc == 2 ? argv[1] : "";
  std::string text;
  for (const zelkit::bench::LimitCaseName& limit : zelkit::bench::kLimitCases) {
    if (arg == limit.name) text = zelkit::ToUtf8(zelkit::bench::LimitText(limit.limit_case));
  }
  if (text.empty()) {
    std::uint64_t rows = 0;
    const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), rows);
    if (arg.empty() || error != std::errc() || end != arg.data() + arg.size()) {
      std::string names;
      for (const auto& limit : zelkit::bench::kLimitCases) names += " " + std::string(limit.name);
      std::fprintf(stderr, "usage: zelkit_claims_text ROWS|CASE\nCASE:%s\n", names.c_str());
      return 2;
    }
    text = zelkit::ToUtf8(zelkit::bench::GenerateClaimsTextWithRows(rows));
  }
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
