#include "support/reference_entry_lines.h"

#include "exact/claim_pattern.h"
#include "exact/prepare.h"
#include "exact/scan.h"
#include "support/prepared_text.h"
#include "support/scan_claim_lines.h"

namespace zelkit::testing {
namespace {

// Every "【" begins a line; when there is one line more than "【", the first
// line is the text before the first "【". Empty when the counts do not fit.
std::vector<std::size_t> LineOffsets(TextView text, const ClaimLines& lines) {
  std::vector<std::size_t> marks;
  for (std::size_t at = text.find(u'【'); at != TextView::npos; at = text.find(u'【', at + 1)) {
    marks.push_back(at);
  }
  if (lines.size() == marks.size() + 1) marks.insert(marks.begin(), 0);
  if (lines.size() != marks.size()) marks.clear();
  return marks;
}

// The entry line i yields: the line alone, followed by a stand-in for the
// next line that yields nothing itself but leads the independent-claim rule
// the same way.
Text EntryOfLine(const ClaimLines& lines, std::size_t i, ClaimReferencePattern& pattern,
                 const AnalysisLimits& limits) {
  ClaimLines pair{lines[i]};
  if (i + 1 < lines.size()) {
    const Text& next = lines[i + 1];
    pair.push_back(!Contains(next, kClaimWord) ? Text()
                   : Contains(next, u"【請求項") ? Text(u"【請求項")
                                                  : Text(kClaimWord));
  }
  return ScanClaimReferences(pair, pattern, limits);
}

}  // namespace

ReferenceEntryLines ReferenceTraceEntryLines(const Text& text, const AnalysisLimits& limits) {
  ReferenceEntryLines out;
  const ClaimLines lines = PrepareClaimText(text);
  const std::vector<std::size_t> offsets = LineOffsets(text, lines);
  ClaimReferencePattern pattern;
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    if (lines[i].empty()) continue;
    try {
      if (!EntryOfLine(lines, i, pattern, limits).empty()) out.entry_lines.push_back(offsets[i]);
    } catch (const EConvertError&) {
      out.failed = true;
      out.failed_line = offsets[i];
      break;
    }
  }
  return out;
}

}  // namespace zelkit::testing
