#include <gtest/gtest.h>

#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

TEST(RunAnalysis, EmptyTextGivesTheSingleRowWithItsBrackets) {
  EXPECT_EQ(RunAnalysis(u""), u"(1)");
}

// A quote of up to 40 characters is shown as it is; a longer one as its
// first 20, "…" and its length. The error's own message is never cut.
TEST(DisplayMessage, ShortensLongQuotesOnly) {
  const Text forty(40, u'9');
  const Text forty_one(41, u'9');
  EXPECT_EQ(DisplayMessage(EConvertError(u"")), u"'' は整数ではありません");
  EXPECT_EQ(DisplayMessage(EConvertError(forty)), u"'" + forty + u"' は整数ではありません");
  EXPECT_EQ(DisplayMessage(EConvertError(forty_one)),
            u"'99999999999999999999…（41 文字）' は整数ではありません");
  EXPECT_EQ(EConvertError(forty_one).message(), u"'" + forty_one + u"' は整数ではありません");
  EXPECT_EQ(DisplayMessage(TreeTooLargeError(forty_one)), forty_one);
}

}  // namespace
}  // namespace zelkit
