// zelkit-tree: the claim trees of claims files, on standard output.
#include <iostream>
#include <string>
#include <vector>

#include "run_cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return zelkit::cli::RunCli(args, std::cin, std::cout, std::cerr);
}
