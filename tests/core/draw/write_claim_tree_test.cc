// The tree drawn straight from the walk against the row list drawn row by
// row (the seeded comparison with the literal procedures is in
// equivalence_test.cc): in UTF-16 and UTF-8, with CR LF and LF, in blocks.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/draw_claim_tree.h"
#include "draw/write_claim_tree.h"
#include "support/tree_test_support.h"
#include "text/text.h"
#include "tree/claim_dependents.h"
#include "support/tree_rows.h"

namespace zelkit::testing {
namespace {

// Collects the blocks and checks their sizes: full blocks, then one that is
// not empty.
class CollectingSink : public TreeSink {
 public:
  explicit CollectingSink(std::size_t block_bytes) : block_bytes_(block_bytes) {}
  void Write(std::string_view block) override {
    EXPECT_FALSE(block.empty());
    EXPECT_LE(block.size(), block_bytes_);
    EXPECT_TRUE(text.size() % block_bytes_ == 0) << "a short block before the last one";
    text += block;
  }
  std::string text;

 private:
  std::size_t block_bytes_;
};

std::string Streamed(const ClaimDependents& dependents, LineBreak line_break,
                     std::size_t block_bytes = kTreeBlockBytes) {
  CollectingSink sink(block_bytes);
  WriteTreeUtf8(dependents, line_break, sink, block_bytes);
  return sink.text;
}

std::string WithLf(std::string text) {
  std::string lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
  }
  return lines;
}

// Every form of the walk's drawing against DrawClaimTree(BuildTreeRows(…)).
void ExpectDrawnAlike(const DependencyRecords& records) {
  const Text expected = DrawClaimTree(BuildTreeRows(records, {UINT64_MAX, UINT64_MAX}));
  const std::string expected_utf8 = ToUtf8(expected);
  const ClaimDependents dependents = IndexOfRecords(records);
  const TreeSize size = MeasureTree(dependents);
  EXPECT_EQ(DrawTreeText(dependents, size), expected);
  EXPECT_EQ(DrawTreeUtf8(dependents, size), expected_utf8);
  EXPECT_EQ(Streamed(dependents, LineBreak::kCrLf), expected_utf8);
  EXPECT_EQ(Streamed(dependents, LineBreak::kLf), WithLf(expected_utf8));
}

// Claim k names every earlier claim: 2^(k−1) rows for k claims.
DependencyRecords EveryEarlierClaim(int claims) {
  DependencyRecords records{u"(*)"};
  for (int c = 2; c <= claims; ++c) {
    Text record;
    for (int p = 1; p < c; ++p) record += (p > 1 ? u",(" : u"(") + NumberText(p) + u")";
    records.push_back(record);
  }
  return records;
}

TEST(WriteClaimTree, SmallTreesAreDrawnAsTheRowListIs) {
  for (const std::u16string_view records : {
           u"",                         // the single row (1), no line break
           u"(*)",                      // one claim
           u"(*) (1) (2) (3)",          // a chain
           u"(*) (1) (1) (*) (4) (4)",  // two roots
           u"(*) (1) (1),(2) (3) (3)",  // a claim under two parents, with children
           u"(*) (1),(2) (9) (1)",      // itself, above n
           u"(*) (1) (2) (3) (4) (2) (1) (*) (8)",
       }) {
    SCOPED_TRACE(ToUtf8(records));
    ExpectDrawnAlike(Records(records));
  }
}

// From 8,192 to 1,048,576 rows; the rows run deep, with bars and fillers.
TEST(WriteClaimTree, LargeTreesAreDrawnAsTheRowListIs) {
  for (const int claims : {14, 17, 21}) {
    SCOPED_TRACE(claims);
    ExpectDrawnAlike(EveryEarlierClaim(claims));
  }
}

// Rows meet the ends of blocks anywhere: inside a glyph, a number, CR LF.
TEST(WriteClaimTree, BlocksOfAnySizeHoldTheSameText) {
  const ClaimDependents dependents = IndexOfRecords(Records(u"(*) (1) (1),(2) (3) (3) (*) (6) (1),(6)"));
  const std::string whole = DrawTreeUtf8(dependents, MeasureTree(dependents));
  for (const std::size_t block_bytes : {1u, 2u, 3u, 5u, 7u, 64u}) {
    SCOPED_TRACE(block_bytes);
    EXPECT_EQ(Streamed(dependents, LineBreak::kCrLf, block_bytes), whole);
  }
}

}  // namespace
}  // namespace zelkit::testing
