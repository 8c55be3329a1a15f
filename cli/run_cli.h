// The command-line tool zelkit-tree as a function over streams: main() passes
// the process's own streams, tests pass string streams.
//
//   std::istringstream in("【請求項１】Ａ。【請求項２】請求項１に記載のＡ。");
//   std::ostringstream out, err;
//   RunCli({}, in, out, err);  // == kExitOk, out.str() == "1\n└2\n"
//
// args are the arguments after the program name, as the user gave them. Each
// FILE is read from the file system; "-", or no FILE at all, reads `in`. Every
// input is analysed even when an earlier one failed; each failure is one line
// on `err`, "zelkit-tree: FILE: message".
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "exit_status.h"  // kExitOk, kExitAnalysisFailed, kExitTrouble

namespace zelkit::cli {

// Returns the process's exit status; the worst one when several inputs fail.
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err);

}  // namespace zelkit::cli
