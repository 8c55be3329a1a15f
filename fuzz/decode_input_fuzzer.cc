// DecodeInput on any bytes, with detection and with each named encoding: it
// returns well-formed UTF-16 or throws DecodeError, nothing else. Text read as
// UTF-8 or UTF-16 gives back the input when written out again, and detection
// agrees with the encoding it names.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "input/decode_input.h"
#include "support/test_texts.h"
#include "zelkit/zelkit.h"

namespace zelkit::fuzz {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "decode fuzzer: %s\n", what.c_str());
  std::abort();
}

void Expect(bool holds, const std::string& what) {
  if (!holds) Fail(what);
}

constexpr InputEncoding kEncodings[] = {InputEncoding::kDetect, InputEncoding::kUtf8,
                                        InputEncoding::kUtf16Le, InputEncoding::kUtf16Be,
                                        InputEncoding::kCp932};

std::optional<DecodedInput> Decode(std::string_view bytes, InputEncoding encoding) {
  const std::string name(EncodingName(encoding));
  try {
    DecodedInput decoded = DecodeInput(bytes, encoding);
    Expect(decoded.encoding != InputEncoding::kDetect, name + ": the result names no encoding");
    Expect(encoding == InputEncoding::kDetect || decoded.encoding == encoding,
           name + ": the result names another encoding");
    return decoded;
  } catch (const DecodeError& error) {
    Expect(error.byte_offset() <= bytes.size(), name + ": DecodeError beyond the input");
    return std::nullopt;
  } catch (const std::exception& error) {
    Fail(name + ": unexpected exception: " + error.what());
  } catch (...) {
    Fail(name + ": something that is no std::exception was thrown");
  }
}

bool IsWellFormed(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      ++i;
    }
  }
  return true;
}

using testing::Utf16Bytes;

std::string_view WithoutMark(std::string_view bytes, std::string_view mark) {
  return bytes.starts_with(mark) ? bytes.substr(mark.size()) : bytes;
}

// What the text must give back when written out in the encoding it was read
// with. CP932 gives nothing back in general (several byte pairs stand for the
// same character), but ASCII bytes read as themselves.
void CheckRoundTrip(std::string_view bytes, const DecodedInput& decoded) {
  const std::string name(EncodingName(decoded.encoding));
  Expect(IsWellFormed(decoded.text), name + ": a lone surrogate in the result");
  switch (decoded.encoding) {
    case InputEncoding::kUtf8:
      Expect(ToUtf8(decoded.text) == WithoutMark(bytes, "\xEF\xBB\xBF"), name + ": no round trip");
      break;
    case InputEncoding::kUtf16Le:
      Expect(Utf16Bytes(decoded.text, false) == WithoutMark(bytes, "\xFF\xFE"), name + ": no round trip");
      break;
    case InputEncoding::kUtf16Be:
      Expect(Utf16Bytes(decoded.text, true) == WithoutMark(bytes, "\xFE\xFF"), name + ": no round trip");
      break;
    case InputEncoding::kCp932: {
      Expect(decoded.text.size() <= bytes.size(), name + ": more characters than bytes");
      bool ascii = true;
      for (const char byte : bytes) ascii = ascii && static_cast<unsigned char>(byte) < 0x80;
      Expect(!ascii || decoded.text == std::u16string(bytes.begin(), bytes.end()),
             name + ": ASCII bytes not read as themselves");
      break;
    }
    case InputEncoding::kDetect:
      break;
  }
}

}  // namespace
}  // namespace zelkit::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelkit;
  using namespace zelkit::fuzz;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  std::optional<DecodedInput> results[std::size(kEncodings)];
  for (std::size_t i = 0; i < std::size(kEncodings); ++i) {
    results[i] = Decode(bytes, kEncodings[i]);
    if (results[i]) CheckRoundTrip(bytes, *results[i]);
  }

  // Detection: a byte order mark decides; without one UTF-8 comes first, then
  // CP932; and the text is the one the named encoding gives.
  const std::optional<DecodedInput>& detected = results[0];
  const auto named = [&](InputEncoding encoding) -> const std::optional<DecodedInput>& {
    for (std::size_t i = 1; i < std::size(kEncodings); ++i) {
      if (kEncodings[i] == encoding) return results[i];
    }
    Fail("no such encoding");
  };
  std::optional<InputEncoding> marked;
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    marked = InputEncoding::kUtf8;
  } else if (bytes.starts_with("\xFF\xFE")) {
    marked = InputEncoding::kUtf16Le;
  } else if (bytes.starts_with("\xFE\xFF")) {
    marked = InputEncoding::kUtf16Be;
  }
  std::optional<InputEncoding> expected;
  if (marked) {
    if (named(*marked)) expected = marked;
  } else if (named(InputEncoding::kUtf8)) {
    expected = InputEncoding::kUtf8;
  } else if (named(InputEncoding::kCp932)) {
    expected = InputEncoding::kCp932;
  }
  Expect(detected.has_value() == expected.has_value(), "detection succeeds or fails unlike the named encodings");
  if (detected) {
    Expect(detected->encoding == *expected, "detection chose another encoding");
    Expect(detected->text == named(*expected)->text, "detection read another text");
  }
  return 0;
}
