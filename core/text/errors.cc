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

std::string ToUtf8(std::u16string_view text) {
  // At most three bytes for each unit: a pair of surrogates takes four.
  std::string out(text.size() * 3, '\0');
  char* at = out.data();
  const auto put = [&at](std::uint32_t c, int bits, std::uint32_t lead) {
    *at++ = static_cast<char>(lead | (c >> bits));
    for (bits -= 6; bits >= 0; bits -= 6) *at++ = static_cast<char>(0x80 | ((c >> bits) & 0x3F));
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t c = text[i];
    if (c < 0x80) {
      *at++ = static_cast<char>(c);
      continue;
    }
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x800) {
      put(c, 6, 0xC0);
    } else if (c < 0x10000) {
      put(c, 12, 0xE0);
    } else {
      put(c, 18, 0xF0);
    }
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
  return out;
}

}  // namespace zelkit
