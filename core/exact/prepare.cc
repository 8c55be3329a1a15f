#include "exact/prepare.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace zelkit {

namespace {

// For every code unit, 1 + the index of the first pair whose text begins with
// it, or 0 when no pair's does: most characters are copied without a look at
// the table.
std::array<std::uint8_t, 0x10000> FirstPairOfUnit() {
  std::array<std::uint8_t, 0x10000> first_pair{};
  for (std::size_t k = kReplacementTable.size(); k-- > 0;) {
    first_pair[kReplacementTable[k].first.front()] = static_cast<std::uint8_t>(k + 1);
  }
  return first_pair;
}

}  // namespace

// One pass over the text gives the same result as the 24 replacements one
// after the other, because of how the table is made: no replaced text
// overlaps another except at the same start (", " and ","), where the earlier
// pair wins; and no replacement creates text that a later pair replaces (the
// new texts are ASCII digits, "、", "．", "～", nothing, and LF + "【"; removing
// a line break joins text only for the one-character pairs after it). A word
// split by a line break is therefore not replaced, as in the pairwise order.
// Appends text with the replacements applied, in one pass over it.
void AppendNormalised(TextView text, Text& out) {
  static const std::array<std::uint8_t, 0x10000> first_pair = FirstPairOfUnit();
  // Written through a block on the stack: the text grows as it is written,
  // never filled ahead of it.
  constexpr std::size_t kBlock = 1024;
  std::array<char16_t, kBlock + 2> block;  // a replacement writes at most two units
  std::size_t held = 0;
  out.reserve(out.size() + text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (held >= kBlock) {
      out.append(block.data(), held);
      held = 0;
    }
    const char16_t unit = text[i];
    const std::size_t first = first_pair[unit];
    if (first == 0) {
      block[held++] = unit;
      ++i;
      continue;
    }
    // A unit whose first pair is that unit alone (a digit, a line break,
    // "【") is always replaced by it.
    const auto* pair = &kReplacementTable[first - 1];
    if (pair->first.size() != 1) {
      const TextView rest = text.substr(i);
      pair = std::find_if(pair, kReplacementTable.end(), [rest](const auto& p) {
        // By hand: the texts are one to four units, too short for memcmp.
        if (p.first.size() > rest.size()) return false;
        for (std::size_t k = 0; k < p.first.size(); ++k) {
          if (p.first[k] != rest[k]) return false;
        }
        return true;
      });
      if (pair == kReplacementTable.end()) {
        block[held++] = unit;
        ++i;
        continue;
      }
    }
    for (const char16_t replacement : pair->second) block[held++] = replacement;
    i += pair->first.size();
  }
  out.append(block.data(), held);
}

namespace {

constexpr char16_t kLineStart = u'\u3010';  // 【

}  // namespace

// The normalised text is the stretch before the first "【", then "\n【" and
// the next stretch for every "【"; the lines are what is left of it, cut at
// LF, once its first character goes, whatever it is: for a text that begins
// with "【" the LF the last replacement put there, otherwise a real
// character. That drops the first character of the first stretch, or the LF
// in front of the first "【" when the first stretch comes to nothing.
PreparedLines::PreparedLines(TextView input_text) : input_(input_text) {
  const std::size_t first_mark = std::min(input_text.find(kLineStart), input_text.size());
  rest_ = input_text.substr(first_mark);
  std::size_t marks = 0;
  for (std::size_t at = rest_.find(kLineStart); at != TextView::npos; at = rest_.find(kLineStart, at + 1)) {
    ++marks;
  }
  AppendNormalised(input_text.substr(0, first_mark), line_);
  if (line_.empty()) {
    done_ = rest_.empty();
    line_start_ = first_mark;
    if (!done_) TakeLine(rest_, line_);
    non_empty_lines_ = marks;
  } else {
    line_.erase(0, 1);
    // A text of one character and no "【" prepares to nothing at all.
    done_ = line_.empty() && rest_.empty();
    non_empty_lines_ = marks + (line_.empty() ? 0 : 1);
  }
}

void PreparedLines::TakeLine(TextView& rest, Text& line) {
  const std::size_t end = std::min(rest.find(kLineStart, 1), rest.size());
  line.assign(1, kLineStart);
  AppendNormalised(rest.substr(1, end - 1), line);
  rest.remove_prefix(end);
}

TextView PreparedLines::NextLine() const {
  if (!next_ready_) {
    next_rest_ = rest_;
    TakeLine(next_rest_, next_line_);
    next_ready_ = true;
  }
  return next_line_;
}

void PreparedLines::Advance() {
  if (rest_.empty()) {
    done_ = true;
    return;
  }
  line_start_ = input_.size() - rest_.size();
  if (next_ready_) {
    line_.swap(next_line_);
    rest_ = next_rest_;
    next_ready_ = false;
  } else {
    TakeLine(rest_, line_);
  }
}

}  // namespace zelkit
