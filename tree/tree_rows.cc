#include "tree/tree_rows.h"

namespace zelkit {

TreeRows BuildTreeRows(const DependencyRecords&, const AnalysisLimits&) { return {u"(1)"}; }

}  // namespace zelkit
