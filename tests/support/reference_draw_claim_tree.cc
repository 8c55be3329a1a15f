#include "support/reference_draw_claim_tree.h"

#include <cstddef>

#include "text/text.h"

namespace zelkit::testing {

namespace {

Text& At(TextArray& rows, TextSize index) { return rows.at(static_cast<std::size_t>(index)); }

Text CharAt(const Text& row, TextSize column) { return SubText(row, column, 1); }

// Columns 1 … elbow−1 for a row below that is two or more levels shallower.
Text Prefix(const Text& below, TextSize elbow, TextSize g) {
  Text prefix;
  for (TextSize c = 1; c <= elbow - 1; ++c) {
    if (c > g) {
      prefix += u"　";
    } else {
      prefix += CharAt(below, c) == u"　" ? u"　" : u"｜";
    }
  }
  return prefix;
}

Text RebuiltRow(const Text& row, const Text& below) {
  const TextSize elbow = TextPos(u"└", row);
  const TextSize below_elbow = TextPos(u"└", below);
  const TextSize below_tee = TextPos(u"├", below);
  const auto head = [&below](TextSize k) { return SubText(below, 1, k); };
  const Text tail = SubText(row, elbow, Length(row));
  if (elbow >= 1 && below_elbow >= 1 && elbow - below_elbow >= 2) {
    return Prefix(below, elbow, below_elbow) + tail;
  }
  if (elbow >= 1 && below_tee >= 1 && elbow - below_tee >= 2) {
    return Prefix(below, elbow, below_tee) + tail;
  }
  if (elbow >= 1 && elbow == below_elbow) return head(below_elbow - 1) + tail;
  if (elbow >= 1 && elbow == below_tee) return head(below_tee - 1) + tail;
  if ((elbow - below_elbow == 1 && below_elbow >= 1) ||
      (elbow - below_tee == 1 && below_tee >= 1)) {
    const TextSize g = below_elbow >= 1 ? below_elbow : below_tee;
    return head(g - 1) + u"｜" + tail;
  }
  if (elbow >= 1 && elbow < below_elbow) return head(elbow - 1) + tail;
  if (elbow >= 1 && elbow < below_tee) return head(elbow - 1) + tail;
  return row;
}

}  // namespace

Text ReferenceDrawClaimTree(TreeRows rows) {
  const auto n = static_cast<TextSize>(rows.size());
  Text output_text;
  if (n == 0) return output_text;
  for (TextSize j = n - 1; j >= 0; --j) {
    Text& row = At(rows, j);
    row = ReplaceEvery(row, u"  ", u"　");
    if (j == n - 1) continue;
    const Text& below = At(rows, j + 1);
    const TextSize elbow = TextPos(u"└", row);
    row = RebuiltRow(row, below);
    const Text under_elbow = CharAt(below, elbow);
    if (elbow >= 1 && (under_elbow == u"└" || under_elbow == u"├" || under_elbow == u"｜")) {
      row = ReplaceEvery(row, u"└", u"├");
    }
    row = ReplaceEvery(row, u"(", u"");
    row = ReplaceEvery(row, u")", u"");
  }
  output_text = At(rows, 0);
  for (TextSize m = 1; m <= n - 1; ++m) output_text += u"\r\n" + At(rows, m);
  return output_text;
}

}  // namespace zelkit::testing
