#include "full/full_reading.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace zelkit {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr std::size_t kMaxHeadingLength = 40;  // 【 to 】 of a heading such as 【発明の詳細な説明】

// − (U+2212) is what some input methods give for －.
constexpr std::array<TextView, 10> kRangeMarks = {u"～", u"〜", u"~", u"－", u"−", u"‐", u"-",
                                                  u"から", u"乃至", u"ないし"};
constexpr std::array<TextView, 3> kCommas = {u"、", u"，", u","};
constexpr std::array<TextView, 6> kOrWords = {u"又は", u"または", u"若しくは",
                                              u"もしくは", u"或いは", u"あるいは"};
constexpr std::array<TextView, 5> kAndWords = {u"及び", u"および", u"並びに", u"ならびに", u"と"};
// What follows an alternative list: 請求項１～３のいずれか一項, …のうち何れか,
// …の内のいずれか.
constexpr std::array<TextView, 6> kEitherWords = {u"のいずれか", u"の何れか", u"のうち", u"の内",
                                                  u"いずれか", u"何れか"};
// What ends the name of another document: 特許第…号, …公報, …明細書.
constexpr std::array<TextView, 3> kOtherDocument = {u"号", u"公報", u"明細書"};
// The claims of a document in the old form: 請求の範囲第１項, 特許請求の範囲第１項.
constexpr TextView kClaimsWord = u"請求の範囲";
constexpr TextView kPatentWord = u"特許";
// The part 請求項 and 請求の範囲 share: one search finds both.
constexpr TextView kClaimStem = u"請求";
constexpr std::array<TextView, 3> kTagWords = {u"化", u"数", u"表"};

bool IsBlank(char16_t c) { return c == u' ' || c == u'\u3000' || c == u'\t'; }
bool IsSpace(char16_t c) { return IsBlank(c) || c == u'\r' || c == u'\n'; }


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

// A claim header in square brackets, as international applications write
// it: [請求項1], ［請求項１］. Any other bracket is text.
Bracket ReadSquareHeader(TextView text, std::size_t open, char16_t close_mark) {
  const std::size_t size = text.size();
  const std::size_t pos = SkipWhile(text, open + 1, size, IsBlank);
  if (!StartsWithAt(text, pos, kClaimWord)) return {};
  int number = 0;
  const std::size_t digits_end =
      ReadClaimNumber(text, SkipWhile(text, pos + kClaimWord.size(), size, IsBlank), size, number);
  if (digits_end == kNone) return {};
  const std::size_t close = SkipWhile(text, digits_end, size, IsBlank);
  if (close >= size || text[close] != close_mark) return {};
  return {Bracket::Kind::kClaimHeader, close + 1, number};
}

// The marks that may open a claim header, and what closes each square one.
constexpr TextView kOpenMarks = u"【[［";
constexpr std::array<char16_t, 3> kCloseMarks = {u'】', u']', u'］'};

Bracket ReadAnyBracket(TextView text, std::size_t open, std::size_t mark) {
  return mark == 0 ? ReadBracket(text, open) : ReadSquareHeader(text, open, kCloseMarks[mark]);
}

// Whether the heading 【 … 】 at [open, end) begins with 請求項: a claim
// header whose number could not be read.
bool IsBadHeader(TextView text, std::size_t open, std::size_t end) {
  const std::size_t pos = SkipWhile(text, open + 1, end, IsBlank);
  return StartsWithAt(text, pos, kClaimWord) && pos + kClaimWord.size() < end;
}

std::vector<Claim> FindClaims(TextView text, std::vector<BadHeader>& bad_headers) {
  // The headers first, then the claims made in room of their exact size:
  // a vector of claims grown a claim at a time moved each claim several
  // times, and kept up to twice the room.
  struct Header {
    int number = 0;
    std::size_t begin = 0, end = 0;
    std::size_t body_end = 0;  // where the next header or heading opens
  };
  std::vector<Header> headers;
  bool in_claim = false;
  for (std::size_t open = text.find_first_of(kOpenMarks); open != TextView::npos;) {
    const auto mark = static_cast<std::size_t>(
        std::find(kOpenMarks.begin(), kOpenMarks.end(), text[open]) - kOpenMarks.begin());
    const Bracket bracket = ReadAnyBracket(text, open, mark);
    std::size_t from = open + 1;
    if (bracket.kind == Bracket::Kind::kHeading && mark == 0 && IsBadHeader(text, open, bracket.end)) {
      bad_headers.push_back({open, bracket.end});
    }
    if (bracket.kind == Bracket::Kind::kClaimHeader || bracket.kind == Bracket::Kind::kHeading) {
      if (in_claim) headers.back().body_end = open;
      in_claim = bracket.kind == Bracket::Kind::kClaimHeader;
      if (in_claim) headers.push_back({bracket.number, open, bracket.end, text.size()});
      from = bracket.end;
    }
    open = text.find_first_of(kOpenMarks, from);
  }
  std::vector<Claim> claims(headers.size());
  for (std::size_t i = 0; i < headers.size(); ++i) {
    Claim& claim = claims[i];
    claim.number = headers[i].number;
    claim.header_begin = headers[i].begin;
    claim.header_end = headers[i].end;
    EndBody(text, claim, headers[i].body_end);
  }
  return claims;
}

// A reference as parsed: its items, each a number or a range.
struct ParsedReference {
  struct Item {
    int first = 0;
    int last = 0;
  };
  std::vector<Item> items;
  // What the reference goes on with but cannot cite: numbers too long for a
  // claim number or in another form, from the number (or the range mark
  // before it) to its end, and a range mark with no number behind it, from
  // the first number. The caller keeps them as unread.
  std::vector<std::pair<std::size_t, std::size_t>> unread;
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

// The value of a kanji numeral: 0 to 9, 10, 100 or 1000 for 十, 百, 千;
// -1 for any other character.
int KanjiValue(char16_t c) {
  constexpr std::u16string_view kDigits = u"〇一二三四五六七八九";
  const std::size_t digit = kDigits.find(c);
  if (digit != std::u16string_view::npos) return static_cast<int>(digit);
  switch (c) {
    case u'十': return 10;
    case u'百': return 100;
    case u'千': return 1000;
    default: return -1;
  }
}

// A number in kanji numerals, with units (十二, 百五) or digit by digit
// (一〇), below 10,000: the position behind it, or kNone.
std::size_t ReadKanjiNumber(TextView text, std::size_t pos, std::size_t end, int& value) {
  constexpr std::size_t kMaxNumerals = 8;
  int total = 0;
  int pending = -1;  // digits not yet multiplied by a unit
  std::size_t stop = pos;
  for (; stop < end && stop - pos < kMaxNumerals; ++stop) {
    const int kanji = KanjiValue(text[stop]);
    if (kanji < 0) break;
    if (kanji >= 10) {
      total += (pending < 0 ? 1 : pending) * kanji;
      pending = -1;
    } else {
      pending = pending < 0 ? kanji : pending * 10 + kanji;
    }
  }
  if (stop == pos) return kNone;
  value = total + std::max(pending, 0);
  return stop;
}

// How a number is introduced: 請求項 right before it, a list or range mark
// (請求項一又は二, 請求項一乃至三), or 請求の範囲, which asks for 第 in
// front (請求の範囲第１項).
enum class NumberAfter { kClaim, kMark, kClaims };

// Kanji that may follow a cited number: the words after a reference
// (記載, 又は, 若しくは, 或いは, 及び, 並びに, 乃至, 何れか, 迄) begin with
// them. Any other kanji makes the numeral part of a word (一対, 二酸化).
constexpr std::u16string_view kKanjiAfterNumber = u"記又若或及並乃何迄";

// Whether kanji numerals that end at stop make a number of their own, not
// the start of a word: 請求項一又は二 and 請求項十、十二 cite, but 請求項１、
// 一対の電極 and 請求項１と二つの… do not. A word goes on with a kanji, a
// katakana, a letter, a digit or the counter つ.
bool KanjiNumberStandsAlone(TextView text, std::size_t stop, std::size_t end) {
  if (stop >= end) return true;
  const char16_t c = text[stop];
  const bool kanji = (c >= u'\u4E00' && c <= u'\u9FFF') || c == u'々';
  if (kanji) return kKanjiAfterNumber.find(c) != std::u16string_view::npos;
  const bool katakana = c >= u'\u30A1' && c <= u'\u30FA';
  const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                      (c >= u'\uFF21' && c <= u'\uFF3A') || (c >= u'\uFF41' && c <= u'\uFF5A');
  return !katakana && !letter && c != u'つ' && DigitValue(c) < 0;
}

// A cited number: digits, and kanji numerals right after 請求項 or 第
// (請求項一, 第十二項), or after a mark where they stand alone (see
// KanjiNumberStandsAlone); 第 in front and 項 behind belong to it
// (請求項第１項, 請求項１～３項).
std::size_t ReadCitedNumber(TextView text, std::size_t pos, std::size_t end, NumberAfter after,
                            int& value) {
  const bool ordinal = pos < end && text[pos] == u'第';
  if (ordinal) pos = SkipWhile(text, pos + 1, end, IsBlank);
  if (after == NumberAfter::kClaims && !ordinal) return kNone;
  std::size_t stop = ReadClaimNumber(text, pos, end, value);
  if (stop == kNone && (ordinal || after != NumberAfter::kClaims)) {
    stop = ReadKanjiNumber(text, pos, end, value);
    // 一万 is no claim one: a number of 万 or 億 is too large to read.
    if (stop != kNone && stop < end && (text[stop] == u'万' || text[stop] == u'億')) return kNone;
    if (stop != kNone && !ordinal && after == NumberAfter::kMark) {
      const std::size_t behind = stop < end && text[stop] == u'項' ? stop + 1 : stop;
      if (!KanjiNumberStandsAlone(text, behind, end)) return kNone;
    }
  }
  if (stop != kNone && stop < end && text[stop] == u'項') ++stop;
  return stop;
}

// The next number of a list: optional blanks and 請求項, then the number.
std::size_t ReadListedNumber(TextView text, std::size_t pos, std::size_t end, NumberAfter after,
                             int& value) {
  pos = SkipWhile(text, pos, end, IsSpace);
  if (StartsWithAt(text, pos, kClaimWord) && pos + kClaimWord.size() <= end) {
    pos = SkipWhile(text, pos + kClaimWord.size(), end, IsSpace);
    after = NumberAfter::kClaim;
  }
  return ReadCitedNumber(text, pos, end, after, value);
}

// The end of a run of digits too long for a claim number at pos (blanks,
// 請求項 and 第 in front and 項 behind included), or kNone. Such a number
// cannot be cited, but the list it stands in goes on: 請求項2147483648又は１
// still cites claim 1.
std::size_t TooLongNumberEnd(TextView text, std::size_t pos, std::size_t end) {
  constexpr std::size_t kLongest = 9;  // as ReadClaimNumber reads
  pos = SkipWhile(text, pos, end, IsSpace);
  if (StartsWithAt(text, pos, kClaimWord) && pos + kClaimWord.size() <= end) {
    pos = SkipWhile(text, pos + kClaimWord.size(), end, IsSpace);
  }
  if (pos < end && text[pos] == u'第') pos = SkipWhile(text, pos + 1, end, IsBlank);
  const std::size_t stop = SkipWhile(text, pos, end, [](char16_t c) { return DigitValue(c) >= 0; });
  if (stop - pos <= kLongest) return kNone;
  return stop < end && text[stop] == u'項' ? stop + 1 : stop;
}

// Whether a number, in any form a writer may use, stands at pos behind 請求項
// or 請求の範囲 (after blanks, an opening bracket, 第): digits, kanji
// numerals, circled, parenthesized or Roman numerals. If so, the end of the
// number and of a closing bracket behind it; else kNone.
std::size_t NumberLikeEnd(TextView text, std::size_t pos, std::size_t end) {
  constexpr std::u16string_view kOpening = u"（(［[「";
  constexpr std::u16string_view kClosing = u"）)］]」";
  const auto numeral = [](char16_t c) {
    return DigitValue(c) >= 0 || KanjiValue(c) >= 0 || c == u'万' || c == u'億' ||
           (c >= u'\u2160' && c <= u'\u217F') ||  // Ⅰ ⅰ
           (c >= u'\u2460' && c <= u'\u249B') || c == u'\u24EA';  // ① ⑴ ⒈ ⓪
  };
  pos = SkipWhile(text, pos, end, IsBlank);
  if (pos < end && kOpening.find(text[pos]) != std::u16string_view::npos) ++pos;
  if (pos < end && text[pos] == u'第') ++pos;
  const std::size_t stop = SkipWhile(text, pos, end, numeral);
  if (stop == pos) return kNone;
  return stop < end && kClosing.find(text[stop]) != std::u16string_view::npos ? stop + 1 : stop;
}

// The end of a number at pos that a list or range goes on with but that
// cannot be cited (請求項１又は（２）, 請求項一乃至③, 請求項１～9999999999),
// or kNone. Kanji numerals that do not stand alone begin a word instead
// (請求項１、一対の電極): nothing is unread there, unless they make a number
// too large to read (請求項一又は二万).
std::size_t UnreadNumberEnd(TextView text, std::size_t pos, std::size_t end) {
  const std::size_t too_long = TooLongNumberEnd(text, pos, end);
  if (too_long != kNone) return too_long;
  pos = SkipWhile(text, pos, end, IsSpace);
  if (StartsWithAt(text, pos, kClaimWord) && pos + kClaimWord.size() <= end) pos += kClaimWord.size();
  const std::size_t number_end = NumberLikeEnd(text, pos, end);
  if (number_end == kNone) return kNone;
  std::size_t numeral = SkipWhile(text, pos, end, IsBlank);
  if (text[numeral] == u'第') ++numeral;
  if (KanjiValue(text[numeral]) < 0) return number_end;
  // Kanji numerals too large to be read (二万) are a number all the same.
  const TextView numerals = text.substr(numeral, number_end - numeral);
  return numerals.find_first_of(u"万億") != TextView::npos ? number_end : kNone;
}

// The range marks that cannot end a reference: 請求項１～ with no number
// behind is a range left unwritten. から can (請求項１から選ばれる).
bool IsOpenRangeMark(TextView text, std::size_t at) { return !StartsWithAt(text, at, u"から"); }

// The reference whose first number stands at pos, introduced as after says,
// or no items when no number follows. ref is reused from reference to
// reference, so its items keep their memory.
void ParseReference(TextView text, std::size_t pos, std::size_t end, NumberAfter first,
                    ParsedReference& ref) {
  ref.items.clear();
  ref.unread.clear();
  ref.end = ref.after = 0;
  ref.has_or = ref.has_range = false;
  int value = 0;
  std::size_t stop = ReadCitedNumber(text, SkipWhile(text, pos, end, IsSpace), end, first, value);
  // After a number too long to cite, no range may follow: it would have no start.
  bool last_is_range = stop == kNone;
  if (stop == kNone) {
    if (first == NumberAfter::kClaims) return;
    stop = TooLongNumberEnd(text, pos, end);
    if (stop == kNone) return;
    ref.unread.emplace_back(pos, stop);
  } else {
    ref.items.push_back({value, value});
  }
  ref.end = ref.after = stop;
  while (true) {
    const std::size_t at = SkipWhile(text, ref.end, end, IsSpace);
    const std::size_t mark = last_is_range ? 0 : MatchAny(text, at, kRangeMarks);
    if (mark > 0 && at + mark <= end) {
      stop = ReadListedNumber(text, at + mark, end, NumberAfter::kMark, value);
      if (stop == kNone) {
        stop = UnreadNumberEnd(text, at + mark, end);
        if (stop == kNone) {
          // The reference from its first number to the mark.
          if (IsOpenRangeMark(text, at)) ref.unread.emplace_back(pos, at + mark);
          break;
        }
        ref.unread.emplace_back(at, stop);
        ref.end = ref.after = stop;
        continue;
      }
      ref.items.back().last = value;
      ref.has_range = last_is_range = true;
      ref.end = ref.after = stop;
      if (StartsWithAt(text, stop, u"まで") && stop + 2 <= end) ref.after = stop + 2;
      continue;
    }
    bool or_word = false;
    const std::size_t next = SkipSeparators(text, ref.end, end, or_word);
    if (next == ref.end) break;
    stop = ReadListedNumber(text, next, end, NumberAfter::kMark, value);
    const bool read = stop != kNone;
    if (!read) {
      stop = UnreadNumberEnd(text, next, end);
      if (stop == kNone) break;
      ref.unread.emplace_back(SkipWhile(text, next, end, IsSpace), stop);
    } else {
      ref.items.push_back({value, value});
    }
    ref.has_or = ref.has_or || or_word;
    last_is_range = !read;
    ref.end = ref.after = stop;
  }
}

// Whether text[.., pos) ends with word, from body_begin on; if so, pos
// steps back over it.
bool StepBackOver(TextView text, std::size_t body_begin, std::size_t& pos, TextView word) {
  if (pos < body_begin + word.size() || text.substr(pos - word.size(), word.size()) != word) return false;
  pos -= word.size();
  return true;
}

// A reference into another document names it first, then の, the claims
// perhaps, and の again: 特許第…号の請求項１, 特開…公報の請求項１,
// 原出願（特願…号）の請求項２, 特願…号の特許請求の範囲の請求項１,
// …号の請求の範囲第１項. pos is where 請求項 or 請求の範囲 stands.
bool CitesOtherDocument(TextView text, std::size_t body_begin, std::size_t pos, bool claims_word) {
  if (claims_word) StepBackOver(text, body_begin, pos, kPatentWord);
  if (!StepBackOver(text, body_begin, pos, u"の")) return false;
  if (!claims_word && StepBackOver(text, body_begin, pos, kClaimsWord)) {
    StepBackOver(text, body_begin, pos, kPatentWord);
    if (!StepBackOver(text, body_begin, pos, u"の")) return false;
  }
  if (!StepBackOver(text, body_begin, pos, u"）")) StepBackOver(text, body_begin, pos, u")");
  for (const TextView name_end : kOtherDocument) {
    if (StepBackOver(text, body_begin, pos, name_end)) return true;
  }
  return false;
}

// Whether the text between two references ends with a word for "or" and
// stays within one sentence: 請求項１に記載のＡ又は請求項２に記載のＡ cites
// both in the alternative.
bool JoinedByOr(TextView text, std::size_t from, std::size_t to) {
  while (to > from && IsSpace(text[to - 1])) --to;
  for (const TextView word : kOrWords) {
    std::size_t at = to;
    if (StepBackOver(text, from, at, word)) {
      while (at > from && (IsSpace(text[at - 1]) || MatchAny(text, at - 1, kCommas) == 1)) --at;
      return text.substr(0, at).find(u'。', from) == TextView::npos;
    }
  }
  return false;
}

// How a claim names itself as the subject: 請求項２記載の発明は,
// 請求項２に記載の発明は, 請求項２に記載された発明は, 請求項２に係る発明は,
// 請求項２の発明は. Longer forms first.
constexpr std::array<TextView, 8> kSelfNamingLinks = {u"に記載された", u"に記載した", u"に記載の",
                                                      u"に係わる",     u"にかかる",   u"記載の",
                                                      u"に係る",       u"の"};
constexpr std::array<TextView, 2> kSelfNamingParticles = {u"は", u"であって"};

// The end of a phrase at the start of claim's body that names the claim
// itself as the subject (請求項２記載の発明は、 in claim 2), or kNone.
std::size_t SelfNamingEnd(TextView text, const Claim& claim) {
  const std::size_t end = claim.body_end;
  std::size_t pos = claim.body_begin;
  if (!StartsWithAt(text, pos, kClaimWord)) return kNone;
  int value = 0;
  pos = ReadCitedNumber(text, SkipWhile(text, pos + kClaimWord.size(), end, IsBlank), end,
                        NumberAfter::kClaim, value);
  if (pos == kNone || value != claim.number) return kNone;
  pos = SkipWhile(text, pos, end, IsBlank);
  const std::size_t link = MatchAny(text, pos, kSelfNamingLinks);
  if (link == 0 || !StartsWithAt(text, pos + link, u"発明")) return kNone;
  pos += link + 2;
  const std::size_t particle = MatchAny(text, pos, kSelfNamingParticles);
  if (particle == 0 || pos + particle > end) return kNone;
  return pos + particle;
}

class ReferenceReader {
 public:
  ReferenceReader(TextView text, const AnalysisLimits& limits, FullReading& reading)
      : text_(text), limits_(limits), reading_(reading) {}

  void ReadClaim(std::size_t index) {
    Claim& claim = reading_.claims[index];
    ClaimPhrases& phrases = reading_.phrases;
    const std::size_t end = claim.body_end;
    std::size_t pos = claim.body_begin;
    if (const std::size_t named = SelfNamingEnd(text_, claim); named != kNone) {
      reading_.self_naming.push_back({index, claim.body_begin, named});
      pos = named;
    }
    // The reference before this one, which a word for "or" may join to it.
    std::size_t previous = kNone;
    std::size_t previous_cites = 0;
    while (!reading_.citations_cut) {
      const std::size_t found = text_.substr(0, end).find(kClaimStem, pos);
      if (found == TextView::npos) break;
      const bool claims_word = StartsWithAt(text_, found, kClaimsWord);
      ParsedReference& ref = ref_;
      if (claims_word || StartsWithAt(text_, found, kClaimWord)) {
        const std::size_t number = found + (claims_word ? kClaimsWord.size() : kClaimWord.size());
        ParseReference(text_, number, end, claims_word ? NumberAfter::kClaims : NumberAfter::kClaim,
                       ref);
      } else {
        ref.items.clear();
        ref.unread.clear();
      }
      if (ref.items.empty() && ref.unread.empty()) {
        pos = found + kClaimStem.size();
        if (claims_word || StartsWithAt(text_, found, kClaimWord)) KeepIfUnread(index, found, claims_word, end);
        continue;
      }
      pos = ref.end;
      if (CitesOtherDocument(text_, claim.body_begin, found, claims_word)) {
        previous = kNone;
        continue;
      }
      for (const auto& [begin, stop] : ref.unread) {
        const bool first_number = begin == found + (claims_word ? kClaimsWord.size() : kClaimWord.size());
        reading_.unread.push_back({index, first_number ? found : begin, stop});
      }
      if (ref.items.empty()) continue;
      ReferencePhrase phrase;
      phrase.begin = found;
      phrase.end = ref.end;
      phrase.has_range = ref.has_range;
      const std::size_t after = SkipWhile(text_, ref.after, end, IsSpace);
      phrase.alternative = ref.has_or || MatchAny(text_, after, kEitherWords) > 0;
      if (previous != kNone && JoinedByOr(text_, phrases.Of(index)[previous].end, found)) {
        phrase.alternative = true;
        phrases.Of(index)[previous].alternative = true;
        for (std::size_t c = previous_cites; c < claim.cites.size(); ++c) claim.cites[c].alternative = true;
      }
      previous = phrases.Of(index).size();
      previous_cites = claim.cites.size();
      for (const ParsedReference::Item& item : ref.items) AddCitations(claim, phrase, item);
      phrases.Add(index, phrase);
    }
    if (claim.kind != ClaimKind::kDeleted && !claim.cites.empty()) claim.kind = ClaimKind::kDependent;
  }

 private:
  // A citation the reading could not read is kept, unless it is another
  // document's: the checks say what was left out.
  void KeepIfUnread(std::size_t index, std::size_t found, bool claims_word, std::size_t end) {
    const std::size_t word = claims_word ? kClaimsWord.size() : kClaimWord.size();
    const std::size_t number_end = NumberLikeEnd(text_, found + word, end);
    if (number_end == kNone) return;
    if (CitesOtherDocument(text_, reading_.claims[index].body_begin, found, claims_word)) return;
    reading_.unread.push_back({index, found, number_end});
  }

  void AddCitations(Claim& claim, ReferencePhrase& phrase, ParsedReference::Item item) {
    if (!WriteOutRange(claim, phrase, item.first, item.last, reading_.highest_number, limits_.max_citations,
                       written_)) {
      reading_.citations_cut = true;
    }
  }

  TextView text_;
  const AnalysisLimits& limits_;
  FullReading& reading_;
  std::uint64_t written_ = 0;
  ParsedReference ref_;
};

}  // namespace

bool WriteOutRange(Claim& claim, ReferencePhrase& phrase, int first, int last, int highest_number,
                   std::uint64_t max_citations, std::uint64_t& written) {
  if (first > last) std::swap(first, last);
  const int written_last = std::min(last, std::max(first, highest_number));
  if (written_last < last) {
    const int from = written_last + 1;
    phrase.clipped_from = phrase.clipped_from == 0 ? from : std::min(phrase.clipped_from, from);
    phrase.clipped_to = std::max(phrase.clipped_to, last);
  }
  const auto count = static_cast<std::uint64_t>(written_last - first) + 1;
  if (written + count > max_citations) return false;
  written += count;
  for (int n = first; n <= written_last; ++n) {
    claim.cites.push_back({n, phrase.alternative, phrase.begin, phrase.end});
  }
  return true;
}

FullReading ReadClaimsFully(TextView text, const AnalysisLimits& limits) {
  FullReading reading;
  reading.claims = FindClaims(text, reading.bad_headers);
  reading.phrases = ClaimPhrases(reading.claims.size());
  for (const Claim& claim : reading.claims) {
    reading.highest_number = std::max(reading.highest_number, claim.number);
  }
  ReferenceReader reader(text, limits, reading);
  for (std::size_t i = 0; i < reading.claims.size(); ++i) {
    if (reading.claims[i].kind != ClaimKind::kDeleted) reader.ReadClaim(i);
  }
  reading.phrases.ShrinkToFit();
  return reading;
}

}  // namespace zelkit
