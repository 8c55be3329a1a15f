// The tool's output of one input: its heading, when several inputs are
// written, and then the tree as WriteAnalysis hands it over, block by block,
// straight to the stream. Nothing is written before the first block or
// Finish(), so an input that fails leaves no heading behind.
//
//   TreeOutput output(out, "==> a.txt <==\n", true);
//   WriteAnalysis(text, output, LineBreak::kLf, limits);
//   output.Finish();
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "zelkit/zelkit.h"

namespace zelkit::cli {

class TreeOutput : public TreeSink {
 public:
  // heading may be empty. With complete_last_line, a text whose last line has
  // no line break (the tree "(1)") gets a LF, so that every row is a line.
  TreeOutput(std::ostream& out, std::string heading, bool complete_last_line);

  void Write(std::string_view block) override;

  // Writes the heading if nothing was written yet, and completes the last line.
  void Finish();

 private:
  void WriteHeading();

  std::ostream& out_;
  std::string heading_;
  bool complete_last_line_;
  bool started_ = false;
  char last_byte_ = '\n';
};

}  // namespace zelkit::cli
