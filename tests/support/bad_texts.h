// Texts that break an analysis, or once did, each with the end a run must
// come to: the bad-input tests run them through every door, and
// zelkit_bad_texts writes them out as files, to measure every output on
// them as whole processes. Every text is made here, in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

#include "zelkit/zelkit.h"

namespace zelkit::testing {

Text Ascii(std::string_view s);
Text Number(std::size_t n);
// As claims are written: １２ rather than 12.
Text Fullwidth(std::size_t n);
Text Repeat(std::u16string_view piece, std::size_t times);

// 【請求項k】body(k) on a line of its own, for k = 1 … count.
template <typename Body>
Text Claims(std::size_t count, Body body) {
  Text text;
  for (std::size_t k = 1; k <= count; ++k) text += u"【請求項" + Fullwidth(k) + u"】" + body(k) + u"\r\n";
  return text;
}

Text NamesClaim(std::size_t parent);
// Claim k names claim k − 1: a tree as deep as the claims are many.
Text Chain(std::size_t count);

// The same pseudo-random sequence on every run (a 64-bit LCG, high bits).
class Noise {
 public:
  std::uint32_t Next() {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    return static_cast<std::uint32_t>(state_ >> 32);
  }

 private:
  std::uint64_t state_ = 0x5EED;
};

// The text with every "␀" replaced by NUL, which a literal cannot hold.
Text WithNuls(std::u16string_view text);

enum class Ending { kTree, kConvertError, kTooLarge };

struct BadText {
  const char* name;
  Text (*make)();
  Ending ending;
  // A tree: how many rows, the first and the last. An error: its message,
  // where the message is the user's only clue (empty: not compared).
  std::size_t rows = 0;
  Text first_row;
  Text last_row;
  Text message;
  // The message as the front ends show it, where it differs (a long quote
  // shortened).
  Text shown_message = {};
};

const std::vector<BadText>& BadTexts();

// A failing test's row, named.
void PrintTo(const BadText& row, std::ostream* os);

}  // namespace zelkit::testing
