#include "full/full_reading.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace zelkit {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr std::size_t kMaxHeadingLength = 40;  // 【 to 】 of a heading such as 【発明の詳細な説明】

constexpr std::array<TextView, 9> kRangeMarks = {u"～", u"〜", u"~", u"－", u"‐", u"-",
                                                 u"から", u"乃至", u"ないし"};
constexpr std::array<TextView, 3> kCommas = {u"、", u"，", u","};
constexpr std::array<TextView, 6> kOrWords = {u"又は", u"または", u"若しくは",
                                              u"もしくは", u"或いは", u"あるいは"};
constexpr std::array<TextView, 5> kAndWords = {u"及び", u"および", u"並びに", u"ならびに", u"と"};
// What follows an alternative list: 請求項１～３のいずれか一項, …のうち何れか.
constexpr std::array<TextView, 5> kEitherWords = {u"のいずれか", u"の何れか", u"のうち",
                                                  u"いずれか", u"何れか"};
// What stands right before a reference into another document.
constexpr std::array<TextView, 3> kOtherDocument = {u"号の", u"公報の", u"明細書の"};
constexpr std::array<TextView, 3> kTagWords = {u"化", u"数", u"表"};

bool IsBlank(char16_t c) { return c == u' ' || c == u'\u3000' || c == u'\t'; }
bool IsSpace(char16_t c) { return IsBlank(c) || c == u'\r' || c == u'\n'; }

// word is never empty; its first unit tells most places apart at once.
bool StartsWithAt(TextView text, std::size_t pos, TextView word) {
  return pos < text.size() && text[pos] == word.front() && text.substr(pos).starts_with(word);
}

// The length of the first of words that stands at pos, or 0.
template <std::size_t N>
std::size_t MatchAny(TextView text, std::size_t pos, const std::array<TextView, N>& words) {
  if (pos >= text.size()) return 0;
  const char16_t first = text[pos];
  for (const TextView word : words) {
    if (word.front() == first && text.substr(pos, word.size()) == word) return word.size();
  }
  return 0;
}

template <typename Skip>
std::size_t SkipWhile(TextView text, std::size_t pos, std::size_t end, Skip skip) {
  while (pos < end && skip(text[pos])) ++pos;
  return pos;
}

// What a 【 opens.
struct Bracket {
  enum class Kind { kText, kClaimHeader, kTag, kHeading } kind = Kind::kText;
  std::size_t end = 0;  // behind its 】
  int number = 0;       // kClaimHeader
};

Bracket ReadBracket(TextView text, std::size_t open) {
  const std::size_t size = text.size();
  std::size_t pos = SkipWhile(text, open + 1, size, IsBlank);
  const bool claim = StartsWithAt(text, pos, kClaimWord);
  const std::size_t word = claim ? kClaimWord.size() : MatchAny(text, pos, kTagWords);
  if (word > 0) {
    int number = 0;
    const std::size_t digits_end =
        ReadClaimNumber(text, SkipWhile(text, pos + word, size, IsBlank), size, number);
    if (digits_end != kNone) {
      const std::size_t close = SkipWhile(text, digits_end, size, IsBlank);
      if (close < size && text[close] == u'】') {
        return {claim ? Bracket::Kind::kClaimHeader : Bracket::Kind::kTag, close + 1, number};
      }
    }
  }
  for (std::size_t i = open + 1; i < size && i - open <= kMaxHeadingLength; ++i) {
    if (text[i] == u'】') return {Bracket::Kind::kHeading, i + 1, 0};
    if (text[i] == u'【' || text[i] == u'\r' || text[i] == u'\n') break;
  }
  return {};
}

void EndBody(TextView text, Claim& claim, std::size_t end) {
  std::size_t begin = SkipWhile(text, claim.header_end, end, IsSpace);
  while (end > begin && IsSpace(text[end - 1])) --end;
  claim.body_begin = begin;
  claim.body_end = end;
  const TextView body = text.substr(begin, end - begin);
  if (body == u"（削除）" || body == u"(削除)") claim.kind = ClaimKind::kDeleted;
}

std::vector<Claim> FindClaims(TextView text) {
  std::vector<Claim> claims;
  bool in_claim = false;
  for (std::size_t open = FindUnit(text, u'【'); open != TextView::npos;
       open = FindUnit(text, u'【', open + 1)) {
    const Bracket bracket = ReadBracket(text, open);
    if (bracket.kind == Bracket::Kind::kText || bracket.kind == Bracket::Kind::kTag) continue;
    if (in_claim) EndBody(text, claims.back(), open);
    in_claim = bracket.kind == Bracket::Kind::kClaimHeader;
    if (in_claim) {
      Claim claim;
      claim.number = bracket.number;
      claim.header_begin = open;
      claim.header_end = bracket.end;
      claims.push_back(claim);
    }
    open = bracket.end - 1;
  }
  if (in_claim) EndBody(text, claims.back(), text.size());
  return claims;
}

// A reference as parsed: its items, each a number or a range.
struct ParsedReference {
  struct Item {
    int first = 0;
    int last = 0;
  };
  std::vector<Item> items;
  std::size_t end = 0;         // behind the last number
  std::size_t after = 0;       // behind the last number and a まで that closes a range
  bool has_or = false;
  bool has_range = false;
};

// Separators between two items: commas, words for "or" and "and", blanks.
// Returns the position behind them (pos when there are none).
std::size_t SkipSeparators(TextView text, std::size_t pos, std::size_t end, bool& or_word) {
  while (true) {
    const std::size_t at = SkipWhile(text, pos, end, IsSpace);
    std::size_t length = MatchAny(text, at, kCommas);
    if (length == 0) {
      length = MatchAny(text, at, kOrWords);
      if (length > 0) or_word = true;
    }
    if (length == 0) length = MatchAny(text, at, kAndWords);
    if (length == 0 || at + length > end) return pos;
    pos = at + length;
  }
}

// The next number of a list: optional blanks and 請求項, then digits.
std::size_t ReadListedNumber(TextView text, std::size_t pos, std::size_t end, int& value) {
  pos = SkipWhile(text, pos, end, IsSpace);
  if (StartsWithAt(text, pos, kClaimWord) && pos + kClaimWord.size() <= end) {
    pos = SkipWhile(text, pos + kClaimWord.size(), end, IsSpace);
  }
  return ReadClaimNumber(text, pos, end, value);
}

// The reference whose 請求項 stands at pos, or no items when no number
// follows. ref is reused from reference to reference, so its items keep
// their memory.
void ParseReference(TextView text, std::size_t pos, std::size_t end, ParsedReference& ref) {
  ref.items.clear();
  ref.end = ref.after = 0;
  ref.has_or = ref.has_range = false;
  int value = 0;
  std::size_t stop = ReadClaimNumber(text, SkipWhile(text, pos + kClaimWord.size(), end, IsSpace), end, value);
  if (stop == kNone) return;
  ref.items.push_back({value, value});
  ref.end = ref.after = stop;
  bool last_is_range = false;
  while (true) {
    const std::size_t at = SkipWhile(text, ref.end, end, IsSpace);
    const std::size_t mark = last_is_range ? 0 : MatchAny(text, at, kRangeMarks);
    if (mark > 0 && at + mark <= end) {
      stop = ReadListedNumber(text, at + mark, end, value);
      if (stop == kNone) break;
      ref.items.back().last = value;
      ref.has_range = last_is_range = true;
      ref.end = ref.after = stop;
      if (StartsWithAt(text, stop, u"まで") && stop + 2 <= end) ref.after = stop + 2;
      continue;
    }
    bool or_word = false;
    const std::size_t next = SkipSeparators(text, ref.end, end, or_word);
    if (next == ref.end) break;
    stop = ReadListedNumber(text, next, end, value);
    if (stop == kNone) break;
    ref.items.push_back({value, value});
    ref.has_or = ref.has_or || or_word;
    last_is_range = false;
    ref.end = ref.after = stop;
  }
}

bool CitesOtherDocument(TextView text, std::size_t body_begin, std::size_t pos) {
  for (const TextView before : kOtherDocument) {
    if (pos >= body_begin + before.size() && text.substr(pos - before.size(), before.size()) == before) {
      return true;
    }
  }
  return false;
}

class ReferenceReader {
 public:
  ReferenceReader(TextView text, const AnalysisLimits& limits, FullReading& reading)
      : text_(text), limits_(limits), reading_(reading) {}

  void ReadClaim(std::size_t index) {
    Claim& claim = reading_.claims[index];
    std::vector<ReferencePhrase>& phrases = reading_.phrases[index];
    const std::size_t end = claim.body_end;
    std::size_t pos = claim.body_begin;
    while (!reading_.citations_cut) {
      const std::size_t found = FindWord(text_.substr(0, end), kClaimWord, pos);
      if (found == TextView::npos) break;
      ParsedReference& ref = ref_;
      ParseReference(text_, found, end, ref);
      if (ref.items.empty()) {
        pos = found + kClaimWord.size();
        continue;
      }
      pos = ref.end;
      if (CitesOtherDocument(text_, claim.body_begin, found)) continue;
      ReferencePhrase phrase;
      phrase.begin = found;
      phrase.end = ref.end;
      phrase.has_range = ref.has_range;
      const std::size_t after = SkipWhile(text_, ref.after, end, IsSpace);
      phrase.alternative = ref.has_or || MatchAny(text_, after, kEitherWords) > 0;
      for (const ParsedReference::Item& item : ref.items) AddCitations(claim, phrase, item);
      phrases.push_back(phrase);
    }
    if (claim.kind != ClaimKind::kDeleted && !claim.cites.empty()) claim.kind = ClaimKind::kDependent;
  }

 private:
  // A range is written out up to the highest claim header (at least its
  // first number); the claims above it cannot exist and are only noted.
  void AddCitations(Claim& claim, ReferencePhrase& phrase, ParsedReference::Item item) {
    const int first = std::min(item.first, item.last);
    const int last = std::max(item.first, item.last);
    const int written_last = std::min(last, std::max(first, reading_.highest_number));
    if (written_last < last) {
      const int from = written_last + 1;
      phrase.clipped_from = phrase.clipped_from == 0 ? from : std::min(phrase.clipped_from, from);
      phrase.clipped_to = std::max(phrase.clipped_to, last);
    }
    const auto count = static_cast<std::uint64_t>(written_last - first) + 1;
    if (written_ + count > limits_.max_citations) {
      reading_.citations_cut = true;
      return;
    }
    written_ += count;
    for (int n = first; n <= written_last; ++n) {
      claim.cites.push_back({n, phrase.alternative, phrase.begin, phrase.end});
    }
  }

  TextView text_;
  const AnalysisLimits& limits_;
  FullReading& reading_;
  std::uint64_t written_ = 0;
  ParsedReference ref_;
};

}  // namespace

FullReading ReadClaimsFully(TextView text, const AnalysisLimits& limits) {
  FullReading reading;
  reading.claims = FindClaims(text);
  reading.phrases.resize(reading.claims.size());
  for (const Claim& claim : reading.claims) {
    reading.highest_number = std::max(reading.highest_number, claim.number);
  }
  ReferenceReader reader(text, limits, reading);
  for (std::size_t i = 0; i < reading.claims.size(); ++i) {
    if (reading.claims[i].kind != ClaimKind::kDeleted) reader.ReadClaim(i);
  }
  return reading;
}

}  // namespace zelkit
