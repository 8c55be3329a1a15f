// The rows of an amendment's table, in the order the table lists them.
#include "compare/amendment_rows.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "compare/text_diff.h"

namespace zelkit {
namespace {

constexpr std::size_t kNone = ClaimMatching::kNone;
// About a tenth of a second of differences.
constexpr std::uint64_t kDiffBudget = 200'000'000;

TextView Body(TextView text, const Claim& claim) {
  return text.substr(claim.body_begin, claim.body_end - claim.body_begin);
}

// A body as its edits show it, on one line, as the claims are compared: a
// run of blanks is one space, a run with a line break one space between
// Latin letters and none elsewhere (Japanese runs on across its lines),
// blanks at either end nothing. How a publication wraps its lines is no
// change.
Text OneLine(TextView body) {
  const auto latin = [](char16_t c) { return c > u' ' && c < 0x80; };
  Text line;
  line.reserve(body.size());
  bool in_blanks = false, line_break = false;
  for (const char16_t c : body) {
    if (IsBlankUnit(c)) {
      in_blanks = true;
      line_break = line_break || c == u'\n' || c == u'\r';
      continue;
    }
    if (in_blanks && !line.empty() && (!line_break || (latin(line.back()) && latin(c)))) line += u' ';
    in_blanks = line_break = false;
    line += c;
  }
  return line;
}

// OneLine(body), copied to storage only when a blank changes it: most
// bodies have none.
TextView OneLineIn(TextView body, Text& storage) {
  if (body.find_first_of(kBlankUnits) == TextView::npos) return body;
  storage = OneLine(body);
  return storage;
}

std::vector<int> CitedNumbers(const Claim& claim) {
  std::vector<int> numbers;
  for (const Citation& c : claim.cites) numbers.push_back(c.claim);
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

// Whether a claim cites after the amendment just what it cited before, each
// under its new number and in the same form: then only numbers changed.
bool CitesFollowed(const Claim& old_claim, const Claim& new_claim, const MovedNumbers& moved) {
  if (old_claim.cites.size() != new_claim.cites.size()) return false;
  for (std::size_t c = 0; c < old_claim.cites.size(); ++c) {
    const int now = moved.Find(old_claim.cites[c].claim).value_or(old_claim.cites[c].claim);
    if (now != new_claim.cites[c].claim || old_claim.cites[c].alternative != new_claim.cites[c].alternative) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<ClaimCorrespondence> BuildRows(TextView before_text, const std::vector<Claim>& before,
                                           TextView after_text, const std::vector<Claim>& after,
                                           const ClaimMatching& m, const MovedNumbers& moved) {
  // Where each row goes: at after_index among the new claims' rows, a row
  // of a claim gone after the row there, then in the order of order (which
  // no two rows share).
  struct Place {
    std::size_t after_index;
    bool gone;
    std::size_t order;
    std::size_t row;  // in unplaced
    auto operator<=>(const Place&) const = default;
  };
  std::vector<Place> places;
  std::vector<ClaimCorrespondence> unplaced;
  places.reserve(before.size() + after.size());
  unplaced.reserve(before.size() + after.size());
  std::unordered_map<int, std::size_t> deleted_after_by_number;
  for (std::size_t j = 0; j < after.size(); ++j) {
    if (after[j].kind == ClaimKind::kDeleted) deleted_after_by_number.emplace(after[j].number, j);
  }
  std::vector<bool> after_listed(after.size(), false);
  // The character differences of all changed claims together: an amendment
  // changes tens of claims, a rewrite of thousands is shown coarser.
  std::uint64_t diff_budget = kDiffBudget;
  Text before_line, after_line;  // the bodies diffed, where blanks change them
  // The new claims that hold an old claim merged into them.
  std::vector<bool> receives_merge(after.size(), false);
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (m.merged[i]) receives_merge[m.after_of[i]] = true;
  }
  // Old claims in their order; a claim gone is listed after its predecessor.
  std::size_t last_after = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    ClaimCorrespondence row;
    row.before = before[i].number;
    row.cites_before = CitedNumbers(before[i]);
    std::size_t j = m.after_of[i];
    if (j == kNone) {
      // Gone, written （削除）, or deleted before and after alike.
      const auto deleted = deleted_after_by_number.find(before[i].number);
      if (deleted != deleted_after_by_number.end() && !after_listed[deleted->second]) {
        j = deleted->second;
        row.change = before[i].kind == ClaimKind::kDeleted ? AmendmentChange::kUnchanged
                                                           : AmendmentChange::kDeleted;
      } else {
        row.change = AmendmentChange::kDeleted;
      }
    } else if (m.merged[i]) {
      row.change = AmendmentChange::kMerged;
    } else {
      const bool same_number = before[i].number == after[j].number;
      row.change = receives_merge[j]                         ? AmendmentChange::kMerged
                   : m.same_text[j] && same_number           ? AmendmentChange::kUnchanged
                   : !same_number && (m.same_text[j] || (m.same_key[j] &&
                                                         CitesFollowed(before[i], after[j], moved)))
                                                             ? AmendmentChange::kRenumbered
                                                             : AmendmentChange::kChanged;
    }
    if (j != kNone) {
      row.after = after[j].number;
      row.cites_after = CitedNumbers(after[j]);
      const bool text_changed =
          row.change == AmendmentChange::kChanged || (row.change == AmendmentChange::kMerged && !m.merged[i]);
      if (text_changed) {
        row.edits = DiffTextWithin(OneLineIn(Body(before_text, before[i]), before_line),
                                   OneLineIn(Body(after_text, after[j]), after_line), diff_budget);
      }
      after_listed[j] = true;
      last_after = j;
    }
    places.push_back({j != kNone ? j : last_after, row.after == 0, i, unplaced.size()});
    unplaced.push_back(std::move(row));
  }
  for (std::size_t j = 0; j < after.size(); ++j) {
    if (after_listed[j]) continue;
    ClaimCorrespondence row;
    row.after = after[j].number;
    row.change = after[j].kind == ClaimKind::kDeleted ? AmendmentChange::kDeleted : AmendmentChange::kAdded;
    row.cites_after = CitedNumbers(after[j]);
    places.push_back({j, row.after == 0, before.size() + j, unplaced.size()});
    unplaced.push_back(std::move(row));
  }
  std::sort(places.begin(), places.end());
  std::vector<ClaimCorrespondence> rows;
  rows.reserve(places.size());
  for (const Place& place : places) rows.push_back(std::move(unplaced[place.row]));
  return rows;
}

}  // namespace zelkit
