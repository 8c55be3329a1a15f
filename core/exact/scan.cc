#include "exact/scan.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "exact/scan_lines.h"

namespace zelkit {

namespace {

constexpr TextView kListMark = u"、";
constexpr TextView kRangeMark = u"～";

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

}  // namespace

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

Compacted EntryOf(Compacted candidate) {
  Text& text = candidate.text;
  if (!text.empty() && text.back() == u',') text.pop_back();
  if (!text.empty() && text.front() == u',') text.erase(0, 1);
  return candidate;
}

[[noreturn]] void ThrowTooManyReferences(std::uint64_t budget, std::uint64_t size,
                                         std::uint64_t claim, std::uint64_t line,
                                         bool line_unfinished) {
  throw TreeTooLargeError(u"請求項の参照が多すぎます：請求項 " + CountText(claim) + u"（" +
                          CountText(line) + u" 番目の行）までの参照の一覧が " +
                          CountText(size) + u" 文字" + (line_unfinished ? u"以上" : u"") +
                          u"になり、上限の " + CountText(budget) +
                          u" 文字を超えます。請求項の範囲（～、乃至）の番号を確かめてください");
}

ReferenceList ScanClaimText(TextView input_text, ClaimReferencePattern& pattern,
                            const AnalysisLimits& limits, RangeForm form, ScanTrace* trace) {
  return ScanLines(PreparedLines(input_text), pattern, limits, form, trace);
}

}  // namespace zelkit
