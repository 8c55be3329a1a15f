#include "support/reference_scan.h"
#include "support/text_operations.h"

namespace zelkit::testing {

namespace {

Text JoinAfterList(const Text& list_text, const Text& x) {
  if (!list_text.empty() && LastChar(list_text) != u"," && !x.empty()) {
    return list_text + u"," + x;
  }
  return list_text + x;
}

Text ExpandRange(const Text& range_start, const Text& range_end) {
  Text expansion;
  for (std::int64_t k = TextNumber(range_start); k <= TextNumber(range_end); ++k) {
    expansion += NumberText(k) + u",";
  }
  return expansion;
}

struct LineState {
  Text work_text;
  Text list_text;
  Text single_list;
  Text last_single;
};

void ProcessMatch(LineState& s, const Text& match) {
  s.work_text = match;
  if (SubText(s.work_text, 1, 4) == u"【請求項") return;
  const bool list_mark = Contains(s.work_text, u"、");
  const bool range_mark = Contains(s.work_text, u"～");
  if (!list_mark && !range_mark) {
    if (match != s.last_single) {
      s.last_single = match;
      Text x = ReplaceEvery(match, u"請求項", u"") + u"," + s.single_list;
      if (LastChar(x) == u",") x = WithoutLastChar(x);
      s.single_list = JoinAfterList(s.list_text, x);
      s.work_text = s.single_list;
    } else {
      s.work_text = JoinAfterList(s.list_text, s.single_list);
    }
    return;
  }
  const Text t = ReplaceEvery(ReplaceEvery(s.work_text, u"請求項", u""), u"、", u",");
  const TextSize pt = TextPos(u"～", t);
  const TextSize pc = TextPos(u",", t);
  const TextSize l = Length(t);
  if (list_mark && !range_mark) {
    s.work_text = t;
    s.list_text = t;
  } else if (list_mark && pt < pc) {
    const Text expansion = ExpandRange(SubText(t, 1, pt - 1), SubText(t, pt + 1, pc - pt - 1));
    s.work_text = JoinAfterList(s.list_text, expansion + SubText(t, pc + 1, l - pc));
    s.list_text = s.work_text;
  } else if (list_mark) {
    const Text head = SubText(t, 1, pc);
    const Text expansion = WithoutLastChar(ExpandRange(SubText(t, pc + 1, pt - pc - 1), SubText(t, pt + 1, l - pt)));
    s.work_text = JoinAfterList(s.list_text, head + expansion);
    s.list_text = s.work_text;
  } else {
    const Text expansion = WithoutLastChar(ExpandRange(SubText(t, 1, pt - 1), SubText(t, pt + 1, l - pt)));
    s.work_text = JoinAfterList(s.list_text, expansion);
  }
}

}  // namespace

ReferenceList ReferenceScanClaimReferences(const ClaimLines& claim_lines,
                                           ClaimReferencePattern& pattern) {
  ReferenceList reference_list;
  for (std::size_t i = 0; i < claim_lines.size(); ++i) {
    const Text& line = claim_lines[i];
    if (line.empty()) continue;
    LineState s;
    std::size_t from = 0;
    while (const auto match = pattern.NextMatch(line, from)) ProcessMatch(s, Text(*match));
    Text line_result;
    if (LastChar(s.work_text) == u",") s.work_text = WithoutLastChar(s.work_text);
    if (SubText(s.work_text, 1, 1) == u",") s.work_text = WithoutFirstChar(s.work_text);
    if (!Contains(s.work_text, u"請求項") && !s.work_text.empty()) {
      line_result = s.work_text;
    } else if (Contains(s.work_text, u"【請求項")) {
      if (i + 1 == claim_lines.size() || !Contains(claim_lines[i + 1], u"請求項") ||
          Contains(claim_lines[i + 1], u"【請求項")) {
        line_result = u"*";
      }
    }
    if (!line_result.empty()) reference_list += u";" + line_result;
  }
  return reference_list;
}

ReferenceList WrittenOut(TextView reference_list) {
  ReferenceList written;
  for (std::size_t i = 0; i < reference_list.size();) {
    if (reference_list[i] != kRangeItemStart) {
      written += reference_list[i++];
      continue;
    }
    const std::size_t to = reference_list.find(kRangeItemTo, i);
    std::size_t end = to + 1;
    while (end < reference_list.size() && reference_list[end] >= u'0' && reference_list[end] <= u'9') ++end;
    const std::int64_t first = TextNumber(reference_list.substr(i + 1, to - i - 1));
    const std::int64_t last = TextNumber(reference_list.substr(to + 1, end - to - 1));
    for (std::int64_t k = first; k <= last; ++k) {
      written += NumberText(k);
      if (k < last) written += u',';
    }
    i = end;
  }
  return written;
}

}  // namespace zelkit::testing
