#include "support/draw_claim_tree.h"

#include <algorithm>
#include <cstddef>

namespace zelkit {

namespace {

constexpr char16_t kCorner = u'└';
constexpr char16_t kTee = u'├';
constexpr char16_t kBar = u'｜';
constexpr char16_t kFiller = u'　';

// 1-based columns of the first corner and the first tee of a row; 0 where
// there is none.
struct Connectors {
  std::size_t corner = 0;
  std::size_t tee = 0;
};

Connectors FindConnectors(const Text& row) {
  const std::size_t corner = row.find(kCorner);
  const std::size_t tee = row.find(kTee);
  return {corner == Text::npos ? 0 : corner + 1, tee == Text::npos ? 0 : tee + 1};
}

// Every pair of ASCII spaces, taken from the left without overlap, becomes one
// filler: a run of k spaces gives k / 2 fillers and, for an odd k, one space
// behind them. The row only shrinks, so this works in place.
void ConvertIndent(Text& row) {
  std::size_t read = row.find(u"  ");
  if (read == Text::npos) return;
  std::size_t write = read;
  while (read < row.size()) {
    if (row[read] != u' ') {
      row[write++] = row[read++];
      continue;
    }
    const std::size_t run_end = std::min(row.find_first_not_of(u' ', read), row.size());
    const std::size_t run = run_end - read;
    std::fill_n(row.begin() + static_cast<std::ptrdiff_t>(write), run / 2, kFiller);
    write += run / 2;
    if (run % 2 == 1) row[write++] = u' ';
    read = run_end;
  }
  row.resize(write);
}

// The first count columns of the row below, fewer where it ends first.
void AppendHead(Text& out, const Text& below, std::size_t count) {
  out.append(below, 0, count);
}

// Columns 1 … elbow−1 when the row below is two or more levels shallower: a
// bar up to the column of the row below's connector (g), wherever that row
// does not show a filler, and fillers behind it.
void AppendPrefix(Text& out, const Text& below, std::size_t elbow, std::size_t g) {
  for (std::size_t column = 1; column < elbow; ++column) {
    const bool filler = column > g || (column <= below.size() && below[column - 1] == kFiller);
    out += filler ? kFiller : kBar;
  }
}

// Writes into front the columns that a row with its corner in column elbow
// gets in front of it, judged from the finished row below. False when the row
// keeps its own.
bool BuildFront(Text& front, std::size_t elbow, const Text& below, Connectors below_at) {
  if (elbow == 0) return false;
  const std::size_t below_elbow = below_at.corner;
  const std::size_t below_tee = below_at.tee;
  if (below_elbow >= 1 && elbow >= below_elbow + 2) {
    AppendPrefix(front, below, elbow, below_elbow);
  } else if (below_tee >= 1 && elbow >= below_tee + 2) {
    AppendPrefix(front, below, elbow, below_tee);
  } else if (elbow == below_elbow) {
    AppendHead(front, below, below_elbow - 1);
  } else if (elbow == below_tee) {
    AppendHead(front, below, below_tee - 1);
  } else if ((below_elbow >= 1 && elbow == below_elbow + 1) ||
             (below_tee >= 1 && elbow == below_tee + 1)) {
    // The row below is the next sibling of this row's parent; its corner
    // decides the column even when the tee matched.
    const std::size_t g = below_elbow >= 1 ? below_elbow : below_tee;
    AppendHead(front, below, g - 1);
    front += kBar;
  } else if (elbow < below_elbow || elbow < below_tee) {
    AppendHead(front, below, elbow - 1);
  } else {
    return false;
  }
  return true;
}

bool ContinuesBelow(const Text& below, std::size_t elbow) {
  if (elbow == 0 || elbow > below.size()) return false;
  const char16_t c = below[elbow - 1];
  return c == kCorner || c == kTee || c == kBar;
}

// Drops the brackets and, for a branch that goes on below, turns every corner
// into a tee, in place. Returns where the finished row has its connectors.
Connectors FinishConnectors(Text& row, bool tee) {
  Connectors at;
  std::size_t write = 0;
  for (std::size_t read = 0; read < row.size(); ++read) {
    char16_t c = row[read];
    if (c == u'(' || c == u')') continue;
    if (tee && c == kCorner) c = kTee;
    row[write++] = c;
    if (c == kCorner && at.corner == 0) at.corner = write;
    if (c == kTee && at.tee == 0) at.tee = write;
  }
  row.resize(write);
  return at;
}

// Finishes row from the finished row below it: the indentation becomes
// fillers and bars, the corner a tee when the branch goes on below, and the
// brackets of the labels go. The connector change and the bracket removal
// apply to the whole new row, what was copied from the row below included.
Connectors FinishRow(Text& row, const Text& below, Connectors below_at, Text& front) {
  ConvertIndent(row);
  const std::size_t elbow = row.find(kCorner) + 1;  // npos + 1 is 0: no corner
  front.clear();
  if (BuildFront(front, elbow, below, below_at)) row.replace(0, elbow - 1, front);
  return FinishConnectors(row, ContinuesBelow(below, elbow));
}

}  // namespace

Text DrawClaimTree(TreeRows rows) {
  if (rows.empty()) return {};
  ConvertIndent(rows.back());
  Connectors below_at = FindConnectors(rows.back());
  Text front;
  for (std::size_t j = rows.size() - 1; j-- > 0;) {
    below_at = FinishRow(rows[j], rows[j + 1], below_at, front);
  }
  std::size_t length = 2 * (rows.size() - 1);
  for (const Text& row : rows) length += row.size();
  Text output;
  output.reserve(length);
  output += rows.front();
  for (std::size_t m = 1; m < rows.size(); ++m) output.append(u"\r\n").append(rows[m]);
  return output;
}

}  // namespace zelkit
