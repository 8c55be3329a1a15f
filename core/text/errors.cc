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
  Text message = u"入力が大きすぎます: ";
  if (size == 0) {
    message += u"上限の " + CountText(limit) + u" バイトを超えます。";
  } else {
    message += CountText(size) + u" バイトあります (上限 " + CountText(limit) + u" バイト)。";
  }
  return message += advice;
}

// Its start, an ellipsis and its length.
Text ShortenedQuote(const Text& quote) {
  if (quote.size() <= kLongestQuote) return quote;
  return quote.substr(0, kLongestQuote / 2) + u"…(" + CountText(quote.size()) + u" 文字)";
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

// The code point at text[i], a pair of surrogates read as one (i moves to
// its second half), a lone one as U+FFFD.
std::uint32_t CodePointAt(std::u16string_view text, std::size_t& i) {
  const std::uint32_t c = text[i];
  if (c < 0xD800 || c > 0xDFFF) return c;
  if (c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
    return 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
  }
  return 0xFFFD;
}

std::size_t Utf8Size(std::uint32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

}  // namespace

// Measured first, so that the string grows (and is zeroed) once, by the
// size it needs.
void AppendUtf8(std::string& out, std::u16string_view text) {
  std::size_t size = 0;
  for (std::size_t i = 0; i < text.size(); ++i) size += Utf8Size(CodePointAt(text, i));
  const std::size_t start = out.size();
  out.resize(start + size);
  char* at = out.data() + start;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint32_t c = CodePointAt(text, i);
    const std::size_t bytes = Utf8Size(c);
    if (bytes == 1) {
      *at++ = static_cast<char>(c);
      continue;
    }
    constexpr std::uint32_t kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    int bits = 6 * static_cast<int>(bytes - 1);
    *at++ = static_cast<char>(kLead[bytes] | (c >> bits));
    for (bits -= 6; bits >= 0; bits -= 6) *at++ = static_cast<char>(0x80 | ((c >> bits) & 0x3F));
  }
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  AppendUtf8(out, text);
  return out;
}

}  // namespace zelkit
