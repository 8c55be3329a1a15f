#include "analysis/records.h"

namespace zelkit {

DependencyRecords BuildDependencyRecords(TextView) { return {}; }

}  // namespace zelkit
