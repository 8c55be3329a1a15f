// The antecedent check: every 前記X, 該X, 上記X and 当該X needs X written
// before it, earlier in the same claim or anywhere in a claim it cites,
// directly or through the claims that one cites.
//
//   CheckAntecedents(text, reading, graph, findings);
//   // 【請求項１】ヒータ部と、前記ヒータの…: "antecedent" on 「前記ヒータ」
//
// X is the whole term as written, and a Japanese compound names its last
// element: 温度センサ introduces センサ, but ヒータ部 introduces no ヒータ and
// センサ no 温度センサ. A term that ends in a word for a place in or beside
// what it names needs only what comes before that word, when the whole is not
// written: 前記筐体内 and 前記基板上 need a 筐体 and a 基板, and so do the
// position words, a side, an end or a face (前記フランジ下側, 前記ロッド一端,
// 前記ローラ外周面 need a フランジ, a ロッド, a ローラ). Fullwidth and
// halfwidth letters and digits, blanks and line breaks, and the long vowel
// mark (バーナ, バーナー) make no difference.
// A claim citing claims in the alternative needs X on every branch, one
// citing them cumulatively on any one. Where the reading is unsure (a verb
// after 前記: 前記検出した値) it says nothing: a false alarm costs more than a
// miss. The work is linear in the text; past a budget proportional to it the
// remaining references are left unchecked.
#pragma once

#include <vector>

#include "full/full_tree.h"

namespace zelkit {

// "antecedent" (a warning) for each reference whose term is not written
// before it, with the reference word to the term's end as its phrase.
void CheckAntecedents(TextView text, const FullReading& reading, const ClaimGraph& graph,
                      std::vector<Finding>& findings);

}  // namespace zelkit
