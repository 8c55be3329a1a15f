// Where each claim before an amendment went: the number it has after it.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "compare/match_claims.h"
#include "full/full_tree.h"
#include "zelkit/report.h"

namespace zelkit {

// Old number to the new number of the claim it went to; 0 for a claim gone.
// A number written twice before the amendment goes where its first claim went.
class MovedNumbers {
 public:
  MovedNumbers(const std::vector<Claim>& before, const std::vector<Claim>& after, const ClaimMatching& m)
      : before_(before), after_(after), m_(m), before_by_number_(before) {}

  // The new number of old number n; none for a number no claim had.
  std::optional<int> Find(int n) const {
    const std::size_t i = before_by_number_.Find(n);
    if (i == ClaimsByNumber::kNone) return std::nullopt;
    const std::size_t j = m_.after_of[i];
    return j == ClaimMatching::kNone || before_[i].kind == ClaimKind::kDeleted ? 0 : after_[j].number;
  }

 private:
  const std::vector<Claim>& before_;
  const std::vector<Claim>& after_;
  const ClaimMatching& m_;
  ClaimsByNumber before_by_number_;
};

}  // namespace zelkit
