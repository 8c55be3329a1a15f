// Exploding trees are refused before they are built, with a message that
// says how large the tree would be.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "support/draw_claim_tree.h"
#include "support/error_of.h"
#include "support/tree_test_support.h"
#include "support/tree_rows.h"

namespace zelkit::testing {
namespace {

// Claim k names every claim before it: claim k appears 2^(k−2) times.
DependencyRecords EveryClaimNamesAllEarlier(std::int64_t claims) {
  DependencyRecords records{u"(*)"};
  for (std::int64_t k = 2; k <= claims; ++k) {
    Text record;
    for (std::int64_t p = 1; p < k; ++p) record += (p > 1 ? u",(" : u"(") + NumberText(p) + u")";
    records.push_back(record);
  }
  return records;
}

Text TooLargeMessage(const std::function<void()>& run) {
  const auto error = ErrorOf<TreeTooLargeError>(run);
  return error ? error->message() : u"no TreeTooLargeError";
}

TEST(TreeLimits, ExplodingRecordsAreRefusedWithTheirSize) {
  const DependencyRecords records = EveryClaimNamesAllEarlier(30);
  EXPECT_EQ(MeasureTree(records).rows, std::uint64_t{1} << 29);
  EXPECT_EQ(TooLargeMessage([&] { BuildTreeRows(records); }),
            u"樹形図が大きすぎます：536,870,912 行になります（上限 1,000,000 行）");
}

TEST(TreeLimits, SizeBeyondSixtyFourBitsIsReportedAsExceedingTheLimit) {
  const DependencyRecords records = EveryClaimNamesAllEarlier(100);
  EXPECT_EQ(MeasureTree(records).rows, UINT64_MAX);
  EXPECT_EQ(TooLargeMessage([&] { BuildTreeRows(records); }),
            u"樹形図が大きすぎます：行数が上限 1,000,000 行を超えます");
}

// The tree of the worked example: 6 claim rows, drawn as 27 code units.
TEST(TreeLimits, LimitsAreSettableAndExact) {
  const DependencyRecords records = Records(u"(*) (1) (1),(2) (3)");
  EXPECT_EQ(DrawClaimTree(BuildTreeRows(records)).size(), 27u);
  EXPECT_NO_THROW(BuildTreeRows(records, {.max_rows = 6, .max_chars = 27}));
  EXPECT_EQ(TooLargeMessage([&] { BuildTreeRows(records, {.max_rows = 5}); }),
            u"樹形図が大きすぎます：6 行になります（上限 5 行）");
  EXPECT_EQ(TooLargeMessage([&] { BuildTreeRows(records, {.max_chars = 26}); }),
            u"樹形図が大きすぎます：27 文字になります（上限 26 文字）");
}

TEST(TreeLimits, CharacterLimitCatchesDeepTreesWithFewRows) {
  // 20,000 claims in one chain: few enough rows, but 2·10^8 code units.
  DependencyRecords records{u"(*)"};
  for (std::int64_t c = 2; c <= 20'000; ++c) records.push_back(u"(" + NumberText(c - 1) + u")");
  const TreeSize size = MeasureTree(records);
  EXPECT_EQ(size.rows, 20'000u);
  EXPECT_GT(size.chars, AnalysisLimits{}.max_chars);
  EXPECT_EQ(TooLargeMessage([&] { BuildTreeRows(records); }),
            u"樹形図が大きすぎます：" + CountText(size.chars) +
                u" 文字になります（上限 50,000,000 文字）");
}

TEST(TreeLimits, ErrorIsAnAnalysisErrorWithTheMessageInUtf8) {
  const auto error =
      ErrorOf<AnalysisError>([] { BuildTreeRows(Records(u"(*) (1)"), {.max_rows = 1}); });
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "樹形図が大きすぎます：2 行になります（上限 1 行）");
}

}  // namespace
}  // namespace zelkit::testing
