#include "exact/records.h"

#include <gtest/gtest.h>

namespace zelkit {
namespace {

TEST(BuildDependencyRecords, OneRecordPerEntryWithEveryNumberInBrackets) {
  struct Case {
    TextView reference_list;
    DependencyRecords expected;
  };
  const Case cases[] = {
      {u";*;1;1,2;1,2,3", {u"(*)", u"(1)", u"(1),(2)", u"(1),(2),(3)"}},
      {u";*;*;5,1;1,10,11", {u"(*)", u"(*)", u"(5),(1)", u"(1),(10),(11)"}},
      {u";*;01", {u"(*)", u"(01)"}},           // leading zeros stay
      {u"", {}},
      {u";*", {u"(*)"}},
      {u";1,2,1", {u"(1),(2),(1)"}},           // repeats stay
      {u";3;*", {u"(3)", u"(*)"}},             // the first claim need not be independent
      {u";1,,2", {u"(1),(),(2)"}},
      {u"1;2", {u"(1)", u"(2)"}},              // only a leading ";" is removed
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BuildDependencyRecords(c.reference_list), c.expected) << ToUtf8(c.reference_list);
  }
}

}  // namespace
}  // namespace zelkit
