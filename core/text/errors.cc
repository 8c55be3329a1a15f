// The errors every stage throws, and the text they carry out: the ground
// floor of the public surface (zelkit/text.h).
#include <algorithm>
#include <cstdint>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/processor.h"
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

// Bytes of a unit that is no surrogate: 1, 2 or 3.
std::size_t BmpSize(std::uint32_t c) { return std::size_t{1} + (c >= 0x80 ? 1U : 0U) + (c >= 0x800 ? 1U : 0U); }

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

// The UTF-8 size of text with every surrogate counted as three bytes, and
// whether it holds one. Eight units at a time where SSE2 is (every x86-64):
// reports of thousands of findings are measured here.
struct BmpMeasure {
  std::size_t size = 0;
  bool surrogates = false;
};

BmpMeasure MeasureBmp(std::u16string_view text) {
  BmpMeasure measure{text.size(), false};
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i last_one_byte = _mm_set1_epi16(0x7F);
  const __m128i last_two_bytes = _mm_set1_epi16(0x7FF);
  const __m128i surrogate_bits = _mm_set1_epi16(static_cast<short>(0xF800));
  const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
  __m128i surrogates = zero;
  // Each lane adds -1 for a unit below 0x80 and -1 for one below 0x800, at
  // most 2 a block: summed up before 16 bits could run out.
  constexpr std::size_t kBlocksPerSum = 16'000;
  while (i + 8 <= text.size()) {
    const std::size_t blocks = std::min((text.size() - i) / 8, kBlocksPerSum);
    __m128i below = zero;
    for (std::size_t b = 0; b < blocks; ++b, i += 8) {
      const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
      // A unit at most the bound saturates to zero when the bound is taken from it.
      below = _mm_add_epi16(below, _mm_cmpeq_epi16(_mm_subs_epu16(units, last_one_byte), zero));
      below = _mm_add_epi16(below, _mm_cmpeq_epi16(_mm_subs_epu16(units, last_two_bytes), zero));
      surrogates = _mm_or_si128(surrogates, _mm_cmpeq_epi16(_mm_and_si128(units, surrogate_bits), surrogate));
    }
    alignas(16) std::int32_t sums[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(sums), _mm_madd_epi16(below, _mm_set1_epi16(1)));
    const std::int64_t below_count = -(std::int64_t{sums[0]} + sums[1] + sums[2] + sums[3]);
    measure.size += 16 * blocks - static_cast<std::size_t>(below_count);
  }
  measure.surrogates = _mm_movemask_epi8(surrogates) != 0;
#endif
  for (; i < text.size(); ++i) {
    measure.size += BmpSize(text[i]) - 1;
    measure.surrogates = measure.surrogates || IsSurrogate(text[i]);
  }
  return measure;
}

#ifdef ZELKIT_SSSE3_BLOCKS
struct Written {
  std::size_t from;  // the next unit to write
  char* to;          // where its bytes go
};

// Eight units at a time while they are all ASCII or all three-byte
// characters (no surrogate): the lead bytes, first and second continuation
// bytes are worked out in 16-bit lanes and shuffled into place. Stops at the
// first block of eight that is neither, for the unit-by-unit loop to go on
// from; to has room for every byte, each block writing exactly its own.
__attribute__((target("ssse3"))) Written WriteUtf8Blocks(std::u16string_view text, std::size_t from, char* to) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low_six = _mm_set1_epi16(0x3F);
  const __m128i continuation = _mm_set1_epi16(0x80);
  const __m128i top_bits = _mm_set1_epi16(static_cast<short>(0xF800));
  const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
  // Output byte k is byte k % 3 of character k / 3: leads are bytes 0-7 and
  // first continuations 8-15 of one register, second continuations 0-7 of
  // the other.
  const __m128i first_leads = _mm_setr_epi8(0, 8, -1, 1, 9, -1, 2, 10, -1, 3, 11, -1, 4, 12, -1, 5);
  const __m128i first_seconds = _mm_setr_epi8(-1, -1, 0, -1, -1, 1, -1, -1, 2, -1, -1, 3, -1, -1, 4, -1);
  const __m128i last_leads = _mm_setr_epi8(13, -1, 6, 14, -1, 7, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1);
  const __m128i last_seconds = _mm_setr_epi8(-1, 5, -1, -1, 6, -1, -1, 7, -1, -1, -1, -1, -1, -1, -1, -1);
  while (text.size() - from >= 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(0x7F)), zero)) == 0xFFFF) {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm_packus_epi16(units, units));
      from += 8;
      to += 8;
      continue;
    }
    // Below U+0800 the top five bits are 0; a surrogate's are 11011.
    const __m128i top = _mm_and_si128(units, top_bits);
    if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(top, zero), _mm_cmpeq_epi16(top, surrogate))) != 0) break;
    const __m128i leads = _mm_or_si128(_mm_srli_epi16(units, 12), _mm_set1_epi16(0xE0));
    const __m128i firsts = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(units, 6), low_six), continuation);
    const __m128i seconds = _mm_or_si128(_mm_and_si128(units, low_six), continuation);
    const __m128i leads_and_firsts = _mm_packus_epi16(leads, firsts);
    const __m128i second_bytes = _mm_packus_epi16(seconds, seconds);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                     _mm_or_si128(_mm_shuffle_epi8(leads_and_firsts, first_leads),
                                  _mm_shuffle_epi8(second_bytes, first_seconds)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to + 16),
                     _mm_or_si128(_mm_shuffle_epi8(leads_and_firsts, last_leads),
                                  _mm_shuffle_epi8(second_bytes, last_seconds)));
    from += 8;
    to += 24;
  }
  return {from, to};
}
#endif

}  // namespace

// Measured first, so that the string grows (and is zeroed) once, by the
// size it needs. Every surrogate is counted as three bytes, right for a
// lone one (U+FFFD) and two too many for each pair: reports of thousands of
// findings pass through here, nearly all of them without surrogates.
void AppendUtf8(std::string& out, std::u16string_view text) {
  auto [size, surrogates] = MeasureBmp(text);
  if (surrogates) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (IsSurrogate(text[i]) && SurrogateAt(text, i) != 0xFFFD) size -= 2;
    }
  }
  const std::size_t start = out.size();
  out.resize(start + size);
  char* at = out.data() + start;
  std::size_t i = 0;
#ifdef ZELKIT_SSSE3_BLOCKS
  const bool blocks = HasSsse3();
#endif
  while (i < text.size()) {
#ifdef ZELKIT_SSSE3_BLOCKS
    if (blocks) {
      const Written written = WriteUtf8Blocks(text, i, at);
      i = written.from;
      at = written.to;
    }
#endif
    // Unit by unit: the block of eight the blocks stopped at, or the rest.
    for (const std::size_t stop = std::min(text.size(), i + 8); i < stop; ++i) {
      const std::uint32_t c = text[i];
      if (c < 0x80) {
        *at++ = static_cast<char>(c);
      } else if (c >= 0x800 && !IsSurrogate(c)) {
        // Most of a Japanese text: three bytes.
        at[0] = static_cast<char>(0xE0 | (c >> 12));
        at[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        at[2] = static_cast<char>(0x80 | (c & 0x3F));
        at += 3;
      } else {
        // A copy of i is what the pair's reader moves on: i itself then
        // stays in a register.
        std::size_t last = i;
        at = PutUtf8(at, IsSurrogate(c) ? SurrogateAt(text, last) : c);
        i = last;
      }
    }
  }
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  AppendUtf8(out, text);
  return out;
}

}  // namespace zelkit
