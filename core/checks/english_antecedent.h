// The antecedent check of English claims: every "the X" and "said X" needs X
// written before it without them, earlier in the same claim or anywhere in a
// claim it cites, directly or through the claims that one cites.
//
//   CheckEnglishAntecedents(text, reading, graph, findings);
//   // "1. A pump comprising a housing, wherein the rotor …": "antecedent" on "the rotor"
//
// X is the noun phrase after the reference word and what counts or picks
// (the at least one X, the plurality of Xs, the respective Xs), to the first
// word that cannot belong to a term: a preposition, a conjunction, a listed
// verb, an adverb, a participle after the first word, punctuation. A term
// is found by its head and the modifiers in front of it (the second lever
// needs "second lever"; the lever arm is found by "lever"), in any earlier
// wording that is not itself a reference: "a X", "an X", "one or more Xs",
// "at least one X", "a plurality of Xs", "two Xs", bare "Xs", and any word
// form of the same stem (the Xs after a X, the selection after selected).
// What practice lets stand without a basis is not read: the art, the claim,
// the method, the steps of, the same, the user, and a part or property that
// any named thing has (the end of the rod, the outer surface, the axial
// direction). A claim citing claims in the alternative needs X on every
// branch, one citing them cumulatively on any one. Unsure, it says nothing:
// a false alarm on a granted claim costs more than a miss. The work is
// linear in the text; past a budget proportional to it the remaining
// references are left unchecked.
#pragma once

#include <vector>

#include "full/full_tree.h"

namespace zelkit {

// "antecedent" (a warning) for each reference whose term is not written
// before it, with the reference word to the term's end as its phrase.
void CheckEnglishAntecedents(TextView text, const FullReading& reading, const ClaimGraph& graph,
                             std::vector<Finding>& findings);

}  // namespace zelkit
