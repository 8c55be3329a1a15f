// zelkit-tree: reads a claims text as UTF-8 on standard input and writes its
// claim tree as UTF-8 to standard output.
#include <iconv.h>

#include <cerrno>
#include <iostream>
#include <iterator>
#include <string>

#include "zelkit/zelkit.h"

namespace {

zelkit::Text DecodeUtf8(const std::string& bytes) {
  iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  std::string in = bytes;
  std::string out(in.size() * 2 + 2, '\0');
  char* in_ptr = in.data();
  std::size_t in_left = in.size();
  char* out_ptr = out.data();
  std::size_t out_left = out.size();
  const std::size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1)) {
    throw std::runtime_error("invalid UTF-8 at byte " +
                             std::to_string(in_ptr - in.data()));
  }
  zelkit::Text text;
  for (const char* p = out.data(); p < out_ptr; p += 2) {
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(p[0]) |
                                         static_cast<unsigned char>(p[1]) << 8));
  }
  return text;
}

}  // namespace

int main() {
  try {
    const std::string input{std::istreambuf_iterator<char>(std::cin), {}};
    std::cout << zelkit::ToUtf8(zelkit::RunAnalysis(DecodeUtf8(input)));
    return 0;
  } catch (const zelkit::AnalysisError& error) {
    std::cerr << "zelkit-tree: " << error.what() << '\n';
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "zelkit-tree: " << error.what() << '\n';
    return 2;
  }
}
