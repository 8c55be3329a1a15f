#include "support/diff_text.h"

#include <cstdint>

namespace zelkit {

std::vector<TextEdit> DiffText(TextView before, TextView after, std::size_t max_distance) {
  std::uint64_t budget = UINT64_MAX;
  return DiffTextWithin(before, after, budget, max_distance);
}

}  // namespace zelkit
