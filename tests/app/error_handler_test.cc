#include "error_handler.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "qstring_printer.h"
#include "zelkit/zelkit.h"

namespace zelkit::app {
namespace {

// A full stop is added only when the message ends in a character that sorts
// after "." (U+002E).
TEST(DefaultErrorHandler, AddsAFullStopAfterCharactersThatSortAfterIt) {
  const struct {
    const char16_t* message;
    const char16_t* shown;
  } kCases[] = {
      {u"'' は整数ではありません", u"'' は整数ではありません."},
      {u"", u""},
      {u"Done.", u"Done."},
      {u"Why?", u"Why?."},   // "?" U+003F sorts after "."
      {u"Stop!", u"Stop!"},  // "!" U+0021 sorts before it
      {u"a-", u"a-"},        // U+002D, just before
      {u"a/", u"a/."},       // U+002F, just after
      {u"終わり。", u"終わり。."},
  };
  for (const auto& [message, shown] : kCases) {
    EXPECT_EQ(WithFullStop(QString::fromUtf16(message)), QString::fromUtf16(shown))
        << QString::fromUtf16(message).toStdString();
  }
}

TEST(DefaultErrorHandler, ShowsTheAnalysisOwnMessage) {
  EXPECT_EQ(ErrorMessage(std::make_exception_ptr(EConvertError(u""))), "'' は整数ではありません");
  EXPECT_EQ(ErrorMessage(std::make_exception_ptr(std::out_of_range("index 3"))), "index 3");
}

// A tree over the limits is worded for the window: why it explodes, its size
// with thousands separators, and where the claims can be read instead.
TEST(DefaultErrorHandler, TreeOverTheLimitsSaysWhyAndWhereToLook) {
  Text claims = u"【請求項1】Ａ。";
  for (int k = 2; k <= 30; ++k) {
    claims += u"【請求項" + QString::number(k).toStdU16String() + u"】請求項1～" +
              QString::number(k - 1).toStdU16String() + u"のいずれかに記載のＡ。";
  }
  const QString rows = ErrorMessage(std::make_exception_ptr(
      TreeTooLargeError(u"", TreeTooLargeError::Measure::kRows, 536'870'912, 1'000'000)));
  EXPECT_TRUE(rows.startsWith(QStringLiteral(
      "クレームツリーが大きすぎるため表示できません: 536,870,912 行になり、上限の 1,000,000 行を超えます。")))
      << rows.toStdString();
  EXPECT_TRUE(rows.contains(QStringLiteral("同じ部分木が何度も繰り返して描かれ"))) << rows.toStdString();
  EXPECT_TRUE(rows.contains(QStringLiteral("ツール → 解析結果"))) << rows.toStdString();

  // The run raises it with its numbers.
  try {
    RunAnalysis(claims);
    FAIL() << "no error";
  } catch (...) {
    EXPECT_EQ(ErrorMessage(std::current_exception()), rows);
  }
  const QString beyond = ErrorMessage(std::make_exception_ptr(
      TreeTooLargeError(u"", TreeTooLargeError::Measure::kChars, UINT64_MAX, 50'000'000)));
  EXPECT_TRUE(beyond.contains(QStringLiteral("文字数が上限の 50,000,000 文字を超えます"))) << beyond.toStdString();
  // The reference limit keeps the analysis' own words.
  EXPECT_EQ(ErrorMessage(std::make_exception_ptr(TreeTooLargeError(u"請求項の参照が多すぎます"))),
            "請求項の参照が多すぎます");
}

}  // namespace
}  // namespace zelkit::app
