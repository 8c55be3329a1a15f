// Input decoding for the command-line tool: the bytes of a claims file to the
// analysis's UTF-16 text.
//
//   DecodedInput input = DecodeInput(bytes, InputEncoding::kDetect);
//   zelkit::RunAnalysis(input.text);
//
// kDetect reads a byte order mark first (UTF-8, UTF-16LE, UTF-16BE); without
// one the bytes are UTF-8 when they are valid UTF-8, otherwise CP932 (the
// Windows form of Shift_JIS). A named encoding skips detection; a byte order
// mark of that encoding is still dropped. Bytes that are not valid in the
// chosen encoding throw DecodeError: nothing is ever replaced or skipped.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "zelkit/zelkit.h"

namespace zelkit {

enum class InputEncoding { kDetect, kUtf8, kUtf16Le, kUtf16Be, kCp932 };

// "UTF-8", "UTF-16LE", "UTF-16BE", "CP932"; "detect" for kDetect.
std::string_view EncodingName(InputEncoding encoding);

struct DecodedInput {
  Text text;
  InputEncoding encoding;  // the one actually used, never kDetect
};

// The input is not valid in the encoding it was read with. byte_offset counts
// from the first byte of the input, byte order mark included.
class DecodeError : public std::runtime_error {
 public:
  DecodeError(const std::string& message, std::size_t byte_offset)
      : std::runtime_error(message), byte_offset_(byte_offset) {}
  std::size_t byte_offset() const noexcept { return byte_offset_; }

 private:
  std::size_t byte_offset_;
};

DecodedInput DecodeInput(std::string_view bytes, InputEncoding encoding);

}  // namespace zelkit
