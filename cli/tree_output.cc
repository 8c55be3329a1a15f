#include "tree_output.h"

#include <ostream>
#include <utility>

namespace zelkit::cli {

TreeOutput::TreeOutput(std::ostream& out, std::string heading, bool complete_last_line)
    : out_(out), heading_(std::move(heading)), complete_last_line_(complete_last_line) {}

void TreeOutput::WriteHeading() {
  if (started_) return;
  started_ = true;
  out_ << heading_;
}

void TreeOutput::Write(std::string_view block) {
  if (block.empty()) return;
  WriteHeading();
  out_.write(block.data(), static_cast<std::streamsize>(block.size()));
  last_byte_ = block.back();
}

void TreeOutput::Finish() {
  WriteHeading();
  if (complete_last_line_ && last_byte_ != '\n') out_ << '\n';
}

}  // namespace zelkit::cli
