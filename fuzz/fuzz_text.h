// The fuzzer's bytes as a claims text, read so that everything the analysis
// treats specially is one byte away.
//
//   - A well-formed UTF-8 sequence is its character, so a seed file is plain
//     UTF-8 text: FuzzText("【請求項１】Ａ。") == u"【請求項１】Ａ。".
//   - A byte below 0x80 is that ASCII character: NUL, CR, LF, digits,
//     "," "." "(" ")" "*" ";" and the space.
//   - A stray continuation byte (0x80–0xBF), or a lead byte that begins no
//     well-formed sequence, is one whole token of kFuzzTokens: 請求項, 【,
//     、, ～, a fullwidth digit, 又は, 乃至, CR LF, a lone surrogate …
//   - 0xF8–0xFF take the next two bytes as any 16-bit code unit, big-endian
//     (bytes missing at the end count as 0): lone surrogates, U+FFFF.
//
// Every byte string gives some text; nothing here fails.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelkit::fuzz {

inline constexpr std::array<std::u16string_view, 64> kFuzzTokens{{
    u"請求項", u"【", u"】", u"【請求項", u"、", u"～", u"または", u"又は",
    u"あるいは", u"或いは", u", ", u"，", u"乃至", u"から", u"ないし", u"\r\n",
    u"０", u"１", u"２", u"３", u"４", u"５", u"６", u"７",
    u"８", u"９", u"請求項１", u"請求項１～３", u"請求項１、２", u"【請求項１】",
    u"\u301C",  // the wave dash, which is no range mark
    u"\u3000",  // the ideographic space, which is no blank
    u"\xD800", u"\xDC00",  // lone surrogates
    std::u16string_view(u"\0", 1),
    // Pieces of the words above, so that a line break can split them.
    u"ま", u"た", u"は", u"な", u"い", u"し", u"乃", u"至", u"か", u"ら",
    u"├", u"└", u"｜",  // the tree's own glyphs in the input
    u"\uFEFF", u"\uFFFF", u"\uFFFD",
    u"請求項１～請求項３",  // a range the pattern cuts short
    u"9999", u"999999", u"2147483648",
    u"請求項１乃至３", u"【化１】", u"\r", u"\n", u"に記載の", u"．", u"請求項０１",
    u"【書類名】特許請求の範囲", u"又",
}};

constexpr bool NoEmptyToken() {
  for (const std::u16string_view token : kFuzzTokens) {
    if (token.empty()) return false;
  }
  return true;
}
static_assert(NoEmptyToken(), "every slot of kFuzzTokens holds a token");

namespace detail {

// The length of the well-formed UTF-8 sequence at bytes[0], 0 if none
// begins there; code_point receives its value. Surrogate code points are
// accepted, so that they also arrive as lone surrogates.
inline std::size_t Utf8Sequence(std::string_view bytes, std::uint32_t& code_point) {
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  std::size_t length = 0;
  std::uint32_t min = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    min = 0x80;
    code_point = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    min = 0x800;
    code_point = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    min = 0x10000;
    code_point = lead & 0x07u;
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(bytes[i]);
    if ((next & 0xC0u) != 0x80u) return 0;
    code_point = code_point << 6 | (next & 0x3Fu);
  }
  return code_point >= min && code_point <= 0x10FFFF ? length : 0;
}

inline void AppendCodePoint(std::u16string& text, std::uint32_t code_point) {
  if (code_point < 0x10000) {
    text += static_cast<char16_t>(code_point);
  } else {
    code_point -= 0x10000;
    text += static_cast<char16_t>(0xD800 + (code_point >> 10));
    text += static_cast<char16_t>(0xDC00 + (code_point & 0x3FF));
  }
}

}  // namespace detail

inline std::u16string FuzzText(std::string_view bytes) {
  std::u16string text;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto byte = static_cast<std::uint8_t>(bytes[i]);
    std::uint32_t code_point = 0;
    if (byte < 0x80) {
      text += static_cast<char16_t>(byte);
      ++i;
    } else if (byte >= 0xF8) {
      const auto at = [&](std::size_t k) -> std::uint32_t {
        return k < bytes.size() ? static_cast<std::uint8_t>(bytes[k]) : 0u;
      };
      text += static_cast<char16_t>(at(i + 1) << 8 | at(i + 2));
      i += 3;
    } else if (const std::size_t length = detail::Utf8Sequence(bytes.substr(i), code_point)) {
      detail::AppendCodePoint(text, code_point);
      i += length;
    } else {
      text += kFuzzTokens[byte & 0x3Fu];
      ++i;
    }
  }
  return text;
}

}  // namespace zelkit::fuzz
