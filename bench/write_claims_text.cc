// Writes a benchmark claims text to standard output in UTF-8, so that other
// programs (the page's benchmark, hyperfine runs of zelkit-tree) read the very
// text the benchmarks here use:
//
//   zelkit_claims_text 100000 > claims.txt   # a tree of 10^5 rows
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "claims_generator.h"
#include "zelkit/zelkit.h"

int main(int argc, char** argv) {
  std::uint64_t rows = 0;
  const std::string_view arg = argc == 2 ? argv[1] : "";
  const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), rows);
  if (arg.empty() || error != std::errc() || end != arg.data() + arg.size()) {
    std::fputs("usage: zelkit_claims_text ROWS\n", stderr);
    return 2;
  }
  const std::string text = zelkit::ToUtf8(zelkit::bench::GenerateClaimsTextWithRows(rows));
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
