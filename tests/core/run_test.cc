#include <gtest/gtest.h>

#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

TEST(RunAnalysis, EmptyTextGivesTheSingleRowWithItsBrackets) {
  EXPECT_EQ(RunAnalysis(u""), u"(1)");
}

}  // namespace
}  // namespace zelkit
