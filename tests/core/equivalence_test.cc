// The fast construction and drawing against the literal procedures, on many
// generated inputs. Each generator is seeded, so a failure names the seed that
// reproduces it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "text/text.h"
#include "support/draw_claim_tree.h"
#include "draw/write_claim_tree.h"
#include "exact/records.h"
#include "exact/scan.h"
#include "support/reference_draw_claim_tree.h"
#include "support/reference_scan.h"
#include "support/reference_tree_rows.h"
#include "support/seeded_random.h"
#include "tree/claim_dependents.h"
#include "support/tree_rows.h"

namespace zelkit::testing {
namespace {

using Generator = SeededRandom;

Text Label(std::int64_t claim) { return u"(" + NumberText(claim) + u")"; }

// One label of claim c's record among n claims: mostly earlier claims, but
// also the claim itself, later claims, numbers above n, leading zeros and
// text that holds no label or hides one.
Text RandomLabel(Generator& random, std::int64_t c, std::int64_t n) {
  const std::int64_t roll = random.Between(1, 100);
  if (roll <= 62 && c > 1) return Label(random.Between(1, c - 1));
  if (roll <= 72) return Label(c);
  if (roll <= 80 && c < n) return Label(random.Between(c + 1, n));
  if (roll <= 85) return Label(random.Between(n + 1, n + 12));
  if (roll <= 90) return u"(0" + NumberText(random.Between(1, n)) + u")";
  if (roll <= 95) return u"((" + NumberText(random.Between(1, n)) + u"))";
  const Text junk[] = {u"(x)", u"(", u"()", u"x", u"(*)", u"(1", u"2)"};
  return junk[random.Between(0, 6)];
}

// n claims; multiple_percent of the dependent records name several claims.
DependencyRecords RandomRecords(Generator& random, std::int64_t n, int multiple_percent) {
  DependencyRecords records;
  for (std::int64_t c = 1; c <= n; ++c) {
    if (random.Chance(18)) {
      records.push_back(u"(*)");
      continue;
    }
    const std::int64_t labels = random.Chance(multiple_percent) ? random.Between(2, 4) : 1;
    Text record;
    for (std::int64_t i = 0; i < labels; ++i) {
      if (i > 0) record += random.Chance(90) ? u"," : u"";
      // A label named again, as 請求項1 … 請求項2 … 請求項1 gives.
      record += i > 0 && random.Chance(8) ? Label(c > 1 ? c - 1 : 1) : RandomLabel(random, c, n);
    }
    records.push_back(record);
  }
  return records;
}

// Checks construction, measurement and drawing of one record list against
// the literal procedures. Lists whose trees are too large for the slow
// procedures are skipped; returns whether the list was checked.
bool CheckRecords(const DependencyRecords& records) {
  const TreeSize size = MeasureTree(records);
  if (size.rows > 1500) return false;
  const TreeRows expected_rows = ReferenceBuildTreeRows(records);
  const Text expected_output = ReferenceDrawClaimTree(expected_rows);
  EXPECT_EQ(BuildTreeRows(records), expected_rows);
  EXPECT_EQ(size.rows, expected_rows.size() - (records.empty() ? 0 : 1));
  EXPECT_EQ(size.chars, expected_output.size());
  EXPECT_EQ(DrawClaimTree(expected_rows), expected_output);
  // The drawing straight from the walk, in both encodings.
  const ClaimDependents dependents = IndexOfRecords(records);
  EXPECT_EQ(DrawTreeText(dependents, size), expected_output);
  EXPECT_EQ(DrawTreeUtf8(dependents, size), ToUtf8(expected_output));
  // Each claim's rows, counted without drawing: the rows whose label names it.
  std::vector<std::uint64_t> shown(std::max<std::size_t>(records.size(), 1) + 1, 0);
  for (const Text& row : expected_rows) {
    const std::size_t open = row.find(u'(');
    if (open != Text::npos) ++shown[static_cast<std::size_t>(TextNumber(row.substr(open + 1, row.find(u')') - open - 1)))];
  }
  EXPECT_EQ(RowsPerClaim(dependents), shown);
  return true;
}

void CheckGeneratedRecords(std::uint32_t first_seed, int lists, std::int64_t max_claims,
                           int multiple_percent) {
  int checked = 0;
  for (std::uint32_t seed = first_seed; seed < first_seed + static_cast<std::uint32_t>(lists);
       ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Generator random(seed);
    const DependencyRecords records = RandomRecords(random, random.Between(0, max_claims), multiple_percent);
    if (CheckRecords(records)) ++checked;
    if (::testing::Test::HasFailure()) return;
  }
  // The generator must not drift into trees too large to check.
  EXPECT_GT(checked, lists * 9 / 10);
}

TEST(TreeEquivalence, SmallDenseRecordListsMatchTheLiteralPasses) {
  CheckGeneratedRecords(1, 3000, 12, 45);
}

// Beyond nine claims labels have two digits: (1) must not be found in (11).
TEST(TreeEquivalence, LongerSparseRecordListsMatchTheLiteralPasses) {
  CheckGeneratedRecords(100'000, 400, 40, 8);
}

// A reference list as the scan writes it: ";" + entry per claim, an entry
// "*", empty, or items joined by ",": numbers, among them repeats, the claim
// itself, later claims, numbers no claim has, leading zeros, the rest of a
// list the scan keeps as it stands ("5～7"), and compact range items, some
// overlapping, some reaching past the last claim.
Text RandomReferenceList(Generator& random, std::int64_t n) {
  Text list;
  for (std::int64_t c = 1; c <= n; ++c) {
    list += u';';
    const std::int64_t roll = random.Between(1, 100);
    if (roll <= 15) {
      list += u'*';
      continue;
    }
    if (roll <= 18) continue;
    for (std::int64_t i = random.Between(1, 5); i > 0; --i) {
      const std::int64_t kind = random.Between(1, 100);
      if (kind <= 55) {
        list += NumberText(random.Between(1, n));
      } else if (kind <= 65) {
        list += NumberText(random.Between(n + 1, n + 12));
      } else if (kind <= 72) {
        list += u"0" + NumberText(random.Between(1, n));
      } else if (kind <= 77) {
        list += NumberText(random.Between(1, n)) + u"～" + NumberText(random.Between(1, n));
      } else if (kind <= 95) {
        const std::int64_t first = random.Between(0, n);
        list += Text(1, kRangeItemStart) + NumberText(first) + Text(1, kRangeItemTo) +
                NumberText(first + random.Between(0, n / 2 + 2));
      }
      if (i > 1) list += u',';
    }
  }
  return list;
}

// The run reads the index straight from the reference list, ranges compact,
// and leaves out what no walk reaches: the tree it gives must be that of the
// records of the list written out.
TEST(TreeEquivalence, IndexFromTheReferenceListGivesTheTreeOfItsRecords) {
  for (std::uint32_t seed = 1; seed <= 3'000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Generator random(seed);
    const Text list = RandomReferenceList(random, random.Between(0, seed % 10 == 0 ? 60 : 12));
    const ClaimDependents from_records = IndexOfRecords(BuildDependencyRecords(testing::WrittenOut(list)));
    const ClaimDependents from_list = ClaimDependents::FromReferenceList(list);
    const TreeSize size = MeasureTree(from_records);
    const TreeSize list_size = MeasureTree(from_list);
    ASSERT_EQ(list_size.rows, size.rows) << ToUtf8(list);
    ASSERT_EQ(list_size.chars, size.chars) << ToUtf8(list);
    ASSERT_EQ(RowsPerClaim(from_list), RowsPerClaim(from_records)) << ToUtf8(list);
    if (size.rows > 20'000) continue;
    ASSERT_EQ(DrawTreeText(from_list, list_size), DrawTreeText(from_records, size)) << ToUtf8(list);
  }
}

// A row as tree construction writes it, or bent out of shape: indents of any
// width, with fillers or bars in them, tees, missing connectors, labels with
// odd brackets, junk behind the label.
Text RandomRow(Generator& random) {
  if (random.Chance(8)) return u"";
  Text row;
  const std::int64_t indent = random.Between(0, 9);
  for (std::int64_t i = 0; i < indent; ++i) {
    const std::int64_t roll = random.Between(1, 100);
    row += roll <= 85 ? u' ' : roll <= 90 ? u'　' : roll <= 95 ? u'｜' : u'└';
  }
  const std::int64_t connector = random.Between(1, 100);
  if (connector <= 70) {
    row += u'└';
  } else if (connector <= 85) {
    row += u'├';
  }
  row += random.Chance(90) ? Label(random.Between(1, 30)) : Text(u"(1(2))");
  if (random.Chance(10)) row += random.Chance(50) ? u"x└" : u"  (3)";
  return row;
}

TEST(DrawEquivalence, ArbitraryRowListsMatchTheLiteralDrawing) {
  for (std::uint32_t seed = 1; seed <= 20'000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Generator random(seed);
    TreeRows rows;
    const std::int64_t count = random.Between(0, 10);
    for (std::int64_t i = 0; i < count; ++i) rows.push_back(RandomRow(random));
    if (random.Chance(60)) rows.emplace_back();  // the closing empty row
    ASSERT_EQ(DrawClaimTree(rows), ReferenceDrawClaimTree(rows));
  }
}

}  // namespace
}  // namespace zelkit::testing
