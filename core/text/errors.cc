// The errors every stage throws, and the text they carry out: the ground
// floor of the public surface (zelkit/text.h).
#include <cstdint>
#include <string>

#include "text/text.h"

namespace zelkit {

namespace {

Text ConvertErrorMessage(const Text& offending_text) {
  return u"'" + offending_text + u"' は整数ではありません";
}

}  // namespace

AnalysisError::AnalysisError(const Text& message)
    : std::runtime_error(ToUtf8(message)), message_(message) {}

EConvertError::EConvertError(const Text& offending_text)
    : AnalysisError(ConvertErrorMessage(offending_text)), offending_text_(offending_text) {}

namespace {

Text InputTooLargeMessage(std::uint64_t size, std::uint64_t limit, std::u16string_view advice) {
  Text message = u"入力が大きすぎます：";
  if (size == 0) {
    message += u"上限の " + CountText(limit) + u" バイトを超えます。";
  } else {
    message += CountText(size) + u" バイトあります（上限 " + CountText(limit) + u" バイト）。";
  }
  return message += advice;
}

// Its start, an ellipsis and its length.
Text ShortenedQuote(const Text& quote) {
  if (quote.size() <= kLongestQuote) return quote;
  return quote.substr(0, kLongestQuote / 2) + u"…（" + CountText(quote.size()) + u" 文字）";
}

}  // namespace

InputTooLargeError::InputTooLargeError(std::uint64_t size, std::uint64_t limit,
                                       std::u16string_view advice)
    : AnalysisError(InputTooLargeMessage(size, limit, advice)) {}

Text DisplayMessage(const AnalysisError& error) {
  if (const auto* convert_error = dynamic_cast<const EConvertError*>(&error)) {
    return ConvertErrorMessage(ShortenedQuote(convert_error->offending_text()));
  }
  return error.message();
}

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
