#include "support/reference_tree_rows.h"
#include "support/text_operations.h"

#include <cstddef>

#include "text/text.h"

namespace zelkit::testing {

namespace {

// Array access that fails outside the bounds, as every array read here must.
const Text& At(const TextArray& list, TextSize index) {
  return list.at(static_cast<std::size_t>(index));
}

TextSize Count(const TextArray& list) { return static_cast<TextSize>(list.size()); }

Text Label(TextSize claim) { return u"(" + NumberText(claim) + u")"; }

// The working state of one pass; a fresh one for every pass.
struct Pass {
  Text root_children;
  Text further_roots;
  Text pending_rows;
  Text parent_row_numbers;
  Text placed_children;
  TextSize child_count = 0;
  TextSize first_insert_row = 0;
  TextSize parent_indent = 0;
  TextArray pending_row_list;
  TextArray parent_row_list;
  TextSize group_shift = 0;
  TextArray insertion_points;
};

bool IsListedNumber(const Text& numbers, TextSize number) {
  for (const Text& listed : SplitText(numbers, u",")) {
    if (listed == NumberText(number)) return true;
  }
  return false;
}

// The first step of every pass after claim 1's: a pending row of claim c
// under every row of claim p, with the rows that get one remembered.
void PlaceUnderParentRows(Pass& pass, const TextArray& tree_rows, TextSize p, TextSize c) {
  for (TextSize k = 0; k <= Count(tree_rows) - 1; ++k) {
    const Text& row = At(tree_rows, k);
    if (!Contains(row, Label(p))) continue;
    pass.parent_indent = Length(row) - Length(TrimBlanks(row));
    Text child_row;
    if (Contains(row, u"└")) {
      for (TextSize blank = 0; blank < pass.parent_indent + 2; ++blank) child_row += u" ";
      child_row += u"└" + Label(c);
    } else {
      child_row = u"└" + Label(c);
    }
    pass.pending_rows += child_row + u",";
    if (pass.first_insert_row == 0) pass.first_insert_row = k + 1;
    if (!IsListedNumber(pass.parent_row_numbers, k + 1)) {
      pass.parent_row_numbers += NumberText(k + 1) + u",";
    }
    if (!Contains(pass.placed_children, Label(c))) {
      pass.placed_children += Label(c) + u",";
      ++pass.child_count;
    }
  }
}

void ScanRecords(Pass& pass, const DependencyRecords& records, const TextArray& tree_rows,
                 TextSize p) {
  const TextSize n = Count(records);
  for (TextSize j = 0; j <= n - 1; ++j) {
    const TextSize c = j + 1;
    const Text& record = At(records, j);
    if (p == 1 && record == u"(*)") {
      if (c >= 2) pass.further_roots += Label(c) + u",";
      continue;
    }
    if (!Contains(record, Label(p))) continue;
    if (p == 1) {
      pass.root_children += u"└" + Label(c) + u",";
    } else {
      PlaceUnderParentRows(pass, tree_rows, p, c);
    }
  }
}

void MakeLists(Pass& pass) {
  if (LastChar(pass.parent_row_numbers) == u",") {
    pass.parent_row_numbers = WithoutLastChar(pass.parent_row_numbers);
  }
  pass.parent_row_list = SplitText(pass.parent_row_numbers, u",");
  pass.pending_row_list = SplitText(WithoutLastChar(pass.pending_rows), u",");
}

void Regroup(Pass& pass) {
  const TextSize m = Count(pass.parent_row_list);
  pass.group_shift = Count(pass.pending_row_list) / m - 1;
  Text groups;
  for (TextSize i = 0; i <= Count(pass.pending_row_list) / pass.child_count - 1; ++i) {
    Text group;
    for (TextSize g = 0; g <= pass.group_shift; ++g) {
      if (g > 0) group += u",";
      group += At(pass.pending_row_list, g * m + i);
    }
    pass.parent_row_list.at(static_cast<std::size_t>(i)) =
        NumberText(TextNumber(At(pass.parent_row_list, i)) + pass.group_shift * i);
    groups += group + u";";
  }
  pass.pending_row_list = SplitText(WithoutLastChar(groups), u";");
  pass.parent_row_numbers.clear();
  for (TextSize i = 0; i < Count(pass.parent_row_list); ++i) {
    if (i > 0) pass.parent_row_numbers += u",";
    pass.parent_row_numbers += At(pass.parent_row_list, i);
  }
}

// The row list joined into one text with entry in front of the row at
// position, and split again. entry already ends with ",".
TextArray Rebuild(const TextArray& tree_rows, const Text& entry, TextSize position) {
  Text rebuild_text;
  for (TextSize i = 0; i < Count(tree_rows); ++i) {
    if (i == position) rebuild_text += entry;
    rebuild_text += At(tree_rows, i) + u",";
  }
  rebuild_text = WithoutLastChar(rebuild_text);
  return SplitText(rebuild_text, u",");
}

void Insert(Pass& pass, TextArray& tree_rows) {
  pass.insertion_points = SplitText(pass.parent_row_numbers, u",");
  if (Count(pass.insertion_points) >= 2) {
    for (TextSize g = 0; g <= Count(pass.insertion_points) - 1; ++g) {
      const TextSize position = TextNumber(At(pass.insertion_points, g)) + g;
      tree_rows = Rebuild(tree_rows, At(pass.pending_row_list, g) + u",", position);
    }
  } else if (Count(pass.insertion_points) == 1 && Count(pass.pending_row_list) >= 2) {
    for (TextSize g = 0; g <= Count(pass.pending_row_list) - 1; ++g) {
      const TextSize position = TextNumber(At(pass.insertion_points, 0)) + g;
      tree_rows = Rebuild(tree_rows, At(pass.pending_row_list, g) + u",", position);
    }
  } else {
    tree_rows = Rebuild(tree_rows, pass.pending_rows, pass.first_insert_row);
  }
}

}  // namespace

TreeRows ReferenceBuildTreeRows(const DependencyRecords& records) {
  TextArray tree_rows = SplitText(u"(1)", u",");
  for (TextSize p = 1; p <= Count(records); ++p) {
    Pass pass;
    ScanRecords(pass, records, tree_rows, p);
    MakeLists(pass);
    if (p >= 2 && Count(pass.pending_row_list) > Count(pass.parent_row_list) &&
        Count(pass.parent_row_list) >= 2) {
      Regroup(pass);
    }
    if (p == 1) {
      tree_rows = SplitText(u"(1)," + pass.root_children + pass.further_roots, u",");
    } else {
      Insert(pass, tree_rows);
    }
  }
  return tree_rows;
}

}  // namespace zelkit::testing
