#include "exact/records.h"

#include <algorithm>
#include <cstddef>

namespace zelkit {

namespace {

// "(" + entry with every "," as "),(" + ")", written once at its final size.
Text RecordOf(TextView entry) {
  const auto commas = static_cast<std::size_t>(std::count(entry.begin(), entry.end(), u','));
  Text record;
  record.reserve(entry.size() + 2 * commas + 2);
  record += u'(';
  for (const char16_t c : entry) {
    if (c == u',') {
      record += u"),(";
    } else {
      record += c;
    }
  }
  record += u')';
  return record;
}

}  // namespace

// The list is cut at ";" as SplitText cuts it (empty entries stay and give
// "()"), without copying the entries first.
DependencyRecords BuildDependencyRecords(TextView reference_list) {
  if (SubText(reference_list, 1, 1) == u";") reference_list.remove_prefix(1);
  DependencyRecords records;
  if (reference_list.empty()) return records;
  records.reserve(static_cast<std::size_t>(
      std::count(reference_list.begin(), reference_list.end(), u';') + 1));
  for (std::size_t start = 0;;) {
    const std::size_t end = reference_list.find(u';', start);
    // Every number in brackets, so that a search for "(1)" finds claim 1 only.
    records.push_back(RecordOf(reference_list.substr(start, end - start)));
    if (end == TextView::npos) break;
    start = end + 1;
  }
  return records;
}

}  // namespace zelkit
