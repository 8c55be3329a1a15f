// Reading the tool's inputs whole: a file from the file system, or a stream
// (standard input, or a string stream in the tests), through one read loop.
//
//   std::string bytes = ReadFile("claims.txt");  // throws ReadError
#pragma once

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
std::string ReadStream(std::istream& in);

// The whole file. A regular file is read at its size, into one allocation.
std::string ReadFile(const std::string& path);

}  // namespace zelkit::cli
