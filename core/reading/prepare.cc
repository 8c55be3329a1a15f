#include "reading/prepare.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace zelkit {

namespace {

// For every code unit, 1 + the index of the first pair whose text begins with
// it, or 0 when no pair's does: most characters are copied without a look at
// the table.
std::array<std::uint8_t, 0x10000> FirstPairOfUnit() {
  std::array<std::uint8_t, 0x10000> first_pair{};
  for (std::size_t k = kReplacementTable.size(); k-- > 0;) {
    first_pair[kReplacementTable[k].first.front()] = static_cast<std::uint8_t>(k + 1);
  }
  return first_pair;
}

}  // namespace

// One pass over the text gives the same result as the 24 replacements one
// after the other, because of how the table is made: no replaced text
// overlaps another except at the same start (", " and ","), where the earlier
// pair wins; and no replacement creates text that a later pair replaces (the
// new texts are ASCII digits, "、", "．", "～", nothing, and LF + "【"; removing
// a line break joins text only for the one-character pairs after it). A word
// split by a line break is therefore not replaced, as in the pairwise order.
Text NormaliseClaimText(TextView text) {
  static const std::array<std::uint8_t, 0x10000> first_pair = FirstPairOfUnit();
  // Only "【" grows, by the LF in front of it: the result is written at a
  // size it cannot outgrow, then cut to what was written.
  Text result(text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\u3010')),
              u'\0');
  char16_t* out = result.data();
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t first = first_pair[text[i]];
    if (first == 0) {
      *out++ = text[i++];
      continue;
    }
    const TextView rest = text.substr(i);
    const auto pair = std::find_if(
        kReplacementTable.begin() + static_cast<std::ptrdiff_t>(first - 1), kReplacementTable.end(),
        [rest](const auto& p) {
          return p.first.size() <= rest.size() &&
                 std::equal(p.first.begin(), p.first.end(), rest.begin());
        });
    if (pair == kReplacementTable.end()) {
      *out++ = text[i++];
      continue;
    }
    out = std::copy(pair->second.begin(), pair->second.end(), out);
    i += pair->first.size();
  }
  result.resize(static_cast<std::size_t>(out - result.data()));
  return result;
}

Text PreparedText(TextView input_text) {
  // The first character goes whatever it is: for a text that begins with "【"
  // it is the LF the last replacement put there, otherwise a real character.
  Text text = NormaliseClaimText(input_text);
  if (!text.empty()) text.erase(0, 1);
  return text;
}

ClaimLines PrepareClaimText(TextView input_text) {
  return SplitText(PreparedText(input_text), u"\n");
}

}  // namespace zelkit
