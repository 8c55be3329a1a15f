#include "support/draw_claim_tree.h"

#include <gtest/gtest.h>

#include "support/reference_draw_claim_tree.h"
#include "support/tree_test_support.h"

namespace zelkit::testing {
namespace {

struct DrawCase {
  const char* name;
  TreeRows rows;
  Text output;
};

// Every case is checked against the fast drawing and the literal one.
void ExpectDrawing(const DrawCase& c) {
  SCOPED_TRACE(c.name);
  EXPECT_EQ(DrawClaimTree(c.rows), c.output);
  EXPECT_EQ(ReferenceDrawClaimTree(c.rows), c.output);
}

TEST(DrawClaimTree, DrawsBranchesJumpsBackAndRepeatedSubtrees) {
  const DrawCase cases[] = {
      {"typical claims text",
       Rows({u"(1)", u"└(2)", u"··└(3)", u"····└(4)", u"··└(5)", u"└(6)", u"··└(7)", u"(8)",
             u"└(9)"}),
       Lines({u"1", u"├2", u"｜├3", u"｜｜└4", u"｜└5", u"└6", u"　└7", u"8", u"└9", u""})},
      {"a jump back of two levels",
       Rows({u"(1)", u"└(2)", u"··└(3)", u"····└(4)", u"······└(5)", u"··└(6)", u"(7)",
             u"└(8)"}),
       Lines({u"1", u"└2", u"　├3", u"　｜└4", u"　｜　└5", u"　└6", u"7", u"└8", u""})},
      {"the single row keeps its brackets", Rows({u"(1)"}, false), u"(1)"},
      {"without the closing row the last row keeps its brackets",
       Rows({u"(1)", u"└(2)", u"└(3)"}, false), Lines({u"1", u"├2", u"└(3)"})},
      {"claim shown under two parents",
       Rows({u"(1)", u"└(2)", u"··└(3)", u"····└(4)", u"└(3)", u"··└(4)"}),
       Lines({u"1", u"├2", u"｜└3", u"｜　└4", u"└3", u"　└4", u""})},
  };
  for (const DrawCase& c : cases) ExpectDrawing(c);
}

TEST(DrawClaimTree, HandlesTheEdgesOfTheRows) {
  const DrawCase cases[] = {
      {"no rows", {}, u""},
      {"one independent claim", Rows({u"(1)"}), u"1\r\n"},
      {"several roots", Rows({u"(1)", u"(2)", u"(3)"}), Lines({u"1", u"2", u"3", u""})},
      // The row below the connector's column has a tee, two levels up.
      {"jump back to a row with a tee",
       Rows({u"(1)", u"└(2)", u"··└(3)", u"····└(4)", u"└(5)", u"└(6)"}),
       Lines({u"1", u"├2", u"｜└3", u"｜　└4", u"├5", u"└6", u""})},
      {"multi-digit labels lose every bracket", Rows({u"(12)", u"└(3)(4)"}),
       Lines({u"12", u"└34", u""})},
      // Pairs are taken from the left: three spaces leave one.
      {"odd spaces leave one ASCII space", Rows({u"(1)", u"└(2)", u"···└(3)"}),
       Lines({u"1", u"└2", u"　 └3", u""})},
      {"the last element only has its spaces converted", Rows({u"(1)", u"··└(2)"}, false),
       Lines({u"1", u"　└(2)"})},
      {"an empty row in the middle", Rows({u"(1)", u"", u"└(2)"}),
       Lines({u"1", u"", u"└2", u""})},
  };
  for (const DrawCase& c : cases) ExpectDrawing(c);
}

}  // namespace
}  // namespace zelkit::testing
