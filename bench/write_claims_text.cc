// Writes a benchmark claims text to standard output in UTF-8, so that other
// programs (the page's benchmark, hyperfine runs of zelkit-tree) read the very
// text the benchmarks here use:
//
//   zelkit_claims_text 100000 > claims.txt          # a tree of 10^5 rows
//   zelkit_claims_text alternating_singles > a.txt  # a text at the limits (limit_texts.h)
//   zelkit_claims_text claims 20000 > c.txt         # the 20,000-claim section of the checks' benchmarks
//   zelkit_claims_text pair alike before > a.txt    # one side of a pair the comparison's benchmark compares
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "claims_generator.h"
#include "compare_pairs.h"
#include "limit_texts.h"
#include "zelkit/zelkit.h"

namespace {

// A count written in decimal and nothing else; false when it is not one.
bool ReadCount(std::string_view arg, std::uint64_t& count) {
  const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), count);
  return !arg.empty() && error == std::errc() && end == arg.data() + arg.size();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view arg = argc >= 2 ? argv[1] : "";
  std::string text;
  std::uint64_t claims = 0;
  if (argc == 3 && arg == "claims" && ReadCount(argv[2], claims) && claims <= 1'000'000) {
    text = zelkit::ToUtf8(zelkit::bench::GenerateClaimsText(static_cast<int>(claims)));
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
  }
  if (argc == 4 && arg == "pair") {
    const std::string_view side = argv[3];
    for (std::int64_t which = 0; which < 3; ++which) {
      if (argv[2] != std::string_view(zelkit::bench::kPairArguments[which]) || (side != "before" && side != "after")) {
        continue;
      }
      const auto [before, after] = zelkit::bench::PairAtTheLimit(which);
      text = zelkit::ToUtf8(side == "before" ? before : after);
      return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
    }
  }
  for (const zelkit::bench::LimitCaseName& limit : zelkit::bench::kLimitCases) {
    if (arg == limit.name) text = zelkit::ToUtf8(zelkit::bench::LimitText(limit.limit_case));
  }
  if (text.empty()) {
    std::uint64_t rows = 0;
    if (argc != 2 || !ReadCount(arg, rows)) {
      std::string names;
      for (const auto& limit : zelkit::bench::kLimitCases) names += " " + std::string(limit.name);
      std::fprintf(stderr, "usage: zelkit_claims_text ROWS|CASE|claims N|pair long|same|alike before|after\nCASE:%s\n",
                   names.c_str());
      return 2;
    }
    text = zelkit::ToUtf8(zelkit::bench::GenerateClaimsTextWithRows(rows));
  }
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
