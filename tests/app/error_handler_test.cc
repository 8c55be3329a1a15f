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

}  // namespace
}  // namespace zelkit::app
