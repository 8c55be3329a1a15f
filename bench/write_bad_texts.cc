// Writes each text of the bad-input table to DIR/NAME.txt in UTF-8, so that
// every output of zelkit-tree can be run on it as a whole process, with its
// time and peak memory measured (bench/outputs_on_bad_texts.sh):
//
//   zelkit_bad_texts DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/bad_texts.h"
#include "zelkit/zelkit.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: zelkit_bad_texts DIR\n", stderr);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  for (const zelkit::testing::BadText& row : zelkit::testing::BadTexts()) {
    const std::string bytes = zelkit::ToUtf8(row.make());
    std::ofstream out(dir / (std::string(row.name) + ".txt"), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "zelkit_bad_texts: cannot write %s\n", row.name);
      return 1;
    }
  }
  return 0;
}
