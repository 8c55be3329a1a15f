// The string operations every stage is built from, with their exact edges.
//
// Positions are 1-based and a search that finds nothing gives 0. Nothing here
// fails except TextNumber, which throws EConvertError. Results are new texts
// owned by the caller.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "zelkit/common.h"

namespace zelkit {

using TextView = std::u16string_view;
using TextSize = std::ptrdiff_t;

inline TextSize Length(TextView s) { return static_cast<TextSize>(s.size()); }

// Position of the first occurrence of sub in s; 0 if there is none, and also
// 0 when sub or s is empty.
TextSize TextPos(TextView sub, TextView s);

inline bool Contains(TextView s, TextView sub) { return TextPos(sub, s) > 0; }

// count characters of s from position from on, fewer where s ends first.
// Empty when from > Length(s) or count <= 0; a from <= 0 counts as 1 and does
// not shorten count.
Text SubText(TextView s, TextSize from, TextSize count);

Text WithoutLastChar(TextView s);  // empty for an empty s

// Every occurrence of old, found from the left without overlap, replaced by
// replacement; the inserted text is never searched again. An empty old leaves
// s unchanged.
Text ReplaceEvery(TextView s, TextView old, TextView replacement);

// Decimal, "-" in front of a negative value, no leading zeros.
Text NumberText(std::int64_t n);

// A count in decimal, no leading zeros, with a comma between each group of
// three digits (1,234,567): sizes and limits in messages, which may use the
// whole unsigned range.
Text CountText(std::uint64_t n);

// Leading U+0020 spaces, one optional "+" or "-", then one or more ASCII
// digits and nothing else, within the signed 32-bit range. Anything else
// throws EConvertError naming s.
std::int32_t TextNumber(TextView s);

// The word every reference and every claim header holds, 請求項, and the
// mark that opens a header, "【".
inline constexpr TextView kClaimWord = u"\u8ACB\u6C42\u9805";
inline constexpr TextView kClaimHeaderMark = u"\u3010";

// The number in fullwidth digits, "-" in front of a negative one: １２;
// appended to out without a text of its own.
Text FullwidthNumber(std::int64_t number);
void AppendFullwidthNumber(Text& out, std::int64_t number);

// A claim as the messages name it, its number in fullwidth digits: 請求項１２.
Text ClaimName(std::int64_t number);
// The same in UTF-8, appended to out byte by byte: for outputs that name a
// claim on each of tens of thousands of lines.
void AppendClaimNameUtf8(std::string& out, std::int64_t number);

// Whether word (never empty) stands at pos; its first unit tells most places
// apart at once.
inline bool StartsWithAt(TextView text, std::size_t pos, TextView word) {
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

// The value of an ASCII or fullwidth digit; -1 for any other character.
inline int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'\uFF10' && c <= u'\uFF19') return c - u'\uFF10';
  return -1;
}

// The claim number written at text[pos, end): ASCII or fullwidth digits, at
// most nine of them, so that it fits an int. The position behind it, or
// TextView::npos when there is no digit there or more than nine.
std::size_t ReadClaimNumber(TextView text, std::size_t pos, std::size_t end, int& value);

// a + b, or UINT64_MAX (kCountSaturated) when that does not fit: sizes of
// exploding trees and counts of combinations do not fit in 64 bits.
inline std::uint64_t AddSaturating(std::uint64_t a, std::uint64_t b) {
  return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

// ToUtf8(text), appended to out: for writers that gather many texts in one.
void AppendUtf8(std::string& out, std::u16string_view text);

}  // namespace zelkit
