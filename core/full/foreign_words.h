// The words each language writes claims and citations with, and the
// character tests the readings of English, Chinese and Korean claims share
// (full/foreign_claims.h, full/foreign_reading.h).
//
//   const LanguageWords& words = WordsOf(ClaimLanguage::kEnglish);
//   WordAt(u"Claims 1", 0, 8, u"claims", words.english);  // 6: any case, whole words
#pragma once

#include <cstddef>
#include <span>

#include "text/text.h"
#include "zelkit/report.h"

namespace zelkit {

// The words of one language. English words match in any case and only as
// whole words; the others as written.
struct LanguageWords {
  bool english = false;
  std::span<const TextView> claim_words;  // longest first: claims before claim
  std::span<const TextView> or_words;
  std::span<const TextView> and_words;
  std::span<const TextView> commas;
  std::span<const TextView> range_marks;
  TextView range_close;                   // 까지 after a range begun with 부터
  TextView ordinal_before;                // 第, 제
  TextView ordinal_after;                 // 项, 항
  std::span<const TextView> either_after;  // behind a list: 任一项, 중 어느 한
  std::span<const TextView> deleted_bodies;  // lowercased for English
  std::span<const TextView> end_lines;     // lines that end the claims
  std::span<const TextView> other_document_ends;  // 号, 호: a document's name ends so
  TextView possessive;                     // 的, 의: between that name and the claim
  std::span<const TextView> preceding;     // 前述, 上述: the claims before this one
};

// English, Chinese or Korean (anything else: English).
const LanguageWords& WordsOf(ClaimLanguage language);

inline bool IsBlank(char16_t c) { return c == u' ' || c == u'\u3000' || c == u'\t' || c == u'\u00A0'; }
inline bool IsSpace(char16_t c) { return IsBlank(c) || c == u'\r' || c == u'\n'; }
inline bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
inline bool IsHangul(char16_t c) { return c >= u'\uAC00' && c <= u'\uD7A3'; }
inline char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

template <typename Skip>
std::size_t SkipWhile(TextView text, std::size_t pos, std::size_t end, Skip skip) {
  while (pos < end && skip(text[pos])) ++pos;
  return pos;
}

// The length of word at pos within end, or 0: English in any case, and a
// word of letters only where no letter follows.
std::size_t WordAt(TextView text, std::size_t pos, std::size_t end, TextView word, bool english);
// The length of word at pos within end, or 0, where blanks in the text
// count for nothing (the word's own blanks too): Korean is spaced as each
// writer pleases, 중 어느 한 항, 중어느 한항, 중 에서 선택된.
std::size_t LooseWordAt(TextView text, std::size_t pos, std::size_t end, TextView word);
std::size_t AnyLooseWordAt(TextView text, std::size_t pos, std::size_t end, std::span<const TextView> words);
// The length of the first of words at pos, or 0.
std::size_t AnyWordAt(TextView text, std::size_t pos, std::size_t end, std::span<const TextView> words,
                      bool english);

}  // namespace zelkit
