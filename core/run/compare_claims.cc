// The comparison as one run: the checks of both texts, the claims matched,
// the rows of the table with their edits, and the citations followed through
// the match.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "checks/messages.h"
#include "compare/match_claims.h"
#include "compare/text_diff.h"
#include "full/full_tree.h"
#include "zelkit/compare.h"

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

// Old number to the new number of the claim it went to; 0 for a claim gone.
// A number written twice before the amendment goes where its first claim went.
class MovedNumbers {
 public:
  MovedNumbers(const std::vector<Claim>& before, const std::vector<Claim>& after, const ClaimMatching& m)
      : before_(before), after_(after), m_(m), before_by_number_(before) {}

  // The new number of old number n; none for a number no claim had.
  std::optional<int> Find(int n) const {
    const std::size_t i = before_by_number_.Find(n);
    if (i == ClaimsByNumber::kNone) return std::nullopt;
    const std::size_t j = m_.after_of[i];
    return j == kNone || before_[i].kind == ClaimKind::kDeleted ? 0 : after_[j].number;
  }

 private:
  const std::vector<Claim>& before_;
  const std::vector<Claim>& after_;
  const ClaimMatching& m_;
  ClaimsByNumber before_by_number_;
};

// Whether a claim cites two or more claims, each counted once.
bool CitesSeveral(const Claim& claim) {
  return std::any_of(claim.cites.begin(), claim.cites.end(),
                     [&claim](const Citation& c) { return c.claim != claim.cites.front().claim; });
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

// The rows, each with the place it is listed at: a new claim's row at its
// index among the new claims, a row without a new claim right after the row
// of the old claim before it.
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

// The comparison's own findings: each citation of a new claim followed back
// to the citation of its old claim that it continues.
void CheckCitationsThroughAmendment(TextView after_text, const std::vector<Claim>& before,
                                    const std::vector<Claim>& after, const ClaimMatching& m,
                                    const MovedNumbers& moved, std::vector<Finding>& findings) {
  std::vector<int> live_after;  // ascending
  for (const Claim& claim : after) {
    if (claim.kind != ClaimKind::kDeleted) live_after.push_back(claim.number);
  }
  std::sort(live_after.begin(), live_after.end());
  for (std::size_t j = 0; j < after.size(); ++j) {
    const std::size_t i = m.before_of[j];
    if (i == kNone || after[j].kind == ClaimKind::kDeleted) continue;
    const Claim& old_claim = before[i];
    const Claim& new_claim = after[j];
    // Alternative or cumulative is a question only for a claim that cites
    // two or more, before and after.
    const bool form_matters = CitesSeveral(new_claim) && CitesSeveral(old_claim);
    // The phrase of each finding once: a list names several claims.
    std::size_t form_noted_phrase = std::numeric_limits<std::size_t>::max();
    for (const Citation& c : new_claim.cites) {
      const Citation* continued = nullptr;
      for (const Citation& old_c : old_claim.cites) {
        if (moved.Find(old_c.claim) == c.claim) continued = &old_c;
      }
      if (continued != nullptr) {
        if (form_matters && continued->alternative != c.alternative && form_noted_phrase != c.phrase_begin) {
          form_noted_phrase = c.phrase_begin;
          MessageText message;
          message.Claim(new_claim.number).Add(u"の引用").Quote(after_text, c.phrase_begin, c.phrase_end);
          message.Add(c.alternative ? u"は、補正前は累積的な引用（及び）でしたが、択一的な引用（又は）に変わっています。"
                                    : u"は、補正前は択一的な引用（又は）でしたが、累積的な引用（及び）に変わっています。");
          message.Add(u"意図した変更か確かめてください。");
          findings.push_back({"citation-form-changed", new_claim.number, Severity::kNote, message.Take(),
                              c.phrase_begin, c.phrase_end, {}});
        }
        continue;
      }
      const bool cited_before = std::any_of(old_claim.cites.begin(), old_claim.cites.end(),
                                            [&](const Citation& old_c) { return old_c.claim == c.claim; });
      const std::optional<int> to = moved.Find(c.claim);
      if (!cited_before || !to || *to == c.claim) continue;
      if (*to != 0) {
        MessageText message;
        message.Claim(new_claim.number).Add(u"の「").Claim(c.claim).Add(u"」は補正前の番号です。補正後の");
        message.Claim(*to).Add(u"を引用するはずではありませんか");
        findings.push_back({"stale-citation", new_claim.number, Severity::kError, message.Take(),
                            c.phrase_begin, c.phrase_end, {}});
      } else if (std::binary_search(live_after.begin(), live_after.end(), c.claim)) {
        MessageText message;
        message.Claim(new_claim.number).Add(u"の「").Claim(c.claim).Add(u"」は、補正で削除した補正前の");
        message.Claim(c.claim).Add(u"を引用したままです。今の").Claim(c.claim);
        message.Add(u"は別の請求項です。引用を直すか、この請求項も削除してください。");
        findings.push_back({"cites-removed-claim", new_claim.number, Severity::kError, message.Take(),
                            c.phrase_begin, c.phrase_end, {}});
      }
    }
  }
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.phrase_begin < b.phrase_begin; });
}

// Per finding after the amendment: whether the old claims lacked it.
std::vector<bool> NewFindings(const ClaimsReport& before, const ClaimsReport& after, const ClaimMatching& m) {
  // A finding as one word: its code's place among the codes met (a few
  // dozen at most) and its claim's old number. Tens of thousands of claims
  // may each have a finding.
  std::vector<std::string_view> codes;
  const auto key = [&codes](std::string_view code, int claim) {
    auto at = std::find(codes.begin(), codes.end(), code);
    if (at == codes.end()) at = codes.insert(at, code);
    return static_cast<std::uint64_t>(at - codes.begin()) << 32 | static_cast<std::uint32_t>(claim);
  };
  std::vector<std::uint64_t> had;  // ascending
  had.reserve(before.findings.size());
  for (const Finding& f : before.findings) had.push_back(key(f.code, f.claim));
  std::sort(had.begin(), had.end());
  const auto lacked = [&had](std::uint64_t finding) { return !std::binary_search(had.begin(), had.end(), finding); };
  // (new number, old number) of each old claim kept, by new number.
  std::vector<std::pair<int, int>> old_numbers;
  for (std::size_t i = 0; i < before.claims.size(); ++i) {
    if (m.after_of[i] != kNone) old_numbers.emplace_back(after.claims[m.after_of[i]].number, before.claims[i].number);
  }
  // In order already where the claims kept their order.
  if (!std::is_sorted(old_numbers.begin(), old_numbers.end())) std::sort(old_numbers.begin(), old_numbers.end());
  std::vector<bool> is_new;
  is_new.reserve(after.findings.size());
  for (const Finding& f : after.findings) {
    bool seen = f.claim == 0 && !lacked(key(f.code, 0));
    auto old = std::lower_bound(old_numbers.begin(), old_numbers.end(), std::pair<int, int>(f.claim, INT_MIN));
    for (; !seen && old != old_numbers.end() && old->first == f.claim; ++old) seen = !lacked(key(f.code, old->second));
    is_new.push_back(!seen);
  }
  return is_new;
}

}  // namespace

ClaimsComparison CompareClaims(const Text& before_text, const Text& after_text, const AnalysisLimits& limits,
                               std::optional<ClaimLanguage> language, std::optional<PatentOffice> office) {
  CheckRequest request;
  request.limits = limits;
  request.draw_trees = false;
  request.language = language;
  request.office = office;
  ClaimsComparison comparison;
  comparison.before = CheckClaims(before_text, request);
  comparison.after = CheckClaims(after_text, request);
  const std::vector<Claim>& before = comparison.before.claims;
  const std::vector<Claim>& after = comparison.after.claims;
  const ClaimMatching m = MatchClaims(before_text, before, ClaimKeys(before_text, before), after_text, after,
                                      ClaimKeys(after_text, after));
  const MovedNumbers moved(before, after, m);
  comparison.rows = BuildRows(before_text, before, after_text, after, m, moved);
  CheckCitationsThroughAmendment(after_text, before, after, m, moved, comparison.findings);
  comparison.after_finding_is_new = NewFindings(comparison.before, comparison.after, m);
  return comparison;
}

bool HasErrorAfterAmendment(const ClaimsComparison& comparison) {
  const auto is_error = [](const Finding& f) { return f.severity == Severity::kError; };
  return std::any_of(comparison.after.findings.begin(), comparison.after.findings.end(), is_error) ||
         std::any_of(comparison.findings.begin(), comparison.findings.end(), is_error);
}

}  // namespace zelkit
