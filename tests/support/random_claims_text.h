// Seeded claims texts with citations of every kind the readings know, for
// tests that hold a fast stage to its yardstick over many texts.
//
//   SeededRandom random(seed);
//   const Text text = RandomClaimsText(random);
#pragma once

#include <cstdint>

#include "support/seeded_random.h"
#include "text/text.h"

namespace zelkit::testing {

inline Text Number(SeededRandom& random, std::int64_t n) {
  Text digits = NumberText(n);
  if (random.Chance(60)) {
    for (char16_t& c : digits) c = static_cast<char16_t>(c - u'0' + u'０');
  }
  return digits;
}

// A claim's body: citations of every kind the readings know, and the
// things that set them apart: formula tags, references into other
// documents, deleted claims, ranges the exact reading cuts short.
inline Text RandomBody(SeededRandom& random, std::int64_t c, std::int64_t n) {
  const auto any = [&] { return Number(random, random.Between(1, n + 2)); };
  const auto earlier = [&] { return Number(random, random.Between(1, c > 1 ? c - 1 : 1)); };
  switch (random.Between(1, 12)) {
    case 1: return u"Ａを備える装置。";
    case 2: return u"（削除）";
    case 3: return u"請求項" + earlier() + u"に記載の装置。";
    case 4: return u"請求項" + earlier() + u"、" + any() + u"又は" + earlier() + u"に記載の装置。";
    case 5: return u"請求項" + earlier() + u"～" + any() + u"のいずれか一項に記載の装置。";
    case 6: return u"請求項" + earlier() + u"乃至請求項" + any() + u"のいずれかに記載の装置。";
    case 7: return u"式【化" + Number(random, 1) + u"】の化合物。請求項" + earlier() + u"に記載の。";
    case 8: return u"特許第１２３号の請求項" + any() + u"に記載の装置。";
    case 9: return u"請求項" + earlier() + u"及び請求項" + any() + u"に記載の装置。";
    case 10: return u"請求項に記載の装置。";
    case 11: return u"請求項" + earlier() + u"から" + any() + u"までに記載の。\r\n【表１】表。";
    default: return u"請求項" + any() + u"に記載の装置。";
  }
}

inline Text RandomClaimsText(SeededRandom& random) {
  Text text;
  if (random.Chance(30)) text += random.Chance(50) ? u"【書類名】特許請求の範囲\r\n" : u"前文\r\n";
  const std::int64_t n = random.Between(0, 12);
  for (std::int64_t c = 1; c <= n; ++c) {
    const std::int64_t roll = random.Between(1, 100);
    const std::int64_t number = roll <= 85 ? c : roll <= 90 ? c + 1 : roll <= 95 ? c - 1 : 0;
    text += u"【請求項" + Number(random, number) + u"】";
    if (random.Chance(50)) text += u"\r\n　";
    text += RandomBody(random, c, n);
    if (random.Chance(80)) text += u"\r\n";
  }
  if (random.Chance(20)) text += u"【発明の詳細な説明】請求項１に記載の。";
  return text;
}

}  // namespace zelkit::testing
