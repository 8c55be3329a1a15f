// The characters claim terms are written in, as the drafting checks read
// them: a term (モータ, 制御部, 第１電極, ＣＰＵ) is a run of kanji, katakana,
// letters and digits; hiragana, punctuation and brackets end it.
//
//   IsTermChar(u'部') && IsTermChar(u'ー') && !IsTermChar(u'を')
//   TermCharAt(u"モータ及びセンサ", 3) == false  // 及び joins two terms
#pragma once

#include <cstddef>

#include "text/text.h"

namespace zelkit {

inline bool IsKanji(char16_t c) {
  return (c >= u'\u4E00' && c <= u'\u9FFF') || (c >= u'\u3400' && c <= u'\u4DBF') || c == u'々' ||
         c == u'〆' || c == u'ヶ';
}

inline bool IsKatakana(char16_t c) { return c >= u'\u30A1' && c <= u'\u30FC' && c != u'\u30FB'; }

inline bool IsHiragana(char16_t c) { return c >= u'\u3041' && c <= u'\u309F'; }

inline bool IsLetterOrDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
         (c >= u'\uFF10' && c <= u'\uFF19') || (c >= u'\uFF21' && c <= u'\uFF3A') ||
         (c >= u'\uFF41' && c <= u'\uFF5A') || (c >= u'\u0391' && c <= u'\u03C9');
}

inline bool IsTermChar(char16_t c) { return IsKanji(c) || IsKatakana(c) || IsLetterOrDigit(c); }

// A kanji that, with the hiragana behind it, joins two terms rather than
// belonging to one: 及び, 又は, 並びに, 若しくは, 或いは, 乃至.
inline bool IsJoiningKanji(TextView text, std::size_t at) {
  const char16_t c = text[at];
  const char16_t next = at + 1 < text.size() ? text[at + 1] : u'\0';
  switch (c) {
    case u'及': return next == u'び';
    case u'又': return next == u'は';
    case u'並': return next == u'び';
    case u'若': return next == u'し';
    case u'或': return next == u'い';
    case u'乃': return next == u'至';
    case u'至': return at > 0 && text[at - 1] == u'乃';
    default: return false;
  }
}

inline bool TermCharAt(TextView text, std::size_t at) {
  return at < text.size() && IsTermChar(text[at]) && !IsJoiningKanji(text, at);
}

}  // namespace zelkit
