// The full reading: every claim found by its header, every reference in its
// body read in all common forms, with offsets into the original text.
//
//   FullReading r = ReadClaimsFully(u"【請求項１】Ａ。【請求項２】請求項１又は２…", {});
//   // r.claims[1].cites: claims 1 and 2, alternative
//
// The rules of the reading are those described with CheckClaims in
// zelkit/zelkit.h. It never fails: a text without claim headers gives no
// claims (the checks then say so when it holds 請求項), and what looks like
// a citation but cannot be read is kept as unread. The work is linear in the
// text plus the citations written out; a
// range writes out only the claims up to the highest header number (the rest
// are noted in ClippedRange), and at most limits.max_citations in all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "text/text.h"
#include "zelkit/report.h"

namespace zelkit {

// One reference as written: 請求項１～３、５又は６.
struct ReferencePhrase {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool alternative = false;
  bool has_range = false;
  // The part of a range above the highest claim header: claims that cannot
  // exist, not written out as citations. 0 when there is none.
  int clipped_from = 0;
  int clipped_to = 0;
};

// Each claim's reference phrases in text order, all claims' in one array:
// a list of its own per claim cost an allocation each. The reading adds a
// claim's phrases while it reads the claim, one claim after another.
class ClaimPhrases {
 public:
  explicit ClaimPhrases(std::size_t claims = 0) : first_(claims, 0), count_(claims, 0) {}

  std::span<const ReferencePhrase> operator[](std::size_t claim) const {
    return std::span<const ReferencePhrase>(all_).subspan(first_[claim], count_[claim]);
  }
  std::span<ReferencePhrase> Of(std::size_t claim) {
    return std::span<ReferencePhrase>(all_).subspan(first_[claim], count_[claim]);
  }
  // To the end of claim's phrases, which are the last in the array.
  void Add(std::size_t claim, const ReferencePhrase& phrase) {
    if (count_[claim] == 0) first_[claim] = static_cast<std::uint32_t>(all_.size());
    all_.push_back(phrase);
    ++count_[claim];
  }
  // The phrases are all read: they keep no spare room to the end of the run.
  void ShrinkToFit() { all_.shrink_to_fit(); }

 private:
  std::vector<ReferencePhrase> all_;
  std::vector<std::uint32_t> first_, count_;  // per claim
};

// 請求項 (or 請求の範囲) with a number behind it that the reading could not
// turn into a citation, and that names no other document's claim:
// 請求項（１）, 請求項①, 請求項１２３４５６７８９０.
struct UnreadPhrase {
  std::size_t claim = 0;  // index into FullReading::claims
  std::size_t begin = 0;  // 請求項 to the end of the number
  std::size_t end = 0;
};

// A claim whose first words name it as their subject, by its own number:
// 【請求項２】請求項２記載の発明は、…を特徴とする請求項１記載の装置。 The
// phrase is no citation (the claim cites claim 1 alone), and the checks
// note it.
struct SelfNaming {
  std::size_t claim = 0;  // index into FullReading::claims
  std::size_t begin = 0;  // 請求項 to the particle behind 発明
  std::size_t end = 0;
};

// A 【請求項…】 that is no claim header: no number, or more than one
// (【請求項】, 【請求項１、２】).
struct BadHeader {
  std::size_t begin = 0;  // 【 to 】
  std::size_t end = 0;
};

struct FullReading {
  std::vector<Claim> claims;                        // in text order
  ClaimPhrases phrases;
  std::vector<UnreadPhrase> unread;                 // in text order
  std::vector<SelfNaming> self_naming;              // in text order
  std::vector<BadHeader> bad_headers;               // in text order
  int highest_number = 0;
  bool citations_cut = false;  // limits.max_citations was reached
  ClaimLanguage language = ClaimLanguage::kJapanese;
  // The text speaks of claims in its language (請求項, claim, 权利要求,
  // 청구항): with no claim found, the checks say so.
  bool mentions_claims = false;
};

// A Japanese text, read as above.
FullReading ReadClaimsFully(TextView text, const AnalysisLimits& limits);

// A text in language: Japanese as above, the others as ReadForeignClaims
// (full/foreign_reading.h) reads them.
FullReading ReadClaimsFully(TextView text, ClaimLanguage language, const AnalysisLimits& limits);

// Writes out the range [first, last] (either way round) of phrase into
// claim's citations, up to the highest claim header (at least first): the
// claims above it cannot exist and are only noted in the phrase. written
// counts the citations of the whole reading; past max_citations nothing is
// written and false is returned (the citations were cut).
bool WriteOutRange(Claim& claim, ReferencePhrase& phrase, int first, int last, int highest_number,
                   std::uint64_t max_citations, std::uint64_t& written);

}  // namespace zelkit
