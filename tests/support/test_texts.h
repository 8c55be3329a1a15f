// Texts that several test programs share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zelkit/zelkit.h"

namespace zelkit::testing {

// A drive unit's claims as pasted, each line ended by CR LF: claim 2 names
// claim 1, claim 3 names claims 1 and 2, claim 4 names claim 3.
inline const Text kDriveUnitClaims =
    u"【請求項１】\r\n"
    u"　モータと、前記モータを制御する制御部と、を備える駆動装置。\r\n"
    u"【請求項２】\r\n"
    u"　前記制御部はインバータを含む、請求項１に記載の駆動装置。\r\n"
    u"【請求項３】\r\n"
    u"　前記モータはブラシレスモータである、請求項１又は２に記載の駆動装置。\r\n"
    u"【請求項４】\r\n"
    u"　冷却ファンをさらに備える、請求項３に記載の駆動装置。\r\n";

// Its tree: claim 3 is drawn, with claim 4, under both claims it names.
inline const Text kDriveUnitTree = u"1\r\n├2\r\n｜└3\r\n｜　└4\r\n└3\r\n　└4\r\n";

// The UTF-16 code units of text as bytes, in either order.
inline std::string Utf16Bytes(std::u16string_view text, bool big_endian) {
  std::string bytes;
  for (const char16_t unit : text) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// A claims section from bodies: claim k is 【請求項k】, then after_header,
// then bodies[k − 1] and line_end.
inline Text ClaimsOfBodies(const std::vector<Text>& bodies, std::u16string_view after_header = u"",
                           std::u16string_view line_end = u"\r\n") {
  Text text;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    text += u"【請求項" + Text(n.begin(), n.end()) + u"】";
    text += after_header;
    text += bodies[i];
    text += line_end;
  }
  return text;
}

}  // namespace zelkit::testing
