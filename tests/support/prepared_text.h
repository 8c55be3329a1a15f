// The prepared text whole, for the tests that set it beside the lines the
// scan prepares one at a time (PreparedLines).
//
//   PrepareClaimText(u"【請求項１】Ａ。\r\n【請求項２】請求項１又は２…")
//     == {u"【請求項1】Ａ。", u"【請求項2】請求項1、2…"}
#pragma once

#include "exact/prepare.h"

namespace zelkit {

// The whole text with the replacements applied (AppendNormalised).
Text NormaliseClaimText(TextView text);

// Every line PreparedLines gives, collected.
ClaimLines PrepareClaimText(TextView input_text);

}  // namespace zelkit
