// The checks of how claims are written down: each claim on its own line
// under one numbered header, other claims cited by their numbers, and
// dependent claims of the category of the claims they cite.
//
//   CheckClaimLines(text, reading, findings);
//   CheckCitationWords(text, reading, findings);
//   const std::vector<bool> changes = CheckCategories(text, reading, graph, findings);
//
// Each function appends its findings in text order and reads each claim's
// body once. None fails.
#pragma once

#include <vector>

#include "full/full_tree.h"

namespace zelkit {

// "claim-line" (an error): a header that does not start its line (two claims
// on one line), a 【請求項】 without one number, and a claim body after the
// end of a claim without a header of its own (a line that ends in 。 after
// a claim that did).
void CheckClaimLines(TextView text, const FullReading& reading, std::vector<Finding>& findings);

// "citation-by-number" (an error): another claim cited by a word in place
// of its number: 前記請求項, 上記請求項, 先の請求項, 前項記載の.
void CheckCitationWords(TextView text, const FullReading& reading, std::vector<Finding>& findings);

// "category-change" (a note): a dependent claim whose subject, the term that
// ends it, names another kind of thing than every claim it cites (装置 and
// 方法, 電池 and 電池パック), which makes it an independent claim written in
// citing form. Returns, per claim, whether it is one.
std::vector<bool> CheckCategories(TextView text, const FullReading& reading, const ClaimGraph& graph,
                                  std::vector<Finding>& findings);

// "unreadable-character" (a warning), in any language: U+FFFD in a claim,
// the mark a reader leaves where a document held a character that is none
// (a NUL, &#0;) or bytes it could not decode. Its text may have lost a word
// or a citation there; one finding per run of them, quoting it with what
// stands beside it.
void CheckUnreadableCharacters(TextView text, const FullReading& reading, std::vector<Finding>& findings);

}  // namespace zelkit
