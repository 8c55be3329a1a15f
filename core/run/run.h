// The exact reading's tree as UTF-8, written straight from the tree walk
// into one string of the exact size: ToUtf8(RunAnalysis(input_text, limits)).
// The front ends ask for the tree of any language (RunTreeUtf8), which is
// this one for Japanese.
#pragma once

#include <memory>
#include <string>

#include "zelkit/zelkit.h"

namespace zelkit {

std::string RunAnalysisUtf8(const Text& input_text, const AnalysisLimits& limits = {});

// The same, keeping what it read in scan, as RunAnalysis does.
std::string RunAnalysisUtf8(const Text& input_text, const AnalysisLimits& limits,
                            std::shared_ptr<const ExactScan>& scan);

}  // namespace zelkit
