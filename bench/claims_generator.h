// Claims texts for benchmarks: Japanese claims sections of any size, written
// the way patent texts write them (fullwidth digits, 【請求項Ｎ】 headers, the
// body on its own line, CR LF line ends).
//
//   Text small = GenerateClaimsText(100);            // 100 claims, seed 1
//   Text big = GenerateClaimsTextWithRows(1'000'000); // a tree of 10^6 rows
//
// Everything is deterministic: the same arguments give the same text on every
// machine. Every claim names only earlier claims, so the number of tree rows
// follows from the references alone (CountTreeRows).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "zelkit/zelkit.h"

namespace zelkit::bench {

// How one claim refers to earlier claims (claim numbers are 1-based).
struct ClaimReference {
  enum class Kind {
    kIndependent,  // names no claim
    kSingle,       // 請求項Ｘに記載の
    kEither,       // 請求項Ｘ又はＹに記載の
    kRange,        // 請求項Ｘ～Ｙのいずれか１項に記載の (or 乃至 in place of ～)
  };
  Kind kind = Kind::kIndependent;
  int first = 0;
  int second = 0;  // kEither and kRange only
};

using ClaimReferences = std::vector<ClaimReference>;

namespace detail {

// splitmix64: small, fast and the same everywhere (unlike the standard
// library's distributions).
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform enough in [low, high] for benchmark data.
  int Between(int low, int high) {
    const auto span = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<int>(Next() % span);
  }

 private:
  std::uint64_t state_;
};

inline constexpr const char16_t* kSubjects[] = {u"駆動装置", u"制御装置", u"半導体装置",
                                                u"電子機器", u"処理方法"};
inline constexpr const char16_t* kFeatures[] = {
    u"前記制御部はインバータを含む", u"前記モータはブラシレスモータである",
    u"冷却ファンをさらに備える", u"前記絶縁層は酸化シリコンである",
    u"前記基板の厚さは０．５ｍｍ以下である", u"前記センサは温度を検出する"};

inline constexpr std::size_t kSubjectCount = sizeof(kSubjects) / sizeof(kSubjects[0]);
inline constexpr std::size_t kFeatureCount = sizeof(kFeatures) / sizeof(kFeatures[0]);

// Rows of a claim in the tree, given those of the claims before it: an
// independent claim is one root row; a dependent claim appears once under
// every appearance of every claim it names.
inline std::uint64_t AppearancesOf(const ClaimReference& claim,
                                   const std::vector<std::uint64_t>& appearances) {
  const auto at = [&appearances](int claim_number) {
    return appearances[static_cast<std::size_t>(claim_number)];
  };
  switch (claim.kind) {
    case ClaimReference::Kind::kIndependent: return 1;
    case ClaimReference::Kind::kSingle: return at(claim.first);
    case ClaimReference::Kind::kEither: return at(claim.first) + at(claim.second);
    case ClaimReference::Kind::kRange: break;
  }
  std::uint64_t sum = 0;
  for (int p = claim.first; p <= claim.second; ++p) sum += at(p);
  return sum;
}

}  // namespace detail

// Fullwidth decimal digits: 12 -> "１２".
inline Text FullwidthNumber(std::uint64_t n) {
  Text digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'０' + n % 10));
    n /= 10;
  } while (n != 0);
  return digits;
}

// The claims text: for each claim its header line 【請求項Ｎ】 and one body line
// holding its reference, each line ended by CR LF. Every reference must name
// claims before its own; Either needs first < second, Range first <= second.
//
// The claims read as a sound section would: the independent claims bring in
// every term the features refer to with 前記, and a dependent claim ends with
// the subject of the first claim it cites, so that the checks of drafting
// find nothing and cost what they cost on a section as filed.
inline Text RenderClaimsText(const ClaimReferences& claims) {
  Text text;
  text.reserve(claims.size() * 64);
  std::vector<std::size_t> subjects(claims.size());
  for (std::size_t i = 0; i < claims.size(); ++i) {
    const ClaimReference& claim = claims[i];
    subjects[i] = claim.kind == ClaimReference::Kind::kIndependent || claim.first < 1
                      ? i % detail::kSubjectCount
                      : subjects[static_cast<std::size_t>(claim.first - 1)];
    const Text subject = detail::kSubjects[subjects[i]];
    const Text feature = detail::kFeatures[(i * 7) % detail::kFeatureCount];
    text += u"【請求項" + FullwidthNumber(i + 1) + u"】\r\n　";
    const auto first = FullwidthNumber(static_cast<std::uint64_t>(claim.first));
    const auto second = FullwidthNumber(static_cast<std::uint64_t>(claim.second));
    switch (claim.kind) {
      case ClaimReference::Kind::kIndependent:
        text += u"モータと、前記モータを制御する制御部と、基板と、前記基板上の絶縁層と、センサと、を備える" + subject;
        break;
      case ClaimReference::Kind::kSingle:
        text += feature + u"、請求項" + first + u"に記載の" + subject;
        break;
      case ClaimReference::Kind::kEither:
        text += feature + u"、請求項" + first + u"又は" + second + u"に記載の" + subject;
        break;
      case ClaimReference::Kind::kRange:
        text += feature + u"、請求項" + first + (i % 3 == 0 ? u"乃至" : u"～") + second +
                u"のいずれか１項に記載の" + subject;
        break;
    }
    text += u"。\r\n";
  }
  return text;
}

// Lines of the claim tree the rendered text gives: the rows that show a
// claim, as AnalysisLimits::max_rows counts them (the closing empty row that
// ends the row list is not counted).
inline std::uint64_t CountTreeRows(const ClaimReferences& claims) {
  std::vector<std::uint64_t> appearances(1, 0);  // by claim number
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < claims.size(); ++i) {
    // Claim 1 is always a root, whatever it names.
    appearances.push_back(i == 0 ? 1 : detail::AppearancesOf(claims[i], appearances));
    total += appearances.back();
  }
  return total;
}

// An ordinary claims section: groups of an independent claim and its
// dependents (up to 24 each), which name claims of their group by 請求項Ｘ,
// 請求項Ｘ又はＹ and 請求項Ｘ～Ｙ. As in real texts no claim appears more than
// four times in the tree, so the tree stays a small multiple of the claims.
inline ClaimReferences GenerateClaimReferences(int claims, std::uint64_t seed = 1) {
  constexpr std::uint64_t kMaxAppearances = 4;
  detail::Random random(seed);
  ClaimReferences result;
  std::vector<std::uint64_t> appearances(1, 0);  // by claim number
  int group_start = 1;
  for (int c = 1; c <= claims; ++c) {
    ClaimReference claim;
    if (c == 1 || c - group_start >= 24 || random.Between(0, 11) == 0) {
      group_start = c;
    } else {
      const int kind = c - group_start < 2 ? 0 : random.Between(0, 3);
      const int first = random.Between(group_start, std::max(group_start, c - 2));
      if (kind == 2) {
        claim = {ClaimReference::Kind::kEither, first, random.Between(first + 1, c - 1)};
      } else if (kind == 3) {
        claim = {ClaimReference::Kind::kRange, first,
                 std::min(c - 1, first + random.Between(1, 3))};
      } else {
        claim = {ClaimReference::Kind::kSingle, random.Between(group_start, c - 1), 0};
      }
      if (detail::AppearancesOf(claim, appearances) > kMaxAppearances) {
        claim = {ClaimReference::Kind::kSingle, random.Between(group_start, c - 1), 0};
      }
    }
    result.push_back(claim);
    appearances.push_back(detail::AppearancesOf(claim, appearances));
  }
  return result;
}

inline Text GenerateClaimsText(int claims, std::uint64_t seed = 1) {
  return RenderClaimsText(GenerateClaimReferences(claims, seed));
}

// References whose tree has exactly `rows` lines (as CountTreeRows counts
// them; at least 1). A spine of claims that each name the two claims
// before it (請求項Ｘ又はＹ) makes the tree grow like the Fibonacci numbers, as
// texts whose claims name "any of the preceding claims" do; claims naming one
// spine claim then make up the rest. The tree is about as deep as the spine is
// long (about 30 claims for 10^6 rows).
inline ClaimReferences ClaimReferencesWithRows(std::uint64_t rows) {
  ClaimReferences result{ClaimReference{}};
  std::vector<std::uint64_t> spine{0, 1};  // appearances by claim number
  const std::uint64_t target = rows < 1 ? 1 : rows;
  std::uint64_t total = 1;
  if (total < target) {
    result.push_back({ClaimReference::Kind::kSingle, 1, 0});
    spine.push_back(1);
    ++total;
  }
  while (true) {
    const std::size_t c = spine.size();
    const std::uint64_t next = spine[c - 2] + spine[c - 1];
    if (total + next > target) break;
    result.push_back({ClaimReference::Kind::kEither, static_cast<int>(c - 2),
                      static_cast<int>(c - 1)});
    spine.push_back(next);
    total += next;
  }
  for (std::uint64_t remaining = target - total; remaining > 0;) {
    std::size_t t = spine.size() - 1;
    while (spine[t] > remaining) --t;
    result.push_back({ClaimReference::Kind::kSingle, static_cast<int>(t), 0});
    remaining -= spine[t];
  }
  return result;
}

inline Text GenerateClaimsTextWithRows(std::uint64_t approximate_rows) {
  return RenderClaimsText(ClaimReferencesWithRows(approximate_rows));
}

}  // namespace zelkit::bench
