#include "support/tree_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/reference_tree_rows.h"
#include "support/tree_test_support.h"

namespace zelkit::testing {
namespace {

struct TreeCase {
  const char* name;
  std::u16string_view records;
  TreeRows rows;
};

// Every case is checked against the fast construction and the literal one.
void ExpectRows(const DependencyRecords& records, const TreeRows& rows) {
  EXPECT_EQ(BuildTreeRows(records), rows);
  EXPECT_EQ(ReferenceBuildTreeRows(records), rows);
}

TEST(TreeRows, BuildsChainsRootsAndClaimsUnderSeveralParents) {
  const TreeCase cases[] = {
      {"chain", u"(*) (1) (2) (3)", Rows({u"(1)", u"└(2)", u"··└(3)", u"····└(4)"})},
      // The root row (4) has no corner: its children start at depth 1.
      {"two independent claims", u"(*) (1) (1) (*) (4) (4)",
       Rows({u"(1)", u"└(2)", u"└(3)", u"(4)", u"└(5)", u"└(6)"})},
      {"one claim with two parents", u"(*) (1) (1),(2) (3)",
       Rows({u"(1)", u"└(2)", u"··└(3)", u"····└(4)", u"└(3)", u"··└(4)"})},
      {"two claims under two parent rows", u"(*) (1) (1),(2) (3) (3)",
       Rows({u"(1)", u"└(2)", u"··└(3)", u"····└(4)", u"····└(5)", u"└(3)", u"··└(4)",
             u"··└(5)"})},
      {"range reference", u"(*) (1) (2) (1),(2),(3) (4)",
       Rows({u"(1)", u"└(2)", u"··└(3)", u"····└(4)", u"······└(5)", u"··└(4)", u"····└(5)",
             u"└(4)", u"··└(5)"})},
      {"two claims under four parent rows", u"(*) (1) (1),(2) (1),(2),(3) (4) (4)",
       Rows({u"(1)", u"└(2)", u"··└(3)", u"····└(4)", u"······└(5)", u"······└(6)",
             u"··└(4)", u"····└(5)", u"····└(6)", u"└(3)", u"··└(4)", u"····└(5)",
             u"····└(6)", u"└(4)", u"··└(5)", u"··└(6)"})},
      // Claim 2's row is made in the pass of claim 3, after its own pass:
      // claim 4 never finds it.
      {"reference to a later claim", u"(*) (3) (1) (2)", Rows({u"(1)", u"└(3)", u"··└(2)"})},
      {"claim 1 not independent", u"(2) (*) (1)", Rows({u"(1)", u"└(3)", u"(2)", u"└(1)"})},
  };
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRows(Records(c.records), c.rows);
  }
}

TEST(TreeRows, HandlesTheEdgesOfTheRecords) {
  const TreeCase cases[] = {
      {"no records: the single row, without closing row", u"", Rows({u"(1)"}, false)},
      {"one independent claim", u"(*)", Rows({u"(1)"})},
      {"only independent claims", u"(*) (*) (*)", Rows({u"(1)", u"(2)", u"(3)"})},
      {"a label named twice counts once", u"(*) (1),(1)", Rows({u"(1)", u"└(2)"})},
      {"a leading zero names no claim", u"(*) (01)", Rows({u"(1)"})},
      {"a number above the claims is never looked for", u"(*) (9) (1)", Rows({u"(1)", u"└(3)"})},
      {"a claim under itself gets no children", u"(*) (1),(2)", Rows({u"(1)", u"└(2)", u"··└(2)"})},
      {"a claim naming only itself is left out", u"(*) (2)", Rows({u"(1)"})},
      {"claim 1 naming itself", u"(1) (1)", Rows({u"(1)", u"└(1)", u"└(2)"})},
      {"the parent row is the last claim row", u"(*) (*) (2)", Rows({u"(1)", u"(2)", u"└(3)"})},
      {"several claims under one parent row", u"(*) (1) (2) (2) (2)",
       Rows({u"(1)", u"└(2)", u"··└(3)", u"··└(4)", u"··└(5)"})},
      {"order of labels in a record plays no part", u"(*) (1) (2),(1)",
       Rows({u"(1)", u"└(2)", u"··└(3)", u"└(3)"})},
      {"labels found as plain text anywhere in a record", u"(*) x((1))y",
       Rows({u"(1)", u"└(2)"})},
      {"a label is not split from a longer number", u"(*) (12) (1)1) (1", Rows({u"(1)", u"└(3)"})},
  };
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRows(Records(c.records), c.rows);
  }
}

// Claim 2 names claims 11, 12 and 21, which are roots; the label (1) is not
// found in any of them.
TEST(TreeRows, LabelOfClaimOneIsNotFoundInLongerNumbers) {
  DependencyRecords records(21, u"(*)");
  records[1] = u"(11),(12),(21)";
  const TreeRows rows = BuildTreeRows(records);
  EXPECT_EQ(rows, ReferenceBuildTreeRows(records));
  EXPECT_EQ(rows[0], u"(1)");
  EXPECT_EQ(rows[1], u"(3)");
  EXPECT_EQ(std::count(rows.begin(), rows.end(), u"└(2)"), 3);
}

TEST(TreeRows, ClaimWithThreeParentsIsShownUnderEachWithItsDependents) {
  DependencyRecords records(40, u"(1)");
  records[0] = u"(*)";
  records.push_back(u"(2),(3),(32)");
  records.push_back(u"(41)");
  const TreeRows rows = BuildTreeRows(records);
  EXPECT_EQ(rows, ReferenceBuildTreeRows(records));
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i] == u"  └(41)") shown.push_back(i);
  }
  ASSERT_EQ(shown.size(), 3u);
  for (const std::size_t i : shown) EXPECT_EQ(rows[i + 1], u"    └(42)");
  EXPECT_EQ(rows.size(), 1 + 39 + 3 + 3 + 1u);
}

// A chain as long as the records, the deepest tree there is.
TEST(TreeRows, DeepChainIsBuiltRowByRow) {
  constexpr std::int64_t kClaims = 3000;
  DependencyRecords records{u"(*)"};
  for (std::int64_t c = 2; c <= kClaims; ++c) records.push_back(u"(" + NumberText(c - 1) + u")");
  const TreeRows rows = BuildTreeRows(records);
  ASSERT_EQ(rows.size(), kClaims + 1u);
  const std::size_t depth = kClaims - 1;
  EXPECT_EQ(rows[kClaims - 1], Text(2 * (depth - 1), u' ') + u"└(" + NumberText(kClaims) + u")");
  EXPECT_EQ(rows.back(), u"");
}

}  // namespace
}  // namespace zelkit::testing
