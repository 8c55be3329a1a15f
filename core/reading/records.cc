#include "reading/records.h"

namespace zelkit {

DependencyRecords BuildDependencyRecords(TextView reference_list) {
  if (SubText(reference_list, 1, 1) == u";") reference_list.remove_prefix(1);
  DependencyRecords records = SplitText(reference_list, u";");
  for (Text& record : records) {
    // Every number in brackets, so that a search for "(1)" finds claim 1 only.
    record = u"(" + ReplaceEvery(record, u",", u"),(") + u")";
  }
  return records;
}

}  // namespace zelkit
