// What the module says itself, for the module's files to share.
#pragma once

#include <string_view>

namespace zelkit::python {

// What to do with an input over the limit: the module has no option to raise
// it, as the tool's --max-input-bytes does.
inline constexpr std::u16string_view kTooLargeAdvice = u"請求の範囲だけを渡してください";

}  // namespace zelkit::python
