#include "compare/text_diff.h"

#include <algorithm>
#include <utility>

namespace zelkit {
namespace {

// Appends from as a piece of kind, joined to the last piece when that is of
// the same kind.
void AddPiece(std::vector<TextEdit>& edits, TextEdit::Kind kind, TextView from) {
  if (from.empty()) return;
  if (!edits.empty() && edits.back().kind == kind) {
    edits.back().text.append(from);
  } else {
    edits.push_back({kind, Text(from)});
  }
}

// One step of the script, in reverse while it is traced back.
struct Step {
  TextEdit::Kind kind;
  std::size_t at;  // in before for kept and deleted units, in after for inserted
};

// Myers's greedy search for the middle parts a and b, neither empty; false
// when it takes more than max_distance edits. distance is set to the edits
// it took, or to max_distance.
bool ShortestScript(TextView a, TextView b, std::size_t max_distance, std::vector<Step>& steps,
                    std::size_t& distance) {
  distance = max_distance;
  const auto n = static_cast<std::ptrdiff_t>(a.size());
  const auto m = static_cast<std::ptrdiff_t>(b.size());
  const auto limit = static_cast<std::ptrdiff_t>(std::min<std::size_t>(max_distance, a.size() + b.size()));
  const std::ptrdiff_t offset = limit + 1;
  std::vector<std::ptrdiff_t> v(static_cast<std::size_t>(2 * limit + 3), 0);
  // The furthest x on each diagonal before each round, for the trace back:
  // round d's 2d + 3 diagonals from -d - 1 on, at d * d + 2 * d.
  std::vector<std::ptrdiff_t> rounds;
  const auto at = [&](std::vector<std::ptrdiff_t>& row, std::ptrdiff_t k) -> std::ptrdiff_t& {
    return row[static_cast<std::size_t>(k + offset)];
  };
  for (std::ptrdiff_t d = 0; d <= limit; ++d) {
    rounds.insert(rounds.end(), v.begin() + (offset - d - 1), v.begin() + (offset + d + 2));
    for (std::ptrdiff_t k = -d; k <= d; k += 2) {
      std::ptrdiff_t x = (k == -d || (k != d && at(v, k - 1) < at(v, k + 1))) ? at(v, k + 1) : at(v, k - 1) + 1;
      std::ptrdiff_t y = x - k;
      while (x < n && y < m && a[static_cast<std::size_t>(x)] == b[static_cast<std::size_t>(y)]) ++x, ++y;
      at(v, k) = x;
      if (x < n || y < m) continue;
      distance = static_cast<std::size_t>(d);
      // Traced back from the end, round by round.
      for (std::ptrdiff_t e = d; e >= 0; --e) {
        const std::ptrdiff_t row = e * e + 2 * e;
        const auto before_round = [&](std::ptrdiff_t kk) { return rounds[static_cast<std::size_t>(row + kk + e + 1)]; };
        const std::ptrdiff_t kk = x - y;
        if (e == 0) {
          while (x > 0) steps.push_back({TextEdit::Kind::kKept, static_cast<std::size_t>(--x)});
          break;
        }
        const bool down = kk == -e || (kk != e && before_round(kk - 1) < before_round(kk + 1));
        const std::ptrdiff_t prev_k = down ? kk + 1 : kk - 1;
        const std::ptrdiff_t prev_x = before_round(prev_k);
        const std::ptrdiff_t prev_y = prev_x - prev_k;
        while (x > prev_x + (down ? 0 : 1) && y > prev_y + (down ? 1 : 0)) {
          --y;
          steps.push_back({TextEdit::Kind::kKept, static_cast<std::size_t>(--x)});
        }
        if (down) {
          steps.push_back({TextEdit::Kind::kInserted, static_cast<std::size_t>(prev_y)});
        } else {
          steps.push_back({TextEdit::Kind::kDeleted, static_cast<std::size_t>(prev_x)});
        }
        x = prev_x;
        y = prev_y;
      }
      return true;
    }
  }
  return false;
}

// A short kept piece between two changes reads as part of them: "を備え
// ［＋、…であ］る［＋、］駆動装置" reads better as "を備え［−る］［＋、…である、］
// 駆動装置". A kept piece no longer than the larger side of the change on
// each side of it is folded into both, until none is left.
void FoldShortKeptPieces(std::vector<TextEdit>& edits) {
  using Kind = TextEdit::Kind;
  bool folded = true;
  while (folded) {
    folded = false;
    for (std::size_t k = 1; k + 1 < edits.size(); ++k) {
      if (edits[k].kind != Kind::kKept) continue;
      // The changes on either side: [first, k) and (k, last].
      std::size_t first = k, last = k;
      while (first > 0 && edits[first - 1].kind != Kind::kKept) --first;
      while (last + 1 < edits.size() && edits[last + 1].kind != Kind::kKept) ++last;
      if (first == k || last == k) continue;
      // The larger side of the changes from..to, measured before any text
      // is joined: most kept pieces stay.
      const auto larger_side = [&edits](std::size_t from, std::size_t to) {
        std::size_t deleted = 0, inserted = 0;
        for (std::size_t i = from; i <= to; ++i) {
          (edits[i].kind == Kind::kDeleted ? deleted : inserted) += edits[i].text.size();
        }
        return std::max(deleted, inserted);
      };
      const std::size_t kept = edits[k].text.size();
      if (kept > larger_side(first, k - 1) || kept > larger_side(k + 1, last)) continue;
      Text deleted_before, inserted_before, deleted_after, inserted_after;
      for (std::size_t i = first; i < k; ++i) {
        (edits[i].kind == Kind::kDeleted ? deleted_before : inserted_before) += edits[i].text;
      }
      for (std::size_t i = k + 1; i <= last; ++i) {
        (edits[i].kind == Kind::kDeleted ? deleted_after : inserted_after) += edits[i].text;
      }
      std::vector<TextEdit> joined;
      Text deleted = deleted_before + edits[k].text + deleted_after;
      Text inserted = inserted_before + edits[k].text + inserted_after;
      joined.push_back({Kind::kDeleted, std::move(deleted)});
      joined.push_back({Kind::kInserted, std::move(inserted)});
      edits.erase(edits.begin() + static_cast<std::ptrdiff_t>(first),
                  edits.begin() + static_cast<std::ptrdiff_t>(last + 1));
      edits.insert(edits.begin() + static_cast<std::ptrdiff_t>(first), joined.begin(), joined.end());
      folded = true;
      break;
    }
  }
}

// The diff with both bounds: edits and the work shared with other texts.
std::vector<TextEdit> DiffWithin(TextView before, TextView after, std::size_t max_distance,
                                 std::uint64_t& budget) {
  std::size_t start = 0;
  while (start < before.size() && start < after.size() && before[start] == after[start]) ++start;
  std::size_t end = 0;
  while (end < before.size() - start && end < after.size() - start &&
         before[before.size() - 1 - end] == after[after.size() - 1 - end]) {
    ++end;
  }
  const TextView a = before.substr(start, before.size() - start - end);
  const TextView b = after.substr(start, after.size() - start - end);
  std::vector<TextEdit> edits;
  AddPiece(edits, TextEdit::Kind::kKept, before.substr(0, start));
  std::vector<Step> steps;
  const std::uint64_t size = a.size() + b.size();
  max_distance = static_cast<std::size_t>(std::min<std::uint64_t>(max_distance, budget / std::max<std::uint64_t>(size, 1)));
  std::size_t distance = 0;
  const bool followed = !a.empty() && !b.empty() && a.size() <= kMaxDiffedUnits &&
                        b.size() <= kMaxDiffedUnits && max_distance > 0 &&
                        ShortestScript(a, b, max_distance, steps, distance);
  if (a.size() <= kMaxDiffedUnits && b.size() <= kMaxDiffedUnits) {
    budget -= std::min<std::uint64_t>(budget, size * (distance + 1));
  }
  if (!followed) {
    AddPiece(edits, TextEdit::Kind::kDeleted, a);
    AddPiece(edits, TextEdit::Kind::kInserted, b);
  } else {
    // Between two kept pieces, everything deleted reads first, then
    // everything inserted.
    Text deleted, inserted;
    const auto flush = [&] {
      AddPiece(edits, TextEdit::Kind::kDeleted, deleted);
      AddPiece(edits, TextEdit::Kind::kInserted, inserted);
      deleted.clear();
      inserted.clear();
    };
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
      switch (step->kind) {
        case TextEdit::Kind::kDeleted: deleted += a[step->at]; break;
        case TextEdit::Kind::kInserted: inserted += b[step->at]; break;
        case TextEdit::Kind::kKept:
          flush();
          AddPiece(edits, TextEdit::Kind::kKept, a.substr(step->at, 1));
          break;
      }
    }
    flush();
  }
  AddPiece(edits, TextEdit::Kind::kKept, before.substr(before.size() - end));
  FoldShortKeptPieces(edits);
  return edits;
}

}  // namespace

std::vector<TextEdit> DiffTextWithin(TextView before, TextView after, std::uint64_t& budget,
                                     std::size_t max_distance) {
  return DiffWithin(before, after, max_distance, budget);
}

}  // namespace zelkit
