#include "draw/draw_claim_tree.h"

#include <cstddef>
#include <utility>

namespace zelkit {

namespace {

constexpr char16_t kCorner = u'└';
constexpr char16_t kTee = u'├';
constexpr char16_t kBar = u'｜';
constexpr char16_t kFiller = u'　';

// 1-based column of the first c in row; 0 when there is none.
std::size_t Column(const Text& row, char16_t c) {
  const std::size_t at = row.find(c);
  return at == Text::npos ? 0 : at + 1;
}

// Every pair of ASCII spaces, taken from the left without overlap, becomes one
// filler; an odd space left over stays.
void ConvertIndent(Text& row, Text& scratch) {
  if (row.find(u"  ") == Text::npos) return;
  scratch.clear();
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (row[i] == u' ' && i + 1 < row.size() && row[i + 1] == u' ') {
      scratch += kFiller;
      ++i;
    } else {
      scratch += row[i];
    }
  }
  row.swap(scratch);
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

// Writes into out the columns that row gets in front of its corner (column
// elbow), judged from the finished row below. False when the row keeps them.
bool BuildFront(Text& out, std::size_t elbow, const Text& below) {
  if (elbow == 0) return false;
  const std::size_t below_elbow = Column(below, kCorner);
  const std::size_t below_tee = Column(below, kTee);
  if (below_elbow >= 1 && elbow >= below_elbow + 2) {
    AppendPrefix(out, below, elbow, below_elbow);
  } else if (below_tee >= 1 && elbow >= below_tee + 2) {
    AppendPrefix(out, below, elbow, below_tee);
  } else if (elbow == below_elbow) {
    AppendHead(out, below, below_elbow - 1);
  } else if (elbow == below_tee) {
    AppendHead(out, below, below_tee - 1);
  } else if ((below_elbow >= 1 && elbow == below_elbow + 1) ||
             (below_tee >= 1 && elbow == below_tee + 1)) {
    // The row below is the next sibling of this row's parent; its corner
    // decides the column even when the tee matched.
    const std::size_t g = below_elbow >= 1 ? below_elbow : below_tee;
    AppendHead(out, below, g - 1);
    out += kBar;
  } else if (elbow < below_elbow || elbow < below_tee) {
    AppendHead(out, below, elbow - 1);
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

// Working texts reused from row to row.
struct Scratch {
  Text front;
  Text row;
};

// Finishes row from the finished row below it: the indentation becomes
// fillers and bars, the corner a tee when the branch goes on below, and the
// brackets of the labels go.
void FinishRow(Text& row, const Text& below, Scratch& scratch) {
  ConvertIndent(row, scratch.row);
  const std::size_t elbow = Column(row, kCorner);
  scratch.front.clear();
  const bool rebuilt = BuildFront(scratch.front, elbow, below);
  const bool tee = ContinuesBelow(below, elbow);
  // The connector and the brackets change in the whole new row, what was
  // copied from the row below included.
  scratch.row.clear();
  const auto put = [&scratch, tee](char16_t c) {
    if (c == u'(' || c == u')') return;
    scratch.row += tee && c == kCorner ? kTee : c;
  };
  for (const char16_t c : scratch.front) put(c);
  for (std::size_t i = rebuilt ? elbow - 1 : 0; i < row.size(); ++i) put(row[i]);
  row.swap(scratch.row);
}

}  // namespace

Text DrawClaimTree(TreeRows rows) {
  if (rows.empty()) return {};
  Scratch scratch;
  ConvertIndent(rows.back(), scratch.row);
  for (std::size_t j = rows.size() - 1; j-- > 0;) FinishRow(rows[j], rows[j + 1], scratch);
  std::size_t length = 2 * (rows.size() - 1);
  for (const Text& row : rows) length += row.size();
  Text output;
  output.reserve(length);
  output += rows.front();
  for (std::size_t m = 1; m < rows.size(); ++m) output.append(u"\r\n").append(rows[m]);
  return output;
}

}  // namespace zelkit
