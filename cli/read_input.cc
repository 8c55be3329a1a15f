#include "read_input.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <istream>
#include <memory>
#include <string_view>
#include <system_error>

#include "zelkit/zelkit.h"

namespace zelkit::cli {
namespace {

constexpr std::size_t kFirstChunk = std::size_t{64} * 1024;

// What the user can do when the input is over the limit.
constexpr std::u16string_view kTooLargeAdvice =
    u"請求の範囲だけを入力するか、--max-input-bytes で上限を上げてください";

// The one read loop. read_some(buffer, count) fills up to count bytes and
// returns how many, 0 at the end; it throws ReadError on a failure. The bytes
// go straight into the result, which grows by doubling where the size was
// not known, never beyond max_bytes + 1: one byte more than expected is asked
// for, so that a file read at its size meets its end without growing, and
// one byte more than the limit tells that the input goes on.
template <typename ReadSome>
std::string ReadAll(ReadSome read_some, std::size_t expected_size, std::uint64_t max_bytes) {
  const std::uint64_t most = max_bytes == UINT64_MAX ? max_bytes : max_bytes + 1;
  const auto capped = [most](std::uint64_t size) {
    return static_cast<std::size_t>(std::min<std::uint64_t>(size, most));
  };
  std::string bytes(capped(expected_size > 0 ? expected_size + 1 : kFirstChunk), '\0');
  std::size_t size = 0;
  for (;;) {
    if (size == bytes.size()) {
      if (size > max_bytes) throw InputTooLargeError(0, max_bytes, kTooLargeAdvice);
      bytes.resize(capped(2 * std::uint64_t{bytes.size()}));
    }
    const std::size_t count = read_some(bytes.data() + size, bytes.size() - size);
    if (count == 0) break;
    size += count;
  }
  if (size > max_bytes) throw InputTooLargeError(0, max_bytes, kTooLargeAdvice);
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

std::string ReadStream(std::istream& in, std::uint64_t max_bytes) {
  return ReadAll(
      [&in](char* buffer, std::size_t count) {
        in.read(buffer, static_cast<std::streamsize>(count));
        if (in.bad()) throw ReadError("read error");
        return static_cast<std::size_t>(in.gcount());
      },
      0, max_bytes);
}

std::string ReadFile(const std::string& path, std::uint64_t max_bytes) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) throw ReadError(std::generic_category().message(errno));
  const std::size_t size = RegularFileSize(file.get());
  if (size > max_bytes) throw InputTooLargeError(size, max_bytes, kTooLargeAdvice);
  return ReadAll(
      [&file](char* buffer, std::size_t count) {
        const std::size_t read = std::fread(buffer, 1, count, file.get());
        // A directory opens but cannot be read: EISDIR lands here.
        if (read == 0 && std::ferror(file.get())) {
          throw ReadError(std::generic_category().message(errno));
        }
        return read;
      },
      size, max_bytes);
}

}  // namespace zelkit::cli
