#include "input/decode_input.h"
#include "zelkit/zelkit.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <iconv.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

namespace zelkit {
namespace {

// iconv's name for each encoding. CP932 rather than SHIFT_JIS: glibc's
// SHIFT_JIS reads 0x5C as the yen sign and 0x7E as an overline, and lacks the
// Windows extensions (circled numbers, NEC and IBM kanji) that Japanese files
// saved on Windows contain.
const char* IconvName(InputEncoding encoding) {
  switch (encoding) {
    case InputEncoding::kUtf8: return "UTF-8";
    case InputEncoding::kUtf16Le: return "UTF-16LE";
    case InputEncoding::kUtf16Be: return "UTF-16BE";
    case InputEncoding::kCp932: return "CP932";
    case InputEncoding::kDetect: break;
  }
  return nullptr;
}

std::string_view ByteOrderMark(InputEncoding encoding) {
  switch (encoding) {
    case InputEncoding::kUtf8: return "\xEF\xBB\xBF";
    case InputEncoding::kUtf16Le: return "\xFF\xFE";
    case InputEncoding::kUtf16Be: return "\xFE\xFF";
    case InputEncoding::kCp932:
    case InputEncoding::kDetect: break;
  }
  return {};
}

// Where a conversion stopped, counted from the first byte it was given.
struct ConversionFault {
  std::size_t byte_offset;
  bool cut_short;  // the input ends inside a character
};

struct Conversion {
  Text text;
  std::optional<ConversionFault> fault;
};

#ifdef __EMSCRIPTEN__
// On the page the browser decodes (WebAssembly's C library has no CP932):
// its TextDecoder, whose Shift_JIS is Windows' CP932. Writes the units to
// out (room for size units: no encoding here gives more units than bytes)
// and returns their count; at a byte that is not valid, returns -1 and
// writes where the character it is in begins to fault[0], and 1 to fault[1]
// when the input ends inside that character. Where is found by decoding
// ever longer beginnings as a stream, which stops at the first such byte.
// clang-format off
EM_JS(int, DecodeInBrowser, (const char* label, const char* bytes, int size, char16_t* out, int* fault), {
  const name = UTF8ToString(label);
  const input = HEAPU8.subarray(bytes, bytes + size);
  const decodes = (end, stream) => {
    try {
      new TextDecoder(name, { fatal: true, ignoreBOM: true }).decode(input.subarray(0, end), { stream });
      return true;
    } catch (error) {
      return false;
    }
  };
  let text;
  try {
    text = new TextDecoder(name, { fatal: true, ignoreBOM: true }).decode(input);
  } catch (error) {
    // The shortest beginning that fails as a stream ends with the bad byte;
    // none fails: the input ends inside a character.
    let low = 0;
    let high = size + 1;
    while (low + 1 < high) {
      const middle = (low + high) >> 1;
      if (decodes(middle, true)) low = middle; else high = middle;
    }
    const end = Math.min(low + 1, size);
    let begin = end - 1;
    while (begin > 0 && end - begin < 4 && !decodes(begin, false)) --begin;
    HEAP32[fault >> 2] = begin;
    HEAP32[(fault >> 2) + 1] = high > size ? 1 : 0;
    return -1;
  }
  for (let i = 0; i < text.length; ++i) HEAPU16[(out >> 1) + i] = text.charCodeAt(i);
  return text.length;
});
// clang-format on

const char* BrowserName(InputEncoding encoding) {
  return encoding == InputEncoding::kCp932 ? "shift_jis" : IconvName(encoding);
}

Conversion Convert(std::string_view bytes, InputEncoding encoding) {
  Conversion result;
  result.text.resize(bytes.size());
  int fault[2] = {0, 0};
  const int units = DecodeInBrowser(BrowserName(encoding), bytes.data(), static_cast<int>(bytes.size()),
                                    result.text.data(), fault);
  if (units < 0) {
    result.text.clear();
    result.fault = ConversionFault{static_cast<std::size_t>(fault[0]), fault[1] != 0};
  } else {
    result.text.resize(static_cast<std::size_t>(units));
  }
  return result;
}
#else
struct IconvCloser {
  void operator()(void* descriptor) const { iconv_close(descriptor); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

IconvHandle OpenDecoder(InputEncoding encoding) {
  // Little-endian output, whatever the host: AppendUtf16Le reads it so.
  iconv_t descriptor = iconv_open("UTF-16LE", IconvName(encoding));
  if (descriptor == reinterpret_cast<iconv_t>(std::intptr_t{-1})) {
    throw std::system_error(errno, std::generic_category(),
                            std::string("cannot decode ") + IconvName(encoding));
  }
  return IconvHandle(descriptor);
}

void AppendUtf16Le(const char* begin, const char* end, Text& text) {
  for (const char* p = begin; p + 1 < end; p += 2) {
    const auto low = static_cast<unsigned char>(p[0]);
    const auto high = static_cast<unsigned char>(p[1]);
    text.push_back(static_cast<char16_t>(low | high << 8));
  }
}

// Converts every byte or stops at the first one that is not valid; the text
// then holds what came before it.
Conversion Convert(std::string_view bytes, InputEncoding encoding) {
  const IconvHandle decoder = OpenDecoder(encoding);
  Conversion result;
  result.text.reserve(bytes.size());
  std::string buffer(std::size_t{64} * 1024, '\0');
  // iconv's interface is not const-correct; it only reads the input.
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  while (in_left > 0) {
    char* out = buffer.data();
    std::size_t out_left = buffer.size();
    const std::size_t converted = iconv(decoder.get(), &in, &in_left, &out, &out_left);
    const int error = errno;
    AppendUtf16Le(buffer.data(), out, result.text);
    if (converted != static_cast<std::size_t>(-1) || error == E2BIG) continue;
    result.fault = ConversionFault{static_cast<std::size_t>(in - bytes.data()), error == EINVAL};
    break;
  }
  return result;
}
#endif

// Writes at out the UTF-16 code units of well-formed UTF-8 (no overlong
// forms, no surrogates, nothing above U+10FFFF), and moves out past them;
// false at the first byte that is not well-formed.
bool WriteUtf16(std::string_view bytes, char16_t*& out) {
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = in + bytes.size();
  const auto continuation = [&](std::size_t k) { return (in[k] & 0xC0u) == 0x80u; };
  while (in < end) {
    const unsigned lead = *in;
    if (lead < 0x80) {
      *out++ = static_cast<char16_t>(lead);
      ++in;
    } else if (lead >= 0xC2 && lead <= 0xDF && end - in >= 2 && continuation(1)) {
      *out++ = static_cast<char16_t>((lead & 0x1Fu) << 6 | (in[1] & 0x3Fu));
      in += 2;
    } else if (lead >= 0xE0 && lead <= 0xEF && end - in >= 3 && continuation(1) && continuation(2)) {
      const unsigned c = (lead & 0x0Fu) << 12 | (in[1] & 0x3Fu) << 6 | (in[2] & 0x3Fu);
      if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) return false;
      *out++ = static_cast<char16_t>(c);
      in += 3;
    } else if (lead >= 0xF0 && lead <= 0xF4 && end - in >= 4 && continuation(1) && continuation(2) &&
               continuation(3)) {
      const std::uint32_t c =
          (lead & 0x07u) << 18 | (in[1] & 0x3Fu) << 12 | (in[2] & 0x3Fu) << 6 | (in[3] & 0x3Fu);
      if (c < 0x10000 || c > 0x10FFFF) return false;
      *out++ = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      *out++ = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      in += 4;
    } else {
      return false;
    }
  }
  return true;
}

// The UTF-16 units of bytes, were they well-formed UTF-8: every byte that
// does not continue a character begins one unit, or two from a four-byte
// lead (its top bits 1111).
std::size_t CountUtf16Units(std::string_view bytes) {
  std::size_t units = 0;
  for (const char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    units += static_cast<std::size_t>((b & 0xC0u) != 0x80u) + static_cast<std::size_t>(b >= 0xF0u);
  }
  return units;
}

// Well-formed UTF-8 straight to UTF-16, without iconv. False, with text
// unspecified, at the first byte that is not well-formed; iconv then reads
// the input again to give its verdict and the exact offset. The text is
// written once at its size (Japanese text has a third as many units as
// bytes), counted first. Every unit the conversion writes comes from a byte
// counted, so it never writes past the count, even where the bytes turn out
// not to be well-formed.
bool DecodeWellFormedUtf8(std::string_view bytes, Text& text) {
  const std::size_t units = CountUtf16Units(bytes);
  text.resize(units);
  char16_t* out = text.data();
  const bool well_formed = WriteUtf16(bytes, out);
  return well_formed && out == text.data() + units;
}

// iconv, except for well-formed UTF-8, which the fast path reads alone.
Conversion Decode(std::string_view bytes, InputEncoding encoding) {
  if (encoding == InputEncoding::kUtf8) {
    Conversion fast;
    if (DecodeWellFormedUtf8(bytes, fast.text)) return fast;
  }
  return Convert(bytes, encoding);
}

// "先頭から 3 バイトの位置（FF 41 42 43）": the offset and the bytes from
// there on.
std::string DescribeFault(std::string_view bytes, const ConversionFault& fault) {
  std::string description = "先頭から " + std::to_string(fault.byte_offset) + " バイトの位置（";
  const std::string_view shown = bytes.substr(fault.byte_offset, 4);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(shown[i]));
    description += (i == 0 ? "" : " ") + std::string(hex);
  }
  if (fault.cut_short) description += "、入力の終わりで途切れています";
  return description + "）";
}

DecodedInput DecodeAs(std::string_view bytes, InputEncoding encoding) {
  const std::string_view mark = ByteOrderMark(encoding);
  const std::size_t skipped = bytes.starts_with(mark) ? mark.size() : 0;
  Conversion conversion = Decode(bytes.substr(skipped), encoding);
  if (conversion.fault) {
    ConversionFault fault = *conversion.fault;
    fault.byte_offset += skipped;
    throw DecodeError(std::string(EncodingName(encoding)) + " として読めないバイトがあります：" +
                          DescribeFault(bytes, fault),
                      fault.byte_offset);
  }
  return {std::move(conversion.text), encoding};
}

DecodedInput DetectAndDecode(std::string_view bytes) {
  for (const InputEncoding marked :
       {InputEncoding::kUtf8, InputEncoding::kUtf16Le, InputEncoding::kUtf16Be}) {
    if (bytes.starts_with(ByteOrderMark(marked))) return DecodeAs(bytes, marked);
  }
  Conversion utf8 = Decode(bytes, InputEncoding::kUtf8);
  if (!utf8.fault) return {std::move(utf8.text), InputEncoding::kUtf8};
  Conversion cp932 = Convert(bytes, InputEncoding::kCp932);
  if (!cp932.fault) return {std::move(cp932.text), InputEncoding::kCp932};
  throw DecodeError("UTF-8 としても CP932 としても読めないバイトがあります：UTF-8 では" +
                        DescribeFault(bytes, *utf8.fault) + "、CP932 では" +
                        DescribeFault(bytes, *cp932.fault),
                    cp932.fault->byte_offset);
}

}  // namespace

std::string_view EncodingName(InputEncoding encoding) {
  return encoding == InputEncoding::kDetect ? "detect" : IconvName(encoding);
}

DecodedInput DecodeInput(std::string_view bytes, InputEncoding encoding) {
  return encoding == InputEncoding::kDetect ? DetectAndDecode(bytes) : DecodeAs(bytes, encoding);
}

}  // namespace zelkit
