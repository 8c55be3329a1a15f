// The character differences between two texts, as kept, deleted and inserted
// pieces.
//
//   std::uint64_t budget = 200'000'000;
//   DiffTextWithin(u"装置であって", u"機器であって", budget)
//   // {deleted "装置"}, {inserted "機器"}, {kept "であって"}
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "text/text.h"
#include "zelkit/compare.h"

namespace zelkit {

// The shortest edit script from before to after (Myers's algorithm, after
// the common start and end are set aside), pieces of one kind joined, a
// deletion before the insertion that replaces it, and a short kept piece
// between two changes folded into them. Past max_distance edits, or where
// either middle is longer than kMaxDiffedUnits, the middle is one deletion
// and one insertion: the work is at most (size of both middles) ×
// max_distance, the memory max_distance² units.
//
// Within a budget of work shared by many texts (the changed claims of two
// sections): each diff spends (size of both middles) × (edits + 1) of it,
// and gets no more edits than the budget left allows.
inline constexpr std::size_t kMaxDiffedUnits = 20'000;
std::vector<TextEdit> DiffTextWithin(TextView before, TextView after, std::uint64_t& budget,
                                     std::size_t max_distance = 400);

}  // namespace zelkit
