// Which claim after an amendment each claim before it became, found by the
// claims' text.
//
//   ClaimMatching m = MatchClaims(before_text, before.claims, ClaimKeys(before_text, before.claims),
//                                 after_text, after.claims, ClaimKeys(after_text, after.claims));
//   m.before_of[j]  // the old claim the new claim j continues, or kNone
//
// Four passes, each linear in the texts: claims whose text is the same once
// citations, blanks and the width of letters and digits are set aside; then
// the most alike of the rest, found through signatures of their pairs of
// characters and kept where at least half the pairs are shared; then old
// claims whose own text went into a new claim already matched to another
// (merged), looked for among the claims they cite and those that cite them
// first, then those alike by signature; last, a claim taken as changed whose
// citations do not follow it is merged instead into the new claim that one
// it cites became, when its own text is there. Deleted claims (（削除）) are
// never matched by text.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "text/text.h"
#include "zelkit/report.h"

namespace zelkit {

// The blanks a comparison sets aside where lines are wrapped: spaces, the
// ideographic space, tabs and line breaks.
inline constexpr std::u16string_view kBlankUnits = u" \u3000\t\r\n";

inline bool IsBlankUnit(char16_t c) {
  for (const char16_t blank : kBlankUnits) {
    if (c == blank) return true;
  }
  return false;
}

struct ClaimMatching {
  static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  std::vector<std::size_t> before_of;    // per new claim: the old claim it continues
  std::vector<std::size_t> after_of;     // per old claim: the new claim it went to
  std::vector<bool> merged;              // per old claim: went into after_of with another
  std::vector<bool> same_text;           // per new claim: its text is its old claim's, blank runs aside
  std::vector<bool> same_key;            // per new claim: the same but for its citations' numbers
};

// Each claim's body as the passes compare it (its key): each citation's
// phrase one mark, blanks left out, fullwidth letters, digits and signs as
// ASCII; empty for a deleted claim. A section's keys lie one after another
// in one buffer: tens of thousands of claims, one allocation.
class ClaimKeyTable {
 public:
  // Claim i's key; valid while the table lives.
  TextView operator[](std::size_t i) const {
    return TextView(chars_).substr(start_[i], start_[i + 1] - start_[i]);
  }
  // std::hash of claim i's key, worked out as the keys are written: the
  // matching looks each key up several times, after both sections are in.
  std::size_t Hash(std::size_t i) const { return hashes_[i]; }

 private:
  friend ClaimKeyTable ClaimKeys(TextView text, const std::vector<Claim>& claims);
  Text chars_;
  std::vector<std::size_t> start_;  // claim i's key: chars_[start_[i], start_[i + 1])
  std::vector<std::size_t> hashes_;
};

// The keys of a section's claims. The keys of one section need nothing of
// the other's.
ClaimKeyTable ClaimKeys(TextView text, const std::vector<Claim>& claims);

// before_keys and after_keys: ClaimKeys of each section.
ClaimMatching MatchClaims(TextView before_text, const std::vector<Claim>& before,
                          const ClaimKeyTable& before_keys, TextView after_text,
                          const std::vector<Claim>& after, const ClaimKeyTable& after_keys);

}  // namespace zelkit
