// UTF-16 to UTF-8, as every writer of the core and every front end writes
// it: measured first, then written in one pass.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/text.h"

namespace zelkit {

namespace {

bool IsSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// The code point of a surrogate at text[i]: a pair read as one (i moves to
// its second half), a lone one as U+FFFD.
std::uint32_t SurrogateAt(std::u16string_view text, std::size_t& i) {
  const std::uint32_t c = text[i];
  if (c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
    return 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
  }
  return 0xFFFD;
}

char* PutUtf8(char* at, std::uint32_t c) {
  if (c < 0x80) {
    *at++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *at++ = static_cast<char>(0xC0 | (c >> 6));
    *at++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *at++ = static_cast<char>(0xE0 | (c >> 12));
    *at++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *at++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *at++ = static_cast<char>(0xF0 | (c >> 18));
    *at++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *at++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *at++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return at;
}

// The code point written for text[i], i moved past a surrogate pair.
std::uint32_t CodePointAt(std::u16string_view text, std::size_t& i) {
  return IsSurrogate(text[i]) ? SurrogateAt(text, i) : text[i];
}

std::size_t MeasureUtf8(std::u16string_view text) {
  std::size_t size = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint32_t c = CodePointAt(text, i);
    size += std::size_t{1} + (c >= 0x80 ? 1U : 0U) + (c >= 0x800 ? 1U : 0U) + (c >= 0x10000 ? 1U : 0U);
  }
  return size;
}

}  // namespace

std::uint64_t Utf8Size(std::u16string_view text) { return MeasureUtf8(text); }

// Measured first, so that the string grows once, by the size it needs.
void AppendUtf8(std::string& out, std::u16string_view text) {
  const std::size_t start = out.size();
  out.resize(start + MeasureUtf8(text));
  char* at = out.data() + start;
  for (std::size_t i = 0; i < text.size(); ++i) at = PutUtf8(at, CodePointAt(text, i));
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  AppendUtf8(out, text);
  return out;
}

}  // namespace zelkit
