// One line of a table as TSV or CSV, for every table the core writes.
#pragma once

#include <string>
#include <vector>

#include "zelkit/zelkit.h"

namespace zelkit {

// The fields joined by tabs, or by commas with each field quoted where it
// holds a comma, a quote or a line break; ended by LF.
std::string TableLine(const std::vector<std::string>& fields, TableFormat format);

}  // namespace zelkit
