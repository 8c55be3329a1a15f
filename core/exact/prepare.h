// Preparation of the pasted claims text: one line per "【".
//
// The normalisation (AppendNormalised) rewrites digits, words meaning "or"
// and "from … to", commas and line breaks into the few forms the claim
// reference pattern knows. The preparation (PreparedLines) then drops the
// first character, whatever it is, and splits the text at LF, so that every
// "【" begins a line. Neither can fail; the empty text gives no line.
//
//   the lines of u"【請求項１】Ａ。\r\n【請求項２】請求項１又は２…"
//     == {u"【請求項1】Ａ。", u"【請求項2】請求項1、2…"}
#pragma once

#include <array>
#include <utility>

#include "text/text.h"

namespace zelkit {

using ClaimLines = TextArray;

// The 24 replacements, applied in this order, each to the whole text.
inline constexpr std::array<std::pair<TextView, TextView>, 24> kReplacementTable{{
    // Fullwidth digits to ASCII digits.
    {u"\uFF10", u"0"}, {u"\uFF11", u"1"}, {u"\uFF12", u"2"}, {u"\uFF13", u"3"},
    {u"\uFF14", u"4"}, {u"\uFF15", u"5"}, {u"\uFF16", u"6"}, {u"\uFF17", u"7"},
    {u"\uFF18", u"8"}, {u"\uFF19", u"9"},
    // Words meaning "or" (または, 又は, あるいは, 或いは) to the list mark "、".
    {u"\u307E\u305F\u306F", u"\u3001"},
    {u"\u53C8\u306F", u"\u3001"},
    {u"\u3042\u308B\u3044\u306F", u"\u3001"},
    {u"\u6216\u3044\u306F", u"\u3001"},
    // Commas to the list mark; comma and space go first, as one.
    {u", ", u"\u3001"}, {u"\uFF0C", u"\u3001"}, {u",", u"\u3001"},
    // The ASCII full stop to the fullwidth full stop "．".
    {u".", u"\uFF0E"},
    // Words meaning "from … to" (から, ないし, 乃至) to the range mark "～" U+FF5E.
    {u"\u304B\u3089", u"\uFF5E"},
    {u"\u306A\u3044\u3057", u"\uFF5E"},
    {u"\u4E43\u81F3", u"\uFF5E"},
    // Line breaks go only after the words, so a word split by one stays as it is.
    {u"\r", u""}, {u"\n", u""},
    // A line break in front of every "【".
    {u"\u3010", u"\n\u3010"},
}};

// The text with the replacements applied, in one pass, appended to out.
void AppendNormalised(TextView text, Text& out);

// The lines of the prepared text, prepared one at a time as the scan reads
// them, so that the prepared text is never held whole. Every "【"
// begins a line and no replaced word holds one, so each line is the
// replacements applied to its own stretch of the input.
//
//   for (PreparedLines lines(input); !lines.Done(); lines.Advance()) Use(lines.Line());
//
// The input must outlive the object; a TextView from Line() or NextLine()
// lasts until the next Advance().
class PreparedLines {
 public:
  explicit PreparedLines(TextView input_text);

  bool Done() const { return done_; }
  TextView Line() const { return line_; }
  // Where Line() stands in the input: the offset of its "【", or 0 for the
  // text before the first one.
  std::size_t LineStart() const { return line_start_; }
  bool IsLast() const { return rest_.empty(); }
  TextView NextLine() const;  // only where !IsLast()
  void Advance();
  // How many lines are not empty, without preparing them.
  std::size_t NonEmptyLines() const { return non_empty_lines_; }

 private:
  // The line that begins at the "【" at rest_'s start, into line, and rest_
  // moved past its stretch of the input.
  static void TakeLine(TextView& rest, Text& line);

  TextView input_;
  TextView rest_;  // the input not yet prepared: empty, or from a "【" on
  std::size_t line_start_ = 0;
  bool done_ = false;
  std::size_t non_empty_lines_ = 0;
  Text line_;
  mutable Text next_line_;
  mutable TextView next_rest_;
  mutable bool next_ready_ = false;
};

}  // namespace zelkit
