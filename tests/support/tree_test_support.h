// Small helpers that let the tree tests write records and rows as the claims
// people read them.
#pragma once

#include <initializer_list>
#include <string_view>

#include "text/text.h"
#include "support/text_operations.h"
#include "support/tree_rows.h"

namespace zelkit::testing {

// "(*) (1) (1),(2)" -> {"(*)", "(1)", "(1),(2)"}; "" -> no records.
inline DependencyRecords Records(std::u16string_view blank_separated) {
  return SplitText(blank_separated, u" ");
}

// Rows with "·" for each ASCII space, followed by the closing empty row.
inline TreeRows Rows(std::initializer_list<std::u16string_view> rows, bool closing_row = true) {
  TreeRows result;
  for (const std::u16string_view row : rows) result.push_back(ReplaceEvery(row, u"·", u" "));
  if (closing_row) result.emplace_back();
  return result;
}

// Output lines joined with CR LF, in the same way.
inline Text Lines(std::initializer_list<std::u16string_view> lines) {
  Text text;
  bool first = true;
  for (const std::u16string_view line : lines) {
    if (!first) text += u"\r\n";
    text += line;
    first = false;
  }
  return text;
}

}  // namespace zelkit::testing
