#include "support/text_operations.h"

namespace zelkit {

Text LastChar(TextView s) { return SubText(s, Length(s), 1); }

Text WithoutFirstChar(TextView s) { return SubText(s, 2, Length(s)); }

TextArray SplitText(TextView s, TextView delimiters) {
  TextArray fields;
  if (s.empty()) return fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = s.find_first_of(delimiters, start);
    if (end == TextView::npos) {
      fields.emplace_back(s.substr(start));
      return fields;
    }
    fields.emplace_back(s.substr(start, end - start));
    start = end + 1;
  }
}

Text TrimBlanks(TextView s) {
  const auto blank = [](char16_t c) { return c <= u' '; };
  std::size_t begin = 0;
  std::size_t end = s.size();
  while (begin < end && blank(s[begin])) ++begin;
  while (end > begin && blank(s[end - 1])) --end;
  return Text(s.substr(begin, end - begin));
}

}  // namespace zelkit
