// Pairs of claims sections for the comparison's benchmark, and for whole
// runs of zelkit-tree --compare (zelkit_claims_text pair WHICH before|after).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "zelkit/zelkit.h"

namespace zelkit::bench {

// Pairs of sections at the input limit (8 MiB of UTF-8 each) that could make
// a comparison quadratic: one claim whose long body changes all along; 60,000
// claims of one and the same text; 60,000 alike claims each slightly changed.
inline Text LongClaim(char16_t filler) {
  Text text = u"【請求項１】";
  for (int i = 0; i < 2'700'000; ++i) text += (i % 97 == 0) ? filler : static_cast<char16_t>(u'あ' + i % 40);
  return text + u"。";
}

inline Text SameClaims(const Text& body) {
  Text text;
  for (int i = 1; i <= 60'000; ++i) {
    const std::string n = std::to_string(i);
    text += u"【請求項" + Text(n.begin(), n.end()) + u"】" + body + u"\n";
  }
  return text;
}

inline Text AlikeClaims(char16_t mark) {
  Text text;
  for (int i = 1; i <= 60'000; ++i) {
    const std::string n = std::to_string(i);
    const std::string m = std::to_string(i > 1 ? i - 1 : 1);
    text += u"【請求項" + Text(n.begin(), n.end()) + u"】前記部材" + (i % 3 == 0 ? Text(1, mark) : Text()) +
            u"を備える、請求項" + Text(m.begin(), m.end()) + u"に記載の装置。\n";
  }
  return text;
}

inline std::pair<Text, Text> PairAtTheLimit(std::int64_t which) {
  switch (which) {
    case 0: return {LongClaim(u'Ａ'), LongClaim(u'Ｂ')};
    case 1: return {SameClaims(u"前記部材を備える、請求項１に記載の装置。"), SameClaims(u"前記部材を備える、請求項１に記載の装置。")};
    default: return {AlikeClaims(u'Ａ'), AlikeClaims(u'Ｂ')};
  }
}

inline const char* PairName(std::int64_t which) {
  return which == 0 ? "one long claim" : which == 1 ? "same claims" : "alike claims";
}

// The names zelkit_claims_text knows the pairs by, by PairAtTheLimit's which.
inline constexpr const char* kPairArguments[] = {"long", "same", "alike"};

}  // namespace zelkit::bench
