// Dependency records: the reference list cut into one record per claim.
//
//   BuildDependencyRecords(u";*;1;1,2") == {u"(*)", u"(1)", u"(1),(2)"}
//
// The empty list gives no records. Numbers stay as written (01 stays (01)).
#pragma once

#include "text/text.h"

namespace zelkit {

DependencyRecords BuildDependencyRecords(TextView reference_list);

}  // namespace zelkit
