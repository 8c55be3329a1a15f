#include "text/text.h"

#include <algorithm>
#include <iterator>
#include <limits>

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
