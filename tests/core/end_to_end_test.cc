// Claims texts through the whole run, to the finished tree text.
#include <gtest/gtest.h>

#include <cstdint>

#include "text/text.h"
#include "support/test_texts.h"
#include "support/tree_test_support.h"
#include "zelkit/zelkit.h"

namespace zelkit::testing {
namespace {

// Claim 3 names claims 1 and 2, so it is drawn, with claim 4, under both.
const Text kTreeOfFourClaims = Lines({u"1", u"├2", u"｜└3", u"｜　└4", u"└3", u"　└4", u""});

TEST(EndToEnd, FourClaimsOnOneLineEachGiveTheTree) {
  const Text input =
      u"【請求項１】Ａを備える装置。"
      u"【請求項２】請求項１に記載の装置。"
      u"【請求項３】請求項１又は２に記載の装置。"
      u"【請求項４】請求項３に記載の装置。";
  EXPECT_EQ(AnalyseDependencies(input), Records(u"(*) (1) (1),(2) (3)"));
  EXPECT_EQ(RunAnalysis(input), kTreeOfFourClaims);
}

TEST(EndToEnd, PastedClaimsWithLineBreaksGiveTheTree) {
  EXPECT_EQ(RunAnalysis(kDriveUnitClaims), kDriveUnitTree);
  EXPECT_EQ(kDriveUnitTree, kTreeOfFourClaims);
}

TEST(EndToEnd, TextsWithoutClaimsGiveTheSingleRow) {
  EXPECT_EQ(RunAnalysis(u""), u"(1)");
  EXPECT_EQ(RunAnalysis(u"特許請求の範囲"), u"(1)");
  EXPECT_EQ(RunAnalysis(u"【請求項１】Ａを備える装置。"), u"1\r\n");
}

// Claim k names claims 1 to k−1: the tree of 30 claims has 2^29 rows.
Text ClaimsNamingAllEarlier(std::int64_t claims) {
  Text text = u"【請求項1】Ａ。";
  for (std::int64_t k = 2; k <= claims; ++k) {
    text += u"【請求項" + NumberText(k) + u"】請求項1～" + NumberText(k - 1) +
            u"のいずれかに記載のＡ。";
  }
  return text;
}

// The limits reach the construction, the default ones and those of the caller.
// The size message itself is checked on the records.
TEST(EndToEnd, TreeLimitsReachTheConstruction) {
  EXPECT_THROW(RunAnalysis(ClaimsNamingAllEarlier(30)), TreeTooLargeError);
  const Text input = ClaimsNamingAllEarlier(5);  // 1 + 1 + 2 + 4 + 8 rows
  EXPECT_NO_THROW(RunAnalysis(input, {.max_rows = 16}));
  EXPECT_THROW(RunAnalysis(input, {.max_rows = 15}), TreeTooLargeError);
}

}  // namespace
}  // namespace zelkit::testing
