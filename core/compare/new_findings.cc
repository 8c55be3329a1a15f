// The findings after an amendment that its old claims did not have.
#include "compare/new_findings.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace zelkit {
namespace {

constexpr std::size_t kNone = ClaimMatching::kNone;

}  // namespace

std::vector<bool> NewFindings(const ClaimsReport& before, const ClaimsReport& after, const ClaimMatching& m) {
  // A finding as one word: its code's place among the codes met (a few
  // dozen at most) and its claim's old number. Tens of thousands of claims
  // may each have a finding.
  std::vector<std::string_view> codes;
  const auto key = [&codes](std::string_view code, int claim) {
    auto at = std::find(codes.begin(), codes.end(), code);
    if (at == codes.end()) at = codes.insert(at, code);
    return static_cast<std::uint64_t>(at - codes.begin()) << 32 | static_cast<std::uint32_t>(claim);
  };
  std::vector<std::uint64_t> had;  // ascending
  had.reserve(before.findings.size());
  for (const Finding& f : before.findings) had.push_back(key(f.code, f.claim));
  std::sort(had.begin(), had.end());
  const auto lacked = [&had](std::uint64_t finding) { return !std::binary_search(had.begin(), had.end(), finding); };
  // (new number, old number) of each old claim kept, by new number.
  std::vector<std::pair<int, int>> old_numbers;
  for (std::size_t i = 0; i < before.claims.size(); ++i) {
    if (m.after_of[i] != kNone) old_numbers.emplace_back(after.claims[m.after_of[i]].number, before.claims[i].number);
  }
  // In order already where the claims kept their order.
  if (!std::is_sorted(old_numbers.begin(), old_numbers.end())) std::sort(old_numbers.begin(), old_numbers.end());
  std::vector<bool> is_new;
  is_new.reserve(after.findings.size());
  for (const Finding& f : after.findings) {
    bool seen = f.claim == 0 && !lacked(key(f.code, 0));
    auto old = std::lower_bound(old_numbers.begin(), old_numbers.end(), std::pair<int, int>(f.claim, INT_MIN));
    for (; !seen && old != old_numbers.end() && old->first == f.claim; ++old) seen = !lacked(key(f.code, old->second));
    is_new.push_back(!seen);
  }
  return is_new;
}

}  // namespace zelkit
