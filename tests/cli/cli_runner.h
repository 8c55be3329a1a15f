// zelkit-tree run in-process on a string of standard input, for the tool's
// tests.
//
//   const CliResult result = RunTool({"--check"}, claims_utf8);
//   EXPECT_EQ(result.status, kExitOk);
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "run_cli.h"

namespace zelkit::cli {

struct CliResult {
  int status;
  std::string out;
  std::string err;
};

inline CliResult RunTool(const std::vector<std::string>& args,
                         const std::string& stdin_bytes = "") {
  std::istringstream in(stdin_bytes);
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunCli(args, in, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace zelkit::cli
