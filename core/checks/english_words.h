// The words of English claims as the antecedent check reads them: what a
// word does in a noun phrase, and the stem by which terms are compared.
//
//   ClassifyEnglishWord(u"the") == kReferenceWord
//   ClassifyEnglishWord(u"comprising") == kPhraseEnd
//   EnglishStem(u"batteries") == EnglishStem(u"battery")
//   EnglishStem(u"selection") == EnglishStem(u"selected")  // a step names its act
//
// Words are lowercase ASCII letters, digits, hyphens and apostrophes, or any
// other letter; a word not listed is a word of a term (kTermWord). The stem
// folds the plural and the common endings of a verb and its noun together:
// it is only ever compared with other stems, so a word that two forms share
// with a third is at worst read as introduced when it was not.
#pragma once

#include <cstdint>

#include "text/text.h"

namespace zelkit {

enum EnglishWordClass : std::uint8_t {
  kTermWord = 0,
  kReferenceWord = 1,   // the, said
  kPhraseEnd = 2,       // a preposition, a conjunction, a verb, a determiner: no part of a term
  kQuantifier = 4,      // skipped after the reference word: the at least one X, the respective X
  kModifier = 8,        // first, upper, inner: a term's, but not its head
  kNeedsNoBasis = 16,   // the art, the claim, the same, the user: no basis needed
  kInherent = 32,       // the end, the surface: what any named thing has
  kParticiple = 64,     // -ed, -ing, -able: a modifier a later reference may add
  kOfAnything = 128,    // the axial direction, the horizontal plane: inherent whatever modifies it
};

// The classes of a lowercase word.
std::uint8_t ClassifyEnglishWord(TextView lowercase);

// The stem of a lowercase word, appended to out.
void AppendEnglishStem(TextView lowercase, Text& out);

inline Text EnglishStem(TextView lowercase) {
  Text stem;
  AppendEnglishStem(lowercase, stem);
  return stem;
}

}  // namespace zelkit
