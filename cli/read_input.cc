#include "read_input.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <istream>
#include <memory>
#include <system_error>

namespace zelkit::cli {
namespace {

constexpr std::size_t kFirstChunk = std::size_t{64} * 1024;

// The one read loop. read_some(buffer, count) fills up to count bytes and
// returns how many, 0 at the end; it throws ReadError on a failure. The bytes
// go straight into the result, which grows by doubling where the size was
// not known: one byte more than expected is asked for, so that a file read at
// its size meets its end without growing.
template <typename ReadSome>
std::string ReadAll(ReadSome read_some, std::size_t expected_size) {
  std::string bytes(expected_size > 0 ? expected_size + 1 : kFirstChunk, '\0');
  std::size_t size = 0;
  for (;;) {
    if (size == bytes.size()) bytes.resize(2 * bytes.size());
    const std::size_t count = read_some(bytes.data() + size, bytes.size() - size);
    if (count == 0) break;
    size += count;
  }
  bytes.resize(size);
  return bytes;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The size of a regular file; 0 for anything else (a pipe, a device), whose
// size is only known at its end.
std::size_t RegularFileSize(std::FILE* file) {
  struct stat status {};
  if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) {
    return 0;
  }
  return static_cast<std::size_t>(status.st_size);
}

}  // namespace

std::string ReadStream(std::istream& in) {
  return ReadAll(
      [&in](char* buffer, std::size_t count) {
        in.read(buffer, static_cast<std::streamsize>(count));
        if (in.bad()) throw ReadError("read error");
        return static_cast<std::size_t>(in.gcount());
      },
      0);
}

std::string ReadFile(const std::string& path) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) throw ReadError(std::generic_category().message(errno));
  return ReadAll(
      [&file](char* buffer, std::size_t count) {
        const std::size_t read = std::fread(buffer, 1, count, file.get());
        // A directory opens but cannot be read: EISDIR lands here.
        if (read == 0 && std::ferror(file.get())) {
          throw ReadError(std::generic_category().message(errno));
        }
        return read;
      },
      RegularFileSize(file.get()));
}

}  // namespace zelkit::cli
