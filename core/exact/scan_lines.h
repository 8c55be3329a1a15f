// The reference scan over any source of prepared claim lines: the state of
// the line being scanned (LineScan) and the walk over the lines (ScanLines).
// exact/scan.cc runs it over the lines it prepares from the input text
// (PreparedLines); a source of lines is anything with Done(), Line(),
// IsLast(), NextLine(), Advance(), LineStart() and NonEmptyLines() as
// PreparedLines has them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "exact/claim_pattern.h"
#include "exact/scan.h"
#include "text/text.h"

namespace zelkit {

inline constexpr TextView kHeaderStart = u"【請求項";
inline constexpr std::int64_t kRangesWrittenInFull = 9999;

// A range's bounds, converted. The end is converted even when the range is
// empty, so that a range the pattern cut short always fails.
struct RangeBounds {
  std::int64_t start = 0;
  std::int64_t end = -1;
};

// Appends the range's numbers, each followed by ",", and returns how many
// more code units that takes written out than it takes in out. A claim's
// number is its position among the entries, so no number above claim_bound
// can ever name a claim: after the first such number the rest are left out.
// The entry keeps a number where it had one, the tree stays the same, and a
// mistyped 請求項1～999999 on every line cannot write out millions of numbers.
//
// In the compact form the numbers are not written: the item
// kRangeItemStart + first + kRangeItemTo + last + "," stands for them, in a
// list that is otherwise the same (its "," and its ends fall where the
// written numbers' do).
std::uint64_t AppendRange(Text& out, RangeBounds range, std::int64_t claim_bound,
                          RangeForm form);

// A text and how many more code units it takes with its ranges written out.
struct Compacted {
  Text text;
  std::uint64_t extra = 0;

  std::uint64_t WrittenSize() const { return text.size() + extra; }
};

// The references of one claim line: the per-line state of the scan. The
// candidate entry is kept as a recipe and written out only when the
// line is finished, so that a line with many matches costs time in proportion
// to its length, not to the square of it.
class LineScan {
 public:
  LineScan(std::int64_t claim_bound, RangeForm form) : claim_bound_(claim_bound), form_(form) {}

  // Ready for the next line; the texts keep their room, so that a run of
  // many lines does not allocate for each.
  void Reset();

  // The matches are views into the line, which must outlive them.
  void Add(TextView match);

  // Whether the line had no match: then it yields no entry.
  bool HasNoMatch() const { return work_ == Work::kNone; }
  // Whether the line's last match was its own header: then it names no claim.
  bool EndsWithItsHeader() const { return work_ == Work::kHeader; }

  // The line's candidate entry after its last match, unless that was its
  // header (EndsWithItsHeader), which makes the entry "*" or nothing.
  Compacted CandidateEntry() const;

  // What the line holds so far, with its ranges written out.
  std::uint64_t HeldSize() const { return list_text_.size() + list_extra_ + single_size_; }

 private:
  enum class Work { kNone, kHeader, kList, kListAndRange, kSingles, kListAndSingles };

  void AddList(const Text& reduced);
  void AddRangeThenList(const Text& reduced);
  void AddListThenRange(const Text& reduced);
  void AddRange(const Text& reduced);
  void AddSingle(TextView match);
  Text SinglesList() const;
  // AppendRange for this line.
  std::uint64_t WriteRange(Text& out, RangeBounds range) const {
    return AppendRange(out, range, claim_bound_, form_);
  }

  std::int64_t claim_bound_;
  RangeForm form_;
  Work work_ = Work::kNone;
  RangeBounds range_;
  // The numbers that lists and ranges wrote so far: they stand in front of
  // every later result of the line.
  Text list_text_;
  std::uint64_t list_extra_ = 0;  // its ranges written out take this many more units
  // The singles gathered so far, oldest first, as one text: each part is the
  // line's list of its moment, its separator and one number, and part k ends
  // at single_ends_[k]. The line's list reads the parts from the newest back,
  // joined by ",". One text rather than a text per part: a line may hold
  // hundreds of thousands of them.
  Text single_chars_;
  std::vector<std::size_t> single_ends_;
  std::uint64_t single_size_ = 0;   // of the singles' list, ranges written out
  std::uint64_t singles_extra_ = 0; // how much of that the ranges' compact form saves
  TextView last_single_;  // the last single match, to drop a repeat of it
};

// A line whose last match was its own header names no claim. It is an
// independent claim unless the next line continues it (a formula or table tag)
// and holds references, which then form their own entry.
template <typename Lines>
bool IsIndependentClaim(const Lines& lines) {
  if (lines.IsLast()) return true;
  const TextView next = lines.NextLine();
  return !Contains(next, kClaimWord) || Contains(next, kHeaderStart);
}

// The entry of a line whose last match was not its own header: the
// candidate without one "," at either end. Every match loses its one 請求項
// before it enters the candidate, so the candidate holds none and stands as
// the entry.
Compacted EntryOf(Compacted candidate);

// The claim is the one the line would be: its number is its entry's
// position. A line's own references may overflow before the line is done,
// so the size is then a lower bound.
[[noreturn]] void ThrowTooManyReferences(std::uint64_t budget, std::uint64_t size,
                                         std::uint64_t claim, std::uint64_t line,
                                         bool line_unfinished);

template <typename Lines>
ReferenceList ScanLines(Lines lines, ClaimReferencePattern& pattern, const AnalysisLimits& limits,
                        RangeForm form, ScanTrace* trace) {
  // Every entry comes from a non-empty line, so their count bounds the claims.
  // Below kRangesWrittenInFull, ranges are written out in full all the same,
  // so that the records of every real claims section read as they stand.
  const std::int64_t claim_bound =
      kRangesWrittenInFull + static_cast<std::int64_t>(lines.NonEmptyLines());
  // Sizes are counted with the ranges written out, whatever the form, so that
  // both forms end alike.
  const std::uint64_t budget = limits.max_reference_chars;

  ReferenceList reference_list;
  std::uint64_t written = 0;  // the list's size, ranges written out
  std::uint64_t entries = 0;
  LineScan scan(claim_bound, form);
  for (std::size_t i = 0; !lines.Done(); lines.Advance(), ++i) {
    const TextView line = lines.Line();
    if (line.empty()) continue;
    if (trace != nullptr) trace->line = lines.LineStart();
    scan.Reset();
    std::size_t from = 0;
    while (const auto match = pattern.NextMatch(line, from)) {
      scan.Add(*match);
      if (written + scan.HeldSize() > budget) {
        ThrowTooManyReferences(budget, written + scan.HeldSize(), entries + 1, i + 1, true);
      }
    }
    if (scan.HasNoMatch()) continue;
    // A line whose last match was its own header names no claim: it is an
    // independent claim, or nothing.
    const Compacted entry = scan.EndsWithItsHeader()
                                ? Compacted{Text(IsIndependentClaim(lines) ? u"*" : u""), 0}
                                : EntryOf(scan.CandidateEntry());
    if (entry.text.empty()) continue;
    if (written + entry.WrittenSize() + 1 > budget) {
      ThrowTooManyReferences(budget, written + entry.WrittenSize() + 1, entries + 1, i + 1, false);
    }
    reference_list += u';';
    reference_list += entry.text;
    if (trace != nullptr) trace->entry_lines.push_back(lines.LineStart());
    written += entry.WrittenSize() + 1;
    ++entries;
  }
  return reference_list;
}

}  // namespace zelkit
