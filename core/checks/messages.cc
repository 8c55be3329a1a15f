#include "checks/messages.h"

#include <algorithm>
#include <utility>

#include "full/full_reading.h"

namespace zelkit {

Finding MakeFinding(const char* code, int claim, Severity severity, Text message, std::size_t begin,
                    std::size_t end) {
  Finding finding;
  finding.code = code;
  finding.claim = claim;
  finding.severity = severity;
  finding.message = std::move(message);
  finding.phrase_begin = begin;
  finding.phrase_end = end;
  return finding;
}

Text ClaimList(std::vector<int> numbers) {
  std::vector<std::pair<int, int>> ranges;
  for (const int n : numbers) ranges.emplace_back(n, n);
  return ClaimRanges(std::move(ranges));
}

Text ClaimRanges(std::vector<std::pair<int, int>> ranges) {
  std::sort(ranges.begin(), ranges.end());
  Text list;
  for (std::size_t i = 0; i < ranges.size();) {
    const int first = ranges[i].first;
    int last = ranges[i].second;
    for (++i; i < ranges.size() && ranges[i].first <= last + 1; ++i) last = std::max(last, ranges[i].second);
    if (!list.empty()) list += u"、";
    list += FullwidthNumber(first);
    if (last >= first + 2) {
      list += u"～" + FullwidthNumber(last);
    } else if (last == first + 1) {
      list += u"、" + FullwidthNumber(last);
    }
  }
  return list.empty() ? list : u"請求項" + list;
}

Text Quote(TextView text, std::size_t begin, std::size_t end) {
  return MessageText().Quote(text, begin, end).Take();
}

MessageText& MessageText::Claim(int number) {
  text_ += kClaimWord;
  AppendFullwidthNumber(text_, number);
  return *this;
}

MessageText& MessageText::Quote(TextView text, std::size_t begin, std::size_t end) {
  end = std::min(end, text.size());
  begin = std::min(begin, end);
  text_ += u"「";
  // A phrase is quoted on one line. Japanese runs on across a line break;
  // between English words the break was a blank ("foregoing", a line break, "claims").
  const auto latin = [](char16_t c) { return c > u' ' && c < 0x80; };
  const std::size_t opened = text_.size();
  bool broken = false;
  for (std::size_t at = begin; at < end;) {
    const std::size_t line_break = std::min(text.substr(0, end).find_first_of(u"\r\n", at), end);
    if (line_break > at) {
      if (broken && text_.size() > opened && latin(text_.back()) && latin(text[at])) text_ += u' ';
      text_.append(text.substr(at, line_break - at));
      broken = false;
    }
    if (line_break < end) broken = true;
    at = line_break + 1;
  }
  text_ += u"」";
  return *this;
}

MessageText& MessageText::Chain(const std::vector<int>& chain, bool cut) {
  for (std::size_t i = 0; i < chain.size(); ++i) {
    if (i > 0) text_ += (cut && i + 1 == chain.size()) ? u" → … → " : u" → ";
    Claim(chain[i]);
  }
  return *this;
}

}  // namespace zelkit
