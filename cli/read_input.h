// Reading the tool's inputs whole: a file from the file system, or a stream
// (standard input, or a string stream in the tests), through one read loop
// that stops at max_bytes, so that endless input (/dev/zero, `yes`) ends
// there. The memory held never exceeds max_bytes + 1 bytes.
//
//   std::string bytes = ReadFile("claims.txt", kDefaultMaxInputBytes);
//   // throws ReadError, or InputTooLargeError beyond max_bytes
#pragma once

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>

namespace zelkit::cli {

// A file that cannot be opened or read; what() is the system's reason
// ("No such file or directory").
class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Everything up to the end of in.
std::string ReadStream(std::istream& in, std::uint64_t max_bytes);

// The whole file. A regular file is read at its size, into one allocation;
// one larger than max_bytes is refused before it is read.
std::string ReadFile(const std::string& path, std::uint64_t max_bytes);

}  // namespace zelkit::cli
