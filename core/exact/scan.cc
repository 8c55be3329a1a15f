#include "exact/scan.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace zelkit {

namespace {

constexpr TextView kHeaderStart = u"【請求項";
constexpr TextView kListMark = u"、";
constexpr TextView kRangeMark = u"～";
constexpr std::int64_t kRangesWrittenInFull = 9999;

// The line's list followed by more, with one "," between them where the list
// is not empty, does not already end with "," and more is not empty. In place, so
// that a line that keeps adding to its list costs time in proportion to it.
void AppendAfterList(Text& list_text, TextView more) {
  if (!list_text.empty() && list_text.back() != u',' && !more.empty()) list_text += u',';
  list_text += more;
}

Text JoinAfterList(TextView list_text, TextView more) {
  Text joined(list_text);
  AppendAfterList(joined, more);
  return joined;
}

// A range's bounds, converted. The end is converted even when the range is
// empty, so that a range the pattern cut short always fails.
struct RangeBounds {
  std::int64_t start = 0;
  std::int64_t end = -1;
};

RangeBounds ConvertRange(TextView range_start, TextView range_end) {
  RangeBounds bounds;
  bounds.start = TextNumber(range_start);
  bounds.end = TextNumber(range_end);
  return bounds;
}

// The numbers of [first, last] written out, each followed by ",": their
// digits and as many commas. Both are at least 0.
std::uint64_t WrittenSize(std::uint64_t first, std::uint64_t last) {
  std::uint64_t size = last - first + 1;
  std::uint64_t band_low = 0;  // the numbers of `digits` digits: [band_low, band_high]
  std::uint64_t band_high = 9;
  for (std::uint64_t digits = 1; band_low <= last; ++digits) {
    const std::uint64_t low = std::max(first, band_low);
    const std::uint64_t high = std::min(last, band_high);
    if (low <= high) size += (high - low + 1) * digits;
    if (band_high == UINT64_MAX) break;
    band_low = band_high + 1;
    band_high = band_high > UINT64_MAX / 10 ? UINT64_MAX : band_high * 10 + 9;
  }
  return size;
}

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
                          RangeForm form) {
  if (range.start > range.end) return 0;
  if (form == RangeForm::kCompact && range.start >= 0) {
    const std::int64_t last = std::min(range.end, std::max(range.start, claim_bound + 1));
    const std::size_t at = out.size();
    out += kRangeItemStart;
    out += NumberText(range.start);
    out += kRangeItemTo;
    out += NumberText(last);
    out += u',';
    return WrittenSize(static_cast<std::uint64_t>(range.start), static_cast<std::uint64_t>(last)) -
           (out.size() - at);
  }
  char16_t digits[24];
  for (std::int64_t k = range.start; k <= range.end; ++k) {
    // NumberText(k) without a text of its own for every number.
    char16_t* start = std::end(digits);
    std::uint64_t magnitude = k < 0 ? 0 - static_cast<std::uint64_t>(k) : static_cast<std::uint64_t>(k);
    do {
      *--start = static_cast<char16_t>(u'0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (k < 0) *--start = u'-';
    out.append(start, std::end(digits));
    out += u',';
    if (k > claim_bound) break;
  }
  return 0;
}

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

void LineScan::Reset() {
  work_ = Work::kNone;
  range_ = {};
  list_text_.clear();
  list_extra_ = 0;
  single_chars_.clear();
  single_ends_.clear();
  single_size_ = 0;
  singles_extra_ = 0;
  last_single_ = {};
}

void LineScan::Add(TextView match) {
  if (match.starts_with(kHeaderStart)) {
    work_ = Work::kHeader;
    return;
  }
  const bool has_list_mark = match.find(kListMark) != TextView::npos;
  const bool has_range_mark = match.find(kRangeMark) != TextView::npos;
  if (!has_list_mark && !has_range_mark) {
    AddSingle(match);
    return;
  }
  // Only digits, "," and "～" are left.
  const Text reduced = ReplaceEvery(ReplaceEvery(match, kClaimWord, u""), kListMark, u",");
  if (has_list_mark && !has_range_mark) {
    AddList(reduced);
  } else if (has_list_mark && TextPos(kRangeMark, reduced) < TextPos(u",", reduced)) {
    AddRangeThenList(reduced);
  } else if (has_list_mark) {
    AddListThenRange(reduced);
  } else {
    AddRange(reduced);
  }
}

void LineScan::AddList(const Text& reduced) {
  list_text_ = reduced;
  list_extra_ = 0;
  work_ = Work::kList;
}

void LineScan::AddRangeThenList(const Text& reduced) {
  const TextSize range_mark = TextPos(kRangeMark, reduced);
  const TextSize comma = TextPos(u",", reduced);
  const RangeBounds range = ConvertRange(SubText(reduced, 1, range_mark - 1),
                                         SubText(reduced, range_mark + 1, comma - range_mark - 1));
  Text more;
  list_extra_ += WriteRange(more, range);
  more += SubText(reduced, comma + 1, Length(reduced) - comma);
  AppendAfterList(list_text_, more);
  work_ = Work::kList;
}

void LineScan::AddListThenRange(const Text& reduced) {
  const TextSize range_mark = TextPos(kRangeMark, reduced);
  const TextSize comma = TextPos(u",", reduced);
  const Text head = SubText(reduced, 1, comma);
  const RangeBounds range =
      ConvertRange(SubText(reduced, comma + 1, range_mark - comma - 1),
                   SubText(reduced, range_mark + 1, Length(reduced) - range_mark));
  Text range_text;
  // Without its last ",": written out or compact, one unit less either way.
  list_extra_ += WriteRange(range_text, range);
  AppendAfterList(list_text_, head + WithoutLastChar(range_text));
  work_ = Work::kList;
}

void LineScan::AddRange(const Text& reduced) {
  const TextSize range_mark = TextPos(kRangeMark, reduced);
  // A plain range does not enter the line's list: it counts only as the line's last match.
  range_ = ConvertRange(SubText(reduced, 1, range_mark - 1),
                        SubText(reduced, range_mark + 1, Length(reduced) - range_mark));
  work_ = Work::kListAndRange;
}

void LineScan::AddSingle(TextView match) {
  if (match != last_single_) {
    last_single_ = match;
    // The new number goes in front of the singles gathered so far, behind the
    // line's list of this moment.
    const std::size_t start = single_chars_.size();
    // A match that is no header begins with its only 請求項: the rest is the
    // number.
    const TextView number = match.substr(kClaimWord.size());
    // JoinAfterList(list_text_, number), written in place.
    single_chars_ += list_text_;
    if (!list_text_.empty() && list_text_.back() != u',' && !number.empty()) single_chars_ += u',';
    single_chars_ += number;
    single_size_ += (single_chars_.size() - start) + list_extra_ + (single_ends_.empty() ? 0 : 1);
    singles_extra_ += list_extra_;
    single_ends_.push_back(single_chars_.size());
    work_ = Work::kSingles;
  } else {
    work_ = Work::kListAndSingles;
  }
}

Text LineScan::SinglesList() const {
  Text list;
  list.reserve(single_chars_.size() + single_ends_.size());
  for (std::size_t k = single_ends_.size(); k-- > 0;) {
    const std::size_t start = k == 0 ? 0 : single_ends_[k - 1];
    if (!list.empty()) list += u',';
    list.append(single_chars_, start, single_ends_[k] - start);
  }
  return list;
}

Compacted LineScan::CandidateEntry() const {
  switch (work_) {
    case Work::kNone:
    case Work::kHeader:
      return {};
    case Work::kList:
      return {list_text_, list_extra_};
    case Work::kListAndRange: {
      // The line's list joined with the range without its last ",", in place.
      Compacted candidate{list_text_, list_extra_};
      Text& text = candidate.text;
      const std::size_t joined_at = text.size();
      if (!text.empty() && text.back() != u',') text += u',';
      const std::size_t range_at = text.size();
      candidate.extra += WriteRange(text, range_);
      if (text.size() == range_at) {
        text.resize(joined_at);  // an empty range: nothing to join
      } else {
        text.pop_back();
      }
      return candidate;
    }
    case Work::kSingles:
      return {SinglesList(), singles_extra_};
    case Work::kListAndSingles:
      return {JoinAfterList(list_text_, SinglesList()), list_extra_ + singles_extra_};
  }
  return {};
}

// The claim lines of a ClaimLines array, read in order, with a look at the
// line after the current one.
class ArrayLines {
 public:
  explicit ArrayLines(const ClaimLines& lines) : lines_(lines) {}

  bool Done() const { return i_ == lines_.size(); }
  TextView Line() const { return lines_[i_]; }
  bool IsLast() const { return i_ + 1 == lines_.size(); }
  TextView NextLine() const { return lines_[i_ + 1]; }
  void Advance() { ++i_; }
  std::size_t LineStart() const { return i_; }  // no input behind them: the index

  std::size_t NonEmptyLines() const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [](const Text& line) { return !line.empty(); }));
  }

 private:
  const ClaimLines& lines_;
  std::size_t i_ = 0;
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
Compacted EntryOf(Compacted candidate) {
  Text& text = candidate.text;
  if (!text.empty() && text.back() == u',') text.pop_back();
  if (!text.empty() && text.front() == u',') text.erase(0, 1);
  return candidate;
}

// The claim is the one the line would be: its number is its entry's
// position. A line's own references may overflow before the line is done,
// so the size is then a lower bound.
[[noreturn]] void ThrowTooManyReferences(std::uint64_t budget, std::uint64_t size,
                                         std::uint64_t claim, std::uint64_t line,
                                         bool line_unfinished) {
  throw TreeTooLargeError(u"請求項の参照が多すぎます：請求項 " + CountText(claim) + u"（" +
                          CountText(line) + u" 番目の行）までの参照の一覧が " +
                          CountText(size) + u" 文字" + (line_unfinished ? u"以上" : u"") +
                          u"になり、上限の " + CountText(budget) +
                          u" 文字を超えます。請求項の範囲（～、乃至）の番号を確かめてください");
}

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

}  // namespace

ReferenceList ScanClaimReferences(const ClaimLines& claim_lines,
                                  ClaimReferencePattern& pattern,
                                  const AnalysisLimits& limits) {
  return ScanLines(ArrayLines(claim_lines), pattern, limits, RangeForm::kWrittenOut, nullptr);
}

ReferenceList ScanClaimText(TextView input_text, ClaimReferencePattern& pattern,
                            const AnalysisLimits& limits, RangeForm form, ScanTrace* trace) {
  return ScanLines(PreparedLines(input_text), pattern, limits, form, trace);
}

}  // namespace zelkit
