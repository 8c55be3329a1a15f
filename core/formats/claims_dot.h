// The size of the picture the claims' graph (ClaimsDot) would lay out.
#pragma once

#include <cstdint>

#include "zelkit/report.h"

namespace zelkit {

// What the picture of ClaimsDot would have to lay out: its claims, its
// arrows (one for each claim a claim cites), and the levels its arrows cross
// (an arrow from a claim to one three levels above crosses three; the
// layout's work grows with these, so a few claims that each cite every
// claim before them cost more than hundreds that cite one or two).
struct PictureSize {
  std::uint64_t claims = 0;
  std::uint64_t arrows = 0;
  std::uint64_t levels_crossed = 0;
};
PictureSize MeasurePicture(const ClaimsReport& report);

}  // namespace zelkit
