// Texts at the limits a run accepts: the most work the default limits let
// in, each kind of it, to be timed beside the 10^6-row tree. Each is accepted
// with the default AnalysisLimits and kDefaultMaxInputBytes.
//
//   const Text text = LimitText(LimitCase::kAlternatingSingles);
//
// The input texts fill 8 MiB of UTF-8 with one shape each: ordinary claims,
// and the shapes that cost the most per byte (a match every few characters,
// a line every few characters, every character replaced).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "claims_generator.h"
#include "zelkit/zelkit.h"

namespace zelkit::bench {

enum class LimitCase {
  kReferences,          // references just under max_reference_chars, small tree
  kReferencesAndTree,   // the same with a tree of 832,039 rows
  kOrdinaryClaims,      // 8 MiB of ordinary claims (51,720 of them)
  kAlternatingSingles,  // one claim naming claims 1 and 2 in turn, 8 MiB long
  kListsAndSingles,     // 請求項1、請求項2 over and over in one claim
  kHeadersOnly,         // 【請求項１】 on 762,600 lines: as many independent claims
  kBracketsOnly,        // "【" alone, a line each
  kLineBreaksOnly,      // LF alone: every character replaced by nothing
};

struct LimitCaseName {
  LimitCase limit_case;
  std::string_view name;
};

inline constexpr std::array<LimitCaseName, 8> kLimitCases{{
    {LimitCase::kReferences, "references"},
    {LimitCase::kReferencesAndTree, "references_and_tree"},
    {LimitCase::kOrdinaryClaims, "ordinary_claims"},
    {LimitCase::kAlternatingSingles, "alternating_singles"},
    {LimitCase::kListsAndSingles, "lists_and_singles"},
    {LimitCase::kHeadersOnly, "headers_only"},
    {LimitCase::kBracketsOnly, "brackets_only"},
    {LimitCase::kLineBreaksOnly, "line_breaks_only"},
}};

namespace detail {

// head, then unit as often as fits in kDefaultMaxInputBytes of UTF-8, then tail.
inline Text FillInput(const Text& head, const Text& unit, const Text& tail = {}) {
  const std::size_t room = kDefaultMaxInputBytes - Utf8Size(head) - Utf8Size(tail);
  const std::size_t units = room / Utf8Size(unit);
  Text text = head;
  text.reserve(head.size() + units * unit.size() + tail.size());
  for (std::size_t i = 0; i < units; ++i) text += unit;
  return text + tail;
}

inline Text OrdinaryClaimsUpTo(std::size_t bytes) {
  // GenerateClaimsText grows with its argument; halve the step until it fits.
  int claims = 1;
  for (int step = 1 << 16; step > 0; step /= 2) {
    if (Utf8Size(GenerateClaimsText(claims + step)) <= bytes) claims += step;
  }
  return GenerateClaimsText(claims);
}

}  // namespace detail

// spine_claims claims each naming the two before them (a Fibonacci tree:
// 28 claims give 832,039 rows), then `naming` claims that each name all of
// them from the claim after the spine on: none of those ever gets a row, but
// every number is written into the reference list.
inline Text ClaimsNamingUnplacedClaims(int spine_claims, int naming) {
  ClaimReferences claims{ClaimReference{}};
  if (spine_claims >= 2) claims.push_back({ClaimReference::Kind::kSingle, 1, 0});
  for (int c = 3; c <= spine_claims; ++c) claims.push_back({ClaimReference::Kind::kEither, c - 2, c - 1});
  const int first = static_cast<int>(claims.size()) + 1;
  claims.resize(claims.size() + static_cast<std::size_t>(naming),
                {ClaimReference::Kind::kRange, first, first + naming - 1});
  return RenderClaimsText(claims);
}

// The numbers of claims below are chosen so that the references come to just
// under the 4,000,000 characters of AnalysisLimits::max_reference_chars.
inline Text LimitText(LimitCase limit_case) {
  using detail::FillInput;
  switch (limit_case) {
    case LimitCase::kReferences:
      return ClaimsNamingUnplacedClaims(2, 1'011);
    case LimitCase::kReferencesAndTree:
      return ClaimsNamingUnplacedClaims(28, 1'004);
    case LimitCase::kOrdinaryClaims:
      return detail::OrdinaryClaimsUpTo(kDefaultMaxInputBytes);
    case LimitCase::kAlternatingSingles:
      return FillInput(u"【請求項１】装置。【請求項２】", u"請求項1 請求項2 ");
    case LimitCase::kListsAndSingles:
      return FillInput(u"【請求項１】装置。【請求項２】", u"請求項1、請求項2 ");
    case LimitCase::kHeadersOnly:
      return FillInput(u"", u"【請求項１】\n");
    case LimitCase::kBracketsOnly:
      return FillInput(u"", u"【");
    case LimitCase::kLineBreaksOnly:
      return FillInput(u"", u"\n");
  }
  return {};
}

}  // namespace zelkit::bench
