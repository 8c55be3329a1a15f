#include "text/text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <iterator>
#include <limits>
#include <utility>

namespace zelkit {

TextSize TextPos(TextView sub, TextView s) {
  if (sub.empty() || s.empty()) return 0;
  const std::size_t at = s.find(sub);
  return at == TextView::npos ? 0 : static_cast<TextSize>(at) + 1;
}

Text SubText(TextView s, TextSize from, TextSize count) {
  if (from > Length(s) || count <= 0) return {};
  if (from <= 0) from = 1;
  const auto start = static_cast<std::size_t>(from - 1);
  return Text(s.substr(start, static_cast<std::size_t>(count)));
}

Text WithoutLastChar(TextView s) { return SubText(s, 1, Length(s) - 1); }

Text ReplaceEvery(TextView s, TextView old, TextView replacement) {
  if (old.empty()) return Text(s);
  Text result;
  result.reserve(s.size());
  std::size_t start = 0;
  for (std::size_t at = s.find(old); at != TextView::npos; at = s.find(old, start)) {
    result.append(s.substr(start, at - start)).append(replacement);
    start = at + old.size();
  }
  result.append(s.substr(start));
  return result;
}

namespace {

Text DecimalText(std::uint64_t n) {
  Text digits;
  do {
    digits.push_back(static_cast<char16_t>(u'0' + n % 10));
    n /= 10;
  } while (n != 0);
  std::reverse(digits.begin(), digits.end());
  return digits;
}

}  // namespace

Text NumberText(std::int64_t n) {
  // The magnitude as unsigned, so that the most negative value works too.
  if (n < 0) return u"-" + DecimalText(0 - static_cast<std::uint64_t>(n));
  return DecimalText(static_cast<std::uint64_t>(n));
}

namespace {

// Whether the eight units at p hold one of units: SSE2 where the machine
// has it (every x86-64), else two words of four units, a lane that XORs to
// zero marking a match.
bool BlockHoldsAny(const char16_t* p, std::span<const char16_t> units) {
#if defined(__SSE2__)
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  __m128i found = _mm_setzero_si128();
  for (const char16_t unit : units) {
    found = _mm_or_si128(found, _mm_cmpeq_epi16(block, _mm_set1_epi16(static_cast<short>(unit))));
  }
  return _mm_movemask_epi8(found) != 0;
#else
  constexpr std::uint64_t kOnes = 0x0001000100010001;
  constexpr std::uint64_t kHighs = 0x8000800080008000;
  std::uint64_t words[2];
  std::memcpy(words, p, sizeof words);
  std::uint64_t found = 0;
  for (const char16_t unit : units) {
    for (const std::uint64_t word : words) {
      const std::uint64_t x = word ^ (kOnes * unit);
      found |= (x - kOnes) & ~x & kHighs;
    }
  }
  return found != 0;
#endif
}

}  // namespace

namespace {

// Unit by unit from i: what a search by blocks leaves at the end.
std::size_t FindAnyUnitOneByOne(TextView text, std::span<const char16_t> units, std::size_t i) {
  for (; i < text.size(); ++i) {
    for (const char16_t unit : units) {
      if (text[i] == unit) return i;
    }
  }
  return TextView::npos;
}

// The first of the Count units at or after from: sixteen units a step, the
// units to look for made into lanes once, not at each step, and the place
// of a match read from the compare's bits.
template <std::size_t Count>
std::size_t FindAnyOf(TextView text, std::span<const char16_t> units, std::size_t from) {
  std::size_t i = from;
#if defined(__SSE2__)
  __m128i lanes[Count];
  for (std::size_t k = 0; k < Count; ++k) lanes[k] = _mm_set1_epi16(static_cast<short>(units[k]));
  // Bit 2j set where unit j of the eight at p is one of the units.
  const auto matches = [&lanes](const char16_t* p) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i found = _mm_cmpeq_epi16(block, lanes[0]);
    for (std::size_t k = 1; k < Count; ++k) found = _mm_or_si128(found, _mm_cmpeq_epi16(block, lanes[k]));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(found));
  };
  for (; i + 16 <= text.size(); i += 16) {
    const std::uint32_t found = matches(text.data() + i) | matches(text.data() + i + 8) << 16;
    if (found != 0) return i + static_cast<std::size_t>(std::countr_zero(found)) / 2;
  }
  if (i + 8 <= text.size()) {
    if (const std::uint32_t found = matches(text.data() + i); found != 0) {
      return i + static_cast<std::size_t>(std::countr_zero(found)) / 2;
    }
    i += 8;
  }
#else
  while (i + 8 <= text.size() && !BlockHoldsAny(text.data() + i, units)) i += 8;
#endif
  return FindAnyUnitOneByOne(text, units, i);
}

// FindAnyOf for each count of units from 1 to 12.
template <std::size_t... Counts>
constexpr auto FindersByCount(std::index_sequence<Counts...>) {
  return std::array{&FindAnyOf<Counts + 1>...};
}
constexpr auto kFinders = FindersByCount(std::make_index_sequence<12>());

}  // namespace

std::size_t FindUnit(TextView text, char16_t unit, std::size_t from) {
  return FindAnyOf<1>(text, std::span<const char16_t>(&unit, 1), from);
}

std::size_t FindAnyUnit(TextView text, std::span<const char16_t> units, std::size_t from) {
  if (!units.empty() && units.size() <= kFinders.size()) return kFinders[units.size() - 1](text, units, from);
  std::size_t i = from;
  while (i + 8 <= text.size() && !BlockHoldsAny(text.data() + i, units)) i += 8;
  return FindAnyUnitOneByOne(text, units, i);
}

std::size_t FindWord(TextView text, TextView word, std::size_t from) {
  for (std::size_t at = FindUnit(text, word.front(), from); at != TextView::npos;
       at = FindUnit(text, word.front(), at + 1)) {
    if (text.substr(at).starts_with(word)) return at;
  }
  return TextView::npos;
}

std::size_t ReadClaimNumber(TextView text, std::size_t pos, std::size_t end, int& value) {
  constexpr std::size_t kMaxDigits = 9;  // claim numbers stay below 10^9
  std::size_t stop = pos;
  value = 0;
  while (stop < end && DigitValue(text[stop]) >= 0) {
    if (stop - pos == kMaxDigits) return TextView::npos;
    value = value * 10 + DigitValue(text[stop]);
    ++stop;
  }
  return stop == pos ? TextView::npos : stop;
}

void AppendFullwidthNumber(Text& out, std::int64_t number) {
  char16_t digits[24];
  char16_t* start = std::end(digits);
  auto n = number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  do {
    *--start = static_cast<char16_t>(u'\uFF10' + n % 10);
    n /= 10;
  } while (n != 0);
  if (number < 0) *--start = u'-';
  out.append(start, std::end(digits));
}

Text FullwidthNumber(std::int64_t number) {
  Text text;
  AppendFullwidthNumber(text, number);
  return text;
}

Text ClaimName(std::int64_t number) {
  Text name(kClaimWord);
  AppendFullwidthNumber(name, number);
  return name;
}

void AppendClaimNameUtf8(std::string& out, std::int64_t number) {
  out += "\xE8\xAB\x8B\xE6\xB1\x82\xE9\xA0\x85";  // kClaimWord, 請求項
  // Each digit U+FF10 to U+FF19: EF BC 90 to EF BC 99.
  char digits[3 * 20];
  char* start = std::end(digits);
  auto n = number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  do {
    *--start = static_cast<char>(0x90 + n % 10);
    *--start = '\xBC';
    *--start = '\xEF';
    n /= 10;
  } while (n != 0);
  if (number < 0) *--start = '-';
  out.append(start, std::end(digits));
}

Text CountText(std::uint64_t n) {
  const Text digits = DecimalText(n);
  Text grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += u',';
    grouped += digits[i];
  }
  return grouped;
}

std::int32_t TextNumber(TextView s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  if (i == s.size()) throw EConvertError(Text(s));
  // The magnitude of the most negative 32-bit value is one more than the largest.
  const std::int64_t bound =
      std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
  std::int64_t value = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < u'0' || s[i] > u'9') throw EConvertError(Text(s));
    value = value * 10 + (s[i] - u'0');
    if (value > bound) throw EConvertError(Text(s));
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace zelkit
