// The exit statuses of zelkit-tree, shared by its runs: the inputs of one run
// (run_cli.cc) and the documents of a collection (collection.cc).
#pragma once

namespace zelkit::cli {

inline constexpr int kExitOk = 0;              // every input gave a tree
inline constexpr int kExitAnalysisFailed = 1;  // an AnalysisError for some input
inline constexpr int kExitTrouble = 2;         // usage, file, encoding or output error
// kExitErrorFindings (3, check_output.h): --check found an error.

}  // namespace zelkit::cli
