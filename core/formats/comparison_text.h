// The comparison's wording that only the core's own writers use: the name
// of each change and a changed text on one line. What the front ends show is
// in zelkit/compare.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zelkit/compare.h"

namespace zelkit {

// "変更なし", "番号変更", "変更", "統合", "削除", "追加"; the stable English
// code for scripts: "unchanged", "renumbered", "changed", "merged",
// "deleted", "added".
std::string_view AmendmentChangeLabel(AmendmentChange change);
std::string_view AmendmentChangeName(AmendmentChange change);

// An edited text in one line: kept text as it is, deleted text in ［−…］,
// inserted text in ［＋…］.
std::string EditedText(const std::vector<TextEdit>& edits);

}  // namespace zelkit
