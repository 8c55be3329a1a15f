#include "exact/claim_pattern.h"

#include <gtest/gtest.h>

namespace zelkit {
namespace {

std::vector<Text> AllMatches(TextView line) {
  ClaimReferencePattern pattern;
  std::vector<Text> matches;
  std::size_t from = 0;
  while (auto match = pattern.NextMatch(line, from)) matches.emplace_back(*match);
  return matches;
}

TEST(ClaimReferencePattern, MatchesTypicalReferences) {
  struct Case {
    TextView line;
    std::vector<Text> matches;
  };
  const Case cases[] = {
      {u"請求項1に記載の", {u"請求項1"}},
      {u"請求項1、2に記載の", {u"請求項1、2"}},
      {u"請求項1～3のいずれか", {u"請求項1～3"}},
      {u"請求項1～3、5に記載の", {u"請求項1～3、5"}},
      {u"請求項1、3～5に記載の", {u"請求項1、3～5"}},
      {u"請求項1、2、3、4に記載の", {u"請求項1、2、3"}},  // the 4 belongs to no match
      {u"請求項1、請求項2に記載の", {u"請求項1、", u"請求項2"}},
      {u"請求項1～請求項3のいずれか", {u"請求項1～", u"請求項3"}},
      {u"【請求項12】", {u"【請求項12"}},
      {u"請求項に記載の", {}},
      {u"請求項一に記載の", {}},
      {u"請求項第1項", {}},
      // Greedy digits: with no second separator the second number runs on.
      {u"請求項1、234567", {u"請求項1、234567"}},
      {u"請求項1、2345678", {u"請求項1、234567"}},
      {u"請求項123456789", {u"請求項123456789"}},
      {u"請求項1～2～3", {u"請求項1～2～3"}},
      // Only the fullwidth tilde U+FF5E is a range mark, not the wave dash.
      {u"請求項1\u301C3", {u"請求項1"}},
      // 【 is part of a match only right before 請求項.
      {u"【化1】請求項2", {u"請求項2"}},
  };
  for (const auto& c : cases) EXPECT_EQ(AllMatches(c.line), c.matches) << ToUtf8(c.line);
}

TEST(ClaimReferencePattern, LoneSurrogatesNeitherFailNorHideReferences) {
  const char16_t high = 0xD800;
  const char16_t low = 0xDC00;
  const Text line = Text{high} + u"請求項1" + Text{low} + u"、請求項2" + Text{high};
  EXPECT_EQ(AllMatches(line), (std::vector<Text>{u"請求項1", u"請求項2"}));
  const Text pair = Text{high, low} + u"請求項3";
  EXPECT_EQ(AllMatches(pair), std::vector<Text>{u"請求項3"});
}

TEST(ClaimReferencePattern, MatchesAroundNulAndToTheEndOfTheLine) {
  const Text line = Text(u"請求項1") + char16_t{0} + u"請求項22";
  EXPECT_EQ(AllMatches(line), (std::vector<Text>{u"請求項1", u"請求項22"}));
}

}  // namespace
}  // namespace zelkit
