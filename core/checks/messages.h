// The pieces the checks' Japanese messages are made of.
//
//   ClaimList({1, 2, 3, 5}) == u"請求項１～３、５"
//   Quote(text, phrase_begin, phrase_end) == u"「請求項１又は２」"
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "text/text.h"
#include "zelkit/report.h"

namespace zelkit {

// A finding of the checks without a chain.
Finding MakeFinding(const char* code, int claim, Severity severity, Text message, std::size_t begin,
                    std::size_t end);

// Ascending numbers, runs of three or more as ranges; "" for none.
Text ClaimList(std::vector<int> numbers);

// The same for ranges [first, last], which may overlap or touch.
Text ClaimRanges(std::vector<std::pair<int, int>> ranges);

// text[begin, end) in 「」, line breaks left out.
Text Quote(TextView text, std::size_t begin, std::size_t end);

// A message written piece by piece into one text, with no text of its own
// for each piece: the findings of a long claims section are thousands.
//
//   Text message = MessageText().Claim(5).Add(u"は").Quote(text, b, e).Take();
class MessageText {
 public:
  MessageText() { text_.reserve(256); }
  MessageText& Add(TextView piece) {
    text_ += piece;
    return *this;
  }
  // A literal's length is known where it is written, not counted at each
  // finding: a section may have tens of thousands.
  template <std::size_t N>
  MessageText& Add(const char16_t (&literal)[N]) {
    return Add(TextView(literal, N - 1));
  }
  MessageText& Claim(int number);  // 請求項５
  MessageText& Quote(TextView text, std::size_t begin, std::size_t end);
  // Claim numbers joined by " → ", with "…" in front of the last one when
  // the chain was cut.
  MessageText& Chain(const std::vector<int>& chain, bool cut);
  // The message keeps no spare room: a long section's findings are all
  // held to the end of the run.
  Text Take() {
    text_.shrink_to_fit();
    return std::move(text_);
  }

 private:
  Text text_;
};

}  // namespace zelkit
