// The error a call throws, for tests that check messages.
//
//   const auto error = ErrorOf<EConvertError>([&] { TextNumber(u"x"); });
//   ASSERT_TRUE(error);  EXPECT_EQ(error->message(), u"'x' は整数ではありません");
//
// std::nullopt when run returns normally; an error of another type passes on.
#pragma once

#include <optional>
#include <utility>

namespace zelkit::testing {

template <typename Error, typename Run>
std::optional<Error> ErrorOf(Run&& run) {
  try {
    std::forward<Run>(run)();
  } catch (const Error& error) {
    return error;
  }
  return std::nullopt;
}

}  // namespace zelkit::testing
