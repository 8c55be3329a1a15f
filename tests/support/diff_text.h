// The character differences of two texts with no budget shared with others:
// the diff the tests look at one pair of texts at a time.
//
//   DiffText(u"装置であって", u"機器であって")
//   // {deleted "装置"}, {inserted "機器"}, {kept "であって"}
#pragma once

#include <cstddef>
#include <vector>

#include "compare/text_diff.h"

namespace zelkit {

// DiffTextWithin with a budget that never runs out.
std::vector<TextEdit> DiffText(TextView before, TextView after, std::size_t max_distance = 400);

}  // namespace zelkit
