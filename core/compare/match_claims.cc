#include "compare/match_claims.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "full/full_tree.h"

namespace zelkit {
namespace {

constexpr std::size_t kNone = ClaimMatching::kNone;
static_assert(ClaimsByNumber::kNone == kNone);

// What stands for a citation in a claim's key: its numbers change with a
// renumbering that leaves the claim as it was.
constexpr char16_t kCitationMark = u'\uFFFC';

// Whether two bodies read the same where lines are wrapped: any run of
// blanks stands for any other, a run with a line break for none at all (an
// indented new line in Japanese, a break where the other ran on), and blanks
// at either end are nothing. A space only on one side is a change ("a b",
// "ab").
bool SameButBlanks(TextView a, TextView b) {
  if (a == b) return true;  // most claims an amendment leaves as they were
  const auto trim = [](TextView t) {
    while (!t.empty() && IsBlankUnit(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsBlankUnit(t.back())) t.remove_suffix(1);
    return t;
  };
  // Past the run of blanks at pos; whether it holds a line break.
  const auto skip_run = [](TextView t, std::size_t& pos) {
    bool line_break = false;
    for (; pos < t.size() && IsBlankUnit(t[pos]); ++pos) line_break = line_break || t[pos] == u'\n' || t[pos] == u'\r';
    return line_break;
  };
  a = trim(a);
  b = trim(b);
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const bool blank_a = IsBlankUnit(a[i]), blank_b = IsBlankUnit(b[j]);
    if (blank_a && blank_b) {
      skip_run(a, i);
      skip_run(b, j);
    } else if (blank_a || blank_b) {
      if (!(blank_a ? skip_run(a, i) : skip_run(b, j))) return false;
    } else if (a[i++] != b[j++]) {
      return false;
    }
  }
  return i == a.size() && j == b.size();
}

// The claim's body as it is compared: each citation's phrase one mark,
// blanks left out, fullwidth letters, digits and signs as ASCII.
// Writes the claim's key at out, which has room for its whole body (a key
// never outgrows it: a phrase becomes one mark, and a body may run to
// millions of characters); returns where the key ends.
char16_t* WriteClaimKey(TextView text, const Claim& claim, char16_t* out) {
  std::size_t cite = 0;
  for (std::size_t at = claim.body_begin; at < claim.body_end;) {
    while (cite < claim.cites.size() && claim.cites[cite].phrase_end <= at) ++cite;
    std::size_t until = claim.body_end;
    if (cite < claim.cites.size()) {
      const Citation& next = claim.cites[cite];
      if (next.phrase_begin == at) {
        *out++ = kCitationMark;
        at = next.phrase_end;
        continue;
      }
      // Up to the phrase, or through the rest of one begun before the body.
      until = std::min(next.phrase_begin > at ? next.phrase_begin : next.phrase_end, until);
    }
    for (; at < until; ++at) {
      const char16_t c = text[at];
      // Most units are kana and kanji: neither blank nor fullwidth ASCII.
      if (c > u'\u3000' && c < u'\uFF01') {
        *out++ = c;
      } else if (!IsBlankUnit(c)) {
        *out++ = (c >= u'\uFF01' && c <= u'\uFF5E') ? static_cast<char16_t>(c - 0xFEE0) : c;
      }
    }
  }
  return out;
}

// How much of a key its pairs are taken from: claims run to a few thousand
// characters, and the start of a longer one tells it from the others.
constexpr std::size_t kMostPairedUnits = 8'192;

// The distinct pairs of neighbouring characters of a key (of its first
// kMostPairedUnits), ascending.
std::vector<std::uint32_t> Pairs(TextView key) {
  key = key.substr(0, kMostPairedUnits);
  std::vector<std::uint32_t> pairs;
  pairs.reserve(key.size());
  for (std::size_t i = 0; i + 1 < key.size(); ++i) {
    pairs.push_back(static_cast<std::uint32_t>(key[i]) << 16 | key[i + 1]);
  }
  if (key.size() == 1) pairs.push_back(key[0]);
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  return pairs;
}

std::size_t Shared(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  std::size_t shared = 0;
  for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
    if (a[i] < b[j]) {
      ++i;
    } else if (b[j] < a[i]) {
      ++j;
    } else {
      ++shared, ++i, ++j;
    }
  }
  return shared;
}

// Shared pairs over all pairs of the two (Jaccard's measure).
double Likeness(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  const std::size_t shared = Shared(a, b);
  const std::size_t all = a.size() + b.size() - shared;
  return all == 0 ? 1.0 : static_cast<double>(shared) / static_cast<double>(all);
}

std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb3f99d14ca63ULL;
  x ^= x >> 33;
  return x;
}

// Min-hash signature of a pair set: two claims agree on each entry with the
// probability of their likeness, so claims that agree on a band of entries
// are worth comparing. kBands bands of kRows entries: claims half alike meet
// in some band with a probability of 0.99.
constexpr std::size_t kBands = 16;
constexpr std::size_t kRows = 2;
using Signature = std::array<std::uint64_t, kBands * kRows>;

// Each entry's hash is the pair's hash times an odd number of its own plus
// another: a multiply and an add per entry, after one mixing per pair.
Signature SignatureOf(const std::vector<std::uint32_t>& pairs) {
  static const auto kFactors = [] {
    std::array<std::uint64_t, kBands * kRows * 2> factors{};
    for (std::size_t i = 0; i < factors.size(); ++i) factors[i] = Mix(i + 1) | 1;
    return factors;
  }();
  Signature signature;
  signature.fill(UINT64_MAX);
  for (const std::uint32_t pair : pairs) {
    const std::uint64_t hash = Mix(pair);
    for (std::size_t i = 0; i < signature.size(); ++i) {
      signature[i] = std::min(signature[i], hash * kFactors[2 * i] + kFactors[2 * i + 1]);
    }
  }
  return signature;
}

std::uint64_t BandKey(const Signature& signature, std::size_t band) {
  std::uint64_t key = Mix(band + 1);
  for (std::size_t r = 0; r < kRows; ++r) key = Mix(key ^ signature[band * kRows + r]);
  return key;
}

// A key with its hash, worked out once.
struct HashedKey {
  TextView text;
  std::size_t hash;
  bool operator==(const HashedKey& other) const { return text == other.text; }
};
struct HashOfKey {
  std::size_t operator()(const HashedKey& key) const { return key.hash; }
};

HashedKey KeyOf(const ClaimKeyTable& keys, std::size_t i) { return {keys[i], keys.Hash(i)}; }

// The pairs and the signature of each distinct key, each worked out once:
// the claims of a long section may share a handful of keys. Both come from
// the start of a key alone, which is all that is looked up. What it hands
// out stays where it is while the cache grows.
class KeyFeatures {
 public:
  const std::vector<std::uint32_t>& PairsOf(const ClaimKeyTable& keys, std::size_t i) { return Of(keys, i).pairs; }

  const Signature& SignatureOf(const ClaimKeyTable& keys, std::size_t i) {
    Features& features = Of(keys, i);
    if (!features.signature) features.signature = zelkit::SignatureOf(features.pairs);
    return *features.signature;
  }

 private:
  struct Features {
    std::vector<std::uint32_t> pairs;
    std::optional<Signature> signature;
  };

  Features& Of(const ClaimKeyTable& keys, std::size_t i) {
    const TextView key = keys[i];
    const TextView start = key.substr(0, kMostPairedUnits);
    const std::size_t hash = start.size() == key.size() ? keys.Hash(i) : std::hash<TextView>{}(start);
    const auto [at, added] = features_.try_emplace(HashedKey{start, hash});
    if (added) at->second.pairs = Pairs(key);
    return at->second;
  }

  std::unordered_map<HashedKey, Features, HashOfKey> features_;
};

// Below this, two claims are not the same claim changed.
constexpr double kLeastLikeness = 0.5;
// At least this share of an old claim's own pairs in a new claim: its text
// went there.
constexpr double kLeastContained = 0.6;
// Candidates looked at per new claim, however many share a band.
constexpr std::size_t kMostCandidates = 32;

bool Live(const Claim& claim) { return claim.kind != ClaimKind::kDeleted; }

// An old claim that a new one may continue. They are taken the most alike
// first; among equals the same number first, then in text order (new claim,
// then old). That order has no ties, and is held in two words: a positive
// double (the likeness) orders as its bits do, and a section's claims
// number far below 2^31 (each takes a Claim).
struct Candidate {
  std::uint64_t unlike;  // the likeness's bits, inverted
  std::uint64_t place;   // whether the numbers differ, the new claim, the old claim
  auto operator<=>(const Candidate&) const = default;
  std::size_t Before() const { return place & 0x7FFF'FFFF; }
  std::size_t After() const { return (place >> 31) & 0xFFFF'FFFF; }
  // The order's first words: the likeness and whether the numbers differ.
  std::pair<std::uint64_t, std::uint64_t> Group() const { return {unlike, place >> 63}; }
};

// Visits candidates in their order, given them by new claim, ascending, and
// each new claim's in order: the run of claim k is runs[k] to runs[k + 1].
// Then each run lists its groups of equal likeness and number in their
// order, and the order is the groups' one after another, each the runs'
// parts of it in turn: claims that follow one pattern give a few groups of
// tens of thousands, which are walked, not sorted.
template <typename Visit>
void VisitInOrder(std::vector<Candidate>& candidates, const std::vector<std::size_t>& runs, Visit visit) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> groups;
  for (const Candidate& c : candidates) {
    if (groups.empty() || groups.back() != c.Group()) groups.push_back(c.Group());
  }
  std::sort(groups.begin(), groups.end());
  groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
  constexpr std::size_t kMostWalkedGroups = 64;
  if (groups.size() > kMostWalkedGroups) {
    std::sort(candidates.begin(), candidates.end());
    for (const Candidate& c : candidates) visit(c);
    return;
  }
  std::vector<std::size_t> next(runs.begin(), runs.empty() ? runs.end() : runs.end() - 1);
  for (const auto& group : groups) {
    for (std::size_t k = 0; k < next.size(); ++k) {
      for (; next[k] < runs[k + 1] && candidates[next[k]].Group() == group; ++next[k]) visit(candidates[next[k]]);
    }
  }
}

}  // namespace

ClaimKeyTable ClaimKeys(TextView text, const std::vector<Claim>& claims) {
  const auto body_length = [](const Claim& claim) {
    return Live(claim) && claim.body_end > claim.body_begin ? claim.body_end - claim.body_begin : 0;
  };
  std::size_t room = 0;
  for (const Claim& claim : claims) room += body_length(claim);
  ClaimKeyTable keys;
  keys.chars_.resize(room);
  keys.start_.reserve(claims.size() + 1);
  keys.start_.push_back(0);
  char16_t* const first = keys.chars_.data();
  char16_t* out = first;
  keys.hashes_.reserve(claims.size());
  for (const Claim& claim : claims) {
    char16_t* const key = out;
    if (body_length(claim) > 0) out = WriteClaimKey(text, claim, out);
    keys.start_.push_back(static_cast<std::size_t>(out - first));
    keys.hashes_.push_back(std::hash<TextView>{}(TextView(key, static_cast<std::size_t>(out - key))));
  }
  keys.chars_.resize(keys.start_.back());
  return keys;
}

namespace {

// The four passes over two sections, in order, and what they share: the
// matching so far, the old claims by number, and each key's pairs and
// signature, worked out once for all passes.
class Matcher {
 public:
  Matcher(TextView old_text, const std::vector<Claim>& old_claims, const ClaimKeyTable& old_keys,
          TextView new_text, const std::vector<Claim>& new_claims, const ClaimKeyTable& new_keys)
      : before_text(old_text), before(old_claims), before_keys(old_keys), after_text(new_text),
        after(new_claims), after_keys(new_keys), before_by_number(old_claims), before_pairs(old_claims.size()),
        after_pairs(new_claims.size()) {
    m.before_of.assign(after.size(), kNone);
    m.after_of.assign(before.size(), kNone);
    m.merged.assign(before.size(), false);
    m.same_text.assign(after.size(), false);
    m.same_key.assign(after.size(), false);
  }

  // Pass 1: the same key, first come first matched; the same number first
  // among equals.
  void MatchSameKeys() {
    // Each key's old claims in text order, with the first that may still be
    // unmatched: the claims of a long section may share a handful of keys.
    struct OldClaimsOfKey {
      std::vector<std::size_t> claims;
      std::size_t next = 0;
    };
    std::unordered_map<HashedKey, OldClaimsOfKey, HashOfKey> by_key;
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (Live(before[i])) by_key[KeyOf(before_keys, i)].claims.push_back(i);
    }
    for (std::size_t j = 0; j < after.size(); ++j) {
      if (!Live(after[j])) continue;
      const auto found = by_key.find(KeyOf(after_keys, j));
      if (found == by_key.end()) continue;
      OldClaimsOfKey& olds = found->second;
      std::size_t pick = kNone;
      if (const std::size_t same = before_by_number.Find(after[j].number);
          same != kNone && m.after_of[same] == kNone && Live(before[same]) && before_keys[same] == after_keys[j]) {
        pick = same;
      } else {
        while (olds.next < olds.claims.size() && m.after_of[olds.claims[olds.next]] != kNone) ++olds.next;
        if (olds.next < olds.claims.size()) pick = olds.claims[olds.next];
      }
      if (pick == kNone) continue;
      match(pick, j);
      m.same_key[j] = true;
      const Claim& old_claim = before[pick];
      m.same_text[j] = SameButBlanks(before_text.substr(old_claim.body_begin, old_claim.body_end - old_claim.body_begin),
                                     after_text.substr(after[j].body_begin, after[j].body_end - after[j].body_begin));
    }
  }

  // Pass 2: the most alike of the rest. An old claim whose number is
  // written （削除） after the amendment was deleted, however like another
  // claim it reads: claims of one pattern (Ｂを備える、請求項１に記載の装置)
  // share most of their pairs.
  void MatchMostAlike() {
    std::unordered_set<int> deleted_after;
    for (const Claim& claim : after) {
      if (!Live(claim)) deleted_after.insert(claim.number);
    }
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> buckets;
    std::unordered_map<int, std::size_t> unmatched_by_number;
    // Claims of one pattern share their signature, and so their buckets.
    const Signature* last_signature = nullptr;
    std::array<std::vector<std::size_t>*, kBands> last_buckets{};
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (!Live(before[i]) || m.after_of[i] != kNone || deleted_after.contains(before[i].number)) continue;
      pairs_of_before(i);
      const Signature& signature = features.SignatureOf(before_keys, i);
      if (&signature != last_signature) {
        last_signature = &signature;
        for (std::size_t band = 0; band < kBands; ++band) last_buckets[band] = &buckets[BandKey(signature, band)];
      }
      for (std::vector<std::size_t>* bucket : last_buckets) bucket->push_back(i);
      unmatched_by_number.emplace(before[i].number, i);
    }
    // Room for as many candidates as the new claims may have: the memory is
    // only touched as far as they go, and none is copied as they grow (the
    // candidates of 60,000 alike claims take 20 MB).
    std::vector<Candidate> candidates;
    std::size_t open_after = 0;
    for (std::size_t j = 0; j < after.size(); ++j) open_after += Live(after[j]) && m.before_of[j] == kNone;
    if (!buckets.empty()) candidates.reserve(open_after * kMostCandidates);
    std::vector<std::size_t> runs;  // where each new claim's candidates begin, and their end
    std::vector<std::size_t> seen;
    std::vector<std::size_t> seen_by(before.size(), kNone);  // per old claim: the new claim that last saw it
    // The old claims' numbers at hand: a claim is read for little else here.
    std::vector<int> before_numbers(before.size());
    for (std::size_t i = 0; i < before.size(); ++i) before_numbers[i] = before[i].number;
    // The buckets of the last signature looked up, band by band as far as
    // they were needed: new claims of one pattern look up the same ones.
    const Signature* looked_up = nullptr;
    std::array<const std::vector<std::size_t>*, kBands> bucket_of_band{};
    std::size_t bands_looked_up = 0;
    const std::vector<std::uint32_t>* last_before = nullptr;
    const std::vector<std::uint32_t>* last_after = nullptr;
    double last_likeness = 0;
    for (std::size_t j = 0; j < after.size(); ++j) {
      if (!Live(after[j]) || m.before_of[j] != kNone) continue;
      pairs_of_after(j);
      if (buckets.empty()) continue;
      seen.clear();
      if (const auto same = unmatched_by_number.find(after[j].number); same != unmatched_by_number.end()) {
        seen.push_back(same->second);
        seen_by[same->second] = j;
      }
      const Signature& signature = features.SignatureOf(after_keys, j);
      if (&signature != looked_up) {
        looked_up = &signature;
        bands_looked_up = 0;
      }
      for (std::size_t band = 0; band < kBands && seen.size() < kMostCandidates; ++band) {
        if (band == bands_looked_up) {
          const auto found = buckets.find(BandKey(signature, band));
          bucket_of_band[band] = found == buckets.end() ? nullptr : &found->second;
          ++bands_looked_up;
        }
        const std::vector<std::size_t>* bucket = bucket_of_band[band];
        if (bucket == nullptr) continue;
        for (const std::size_t i : *bucket) {
          if (seen.size() == kMostCandidates) break;
          if (seen_by[i] != j) {
            seen_by[i] = j;
            seen.push_back(i);
          }
        }
      }
      const std::size_t first_of_claim = candidates.size();
      if (runs.empty()) runs.push_back(first_of_claim);
      for (const std::size_t i : seen) {
        // Claims of one pattern meet again and again: the last likeness is kept.
        if (before_pairs[i] != last_before || after_pairs[j] != last_after) {
          last_before = before_pairs[i];
          last_after = after_pairs[j];
          last_likeness = Likeness(*last_before, *last_after);
        }
        const double likeness = last_likeness;
        if (likeness >= kLeastLikeness) {
          const std::uint64_t other_number = before_numbers[i] == after[j].number ? 0 : 1;
          std::uint64_t likeness_bits = 0;
          std::memcpy(&likeness_bits, &likeness, sizeof likeness_bits);
          candidates.push_back({~likeness_bits, other_number << 63 | std::uint64_t{j} << 31 | std::uint64_t{i}});
        }
      }
      // Mostly in order already: the same number first, then the old claims
      // as their buckets list them, in text order.
      const auto run = candidates.begin() + static_cast<std::ptrdiff_t>(first_of_claim);
      if (!std::is_sorted(run, candidates.end())) std::sort(run, candidates.end());
      if (candidates.size() > first_of_claim) runs.push_back(candidates.size());
    }
    VisitInOrder(candidates, runs, [&](const Candidate& c) {
      if (m.after_of[c.Before()] == kNone && m.before_of[c.After()] == kNone) match(c.Before(), c.After());
    });
  }

  // Pass 3: an old claim left over whose own text (its pairs that the old
  // claim of the new one lacked) is in a new claim already matched: one it
  // cites or that cites it went there, or one alike by signature. Only its
  // own text counts: claims of one pattern share most of their pairs.
  void MatchMergedClaims() {
    std::vector<std::size_t> left;
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (Live(before[i]) && m.after_of[i] == kNone) left.push_back(i);
    }
    // Who cites whom, only when an old claim is left.
    std::vector<std::vector<std::size_t>> cited_by(left.empty() ? 0 : before.size());
    for (std::size_t i = 0; i < cited_by.size(); ++i) {
      for (const Citation& c : before[i].cites) {
        const std::size_t found = before_by_number.Find(c.claim);
        if (found != kNone && found != i) cited_by[found].push_back(i);
      }
    }
    // The matched new claims by band, only when an old claim is left.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> matched_buckets;
    if (!left.empty()) {
      for (std::size_t j = 0; j < after.size(); ++j) {
        if (m.before_of[j] == kNone) continue;
        const Signature& signature = features.SignatureOf(after_keys, j);
        for (std::size_t band = 0; band < kBands; ++band) matched_buckets[BandKey(signature, band)].push_back(j);
      }
    }
    std::vector<std::size_t> near;
    for (const std::size_t i : left) {
      near.clear();
      const auto add = [&](std::size_t j) {
        if (j != kNone && near.size() < kMostCandidates && std::find(near.begin(), near.end(), j) == near.end()) {
          near.push_back(j);
        }
      };
      for (const std::size_t k : cited_by[i]) add(m.after_of[k]);
      for (const Citation& c : before[i].cites) {
        const std::size_t found = before_by_number.Find(c.claim);
        if (found != kNone) add(m.after_of[found]);
      }
      // The claims it cites or that cite it come first: the same feature
      // added under two independent claims reads alike in both, and went into
      // the one of its own family.
      const std::size_t family = near.size();
      const Signature& signature = features.SignatureOf(before_keys, i);
      for (std::size_t band = 0; band < kBands && near.size() < kMostCandidates; ++band) {
        const auto bucket = matched_buckets.find(BandKey(signature, band));
        if (bucket == matched_buckets.end()) continue;
        for (const std::size_t j : bucket->second) {
          if (near.size() == kMostCandidates) break;
          add(j);
        }
      }
      std::size_t best = kNone;
      double best_share = kLeastContained;
      for (std::size_t n = 0; n < near.size(); ++n) {
        if (n == family && best != kNone) break;
        const std::size_t j = near[n];
        const std::size_t k = m.before_of[j];
        if (k == kNone || m.merged[k]) continue;
        const double share = own_share(i, k, j);
        if (share >= best_share) {
          best_share = share;
          best = j;
        }
      }
      if (best != kNone) {
        m.after_of[i] = best;
        m.merged[i] = true;
      }
    }
  }

  // Pass 4: a claim taken as changed whose citations do not follow it (the
  // new claim cites other claims than those its cited claims became) was
  // rather merged into one of those, when its own text is there: a feature
  // taken into the claim it depended on reads like a new claim of the same
  // pattern under another parent.
  void MergeWhereCitationsDoNotFollow() {
    const ClaimsByNumber after_by_number(after);
    std::vector<std::size_t> homes, cited_now;
    for (std::size_t j = 0; j < after.size(); ++j) {
      const std::size_t i = m.before_of[j];
      if (i == kNone || m.same_key[j] || before[i].cites.empty()) continue;
      homes.clear();
      for (const Citation& c : before[i].cites) {
        const std::size_t found = before_by_number.Find(c.claim);
        homes.push_back(found == kNone ? kNone : m.after_of[found]);
      }
      if (std::find(homes.begin(), homes.end(), kNone) != homes.end()) continue;
      cited_now.clear();
      for (const Citation& c : after[j].cites) {
        cited_now.push_back(after_by_number.Find(c.claim));
      }
      std::sort(homes.begin(), homes.end());
      homes.erase(std::unique(homes.begin(), homes.end()), homes.end());
      std::sort(cited_now.begin(), cited_now.end());
      cited_now.erase(std::unique(cited_now.begin(), cited_now.end()), cited_now.end());
      if (homes == cited_now) continue;
      std::size_t best = kNone;
      double best_share = kLeastContained;
      // A claim that cites a whole range is not one feature taken into a
      // parent; its first few homes bound the work.
      homes.resize(std::min(homes.size(), kMostCandidates));
      for (const std::size_t q : homes) {
        const std::size_t k = m.before_of[q];
        if (q == j || k == kNone) continue;
        const double share = own_share(i, k, q);
        if (share >= best_share) {
          best_share = share;
          best = q;
        }
      }
      if (best != kNone) {
        m.before_of[j] = kNone;
        m.after_of[i] = best;
        m.merged[i] = true;
      }
    }
  }

  ClaimMatching Take() { return std::move(m); }

 private:
  void match(std::size_t i, std::size_t j) {
    m.after_of[i] = j;
    m.before_of[j] = i;
  }

  // Each claim's pairs, once looked up.
  const std::vector<std::uint32_t>& pairs_of_before(std::size_t i) {
    if (before_pairs[i] == nullptr) before_pairs[i] = &features.PairsOf(before_keys, i);
    return *before_pairs[i];
  }
  const std::vector<std::uint32_t>& pairs_of_after(std::size_t j) {
    if (after_pairs[j] == nullptr) after_pairs[j] = &features.PairsOf(after_keys, j);
    return *after_pairs[j];
  }

  // The share of old claim i's own pairs (those old claim k lacks) that new
  // claim j holds; 0 when i has fewer than two of its own.
  double own_share(std::size_t i, std::size_t k, std::size_t j) {
    const std::vector<std::uint32_t>& mine = pairs_of_before(i);
    const std::vector<std::uint32_t>& theirs = pairs_of_before(k);
    own.clear();
    std::set_difference(mine.begin(), mine.end(), theirs.begin(), theirs.end(), std::back_inserter(own));
    if (own.size() < 2) return 0.0;
    return static_cast<double>(Shared(own, pairs_of_after(j))) / static_cast<double>(own.size());
  }

  TextView before_text;
  const std::vector<Claim>& before;
  const ClaimKeyTable& before_keys;
  TextView after_text;
  const std::vector<Claim>& after;
  const ClaimKeyTable& after_keys;
  ClaimMatching m;
  const ClaimsByNumber before_by_number;
  KeyFeatures features;
  std::vector<const std::vector<std::uint32_t>*> before_pairs, after_pairs;
  std::vector<std::uint32_t> own;  // own_share's scratch
};

}  // namespace

ClaimMatching MatchClaims(TextView before_text, const std::vector<Claim>& before,
                          const ClaimKeyTable& before_keys, TextView after_text,
                          const std::vector<Claim>& after, const ClaimKeyTable& after_keys) {
  Matcher matcher(before_text, before, before_keys, after_text, after, after_keys);
  matcher.MatchSameKeys();
  matcher.MatchMostAlike();
  matcher.MatchMergedClaims();
  matcher.MergeWhereCitationsDoNotFollow();
  return matcher.Take();
}

}  // namespace zelkit
