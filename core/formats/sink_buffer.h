// A buffer in front of a TreeSink: a format is written piece by piece and
// handed on in blocks of about 64 KiB, so that its memory does not grow with
// what it writes.
//
//   SinkBuffer out(sink);
//   out.Put("{\"claims\":[");
//   out.Finish();  // hands on the rest; without it the rest is dropped
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "zelkit/report.h"

namespace zelkit {

class SinkBuffer {
 public:
  static constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;

  explicit SinkBuffer(TreeSink& sink) : sink_(sink) { block_.reserve(kBlockBytes + 64); }
  SinkBuffer(const SinkBuffer&) = delete;
  SinkBuffer& operator=(const SinkBuffer&) = delete;

  void Put(std::string_view piece) {
    block_.append(piece);
    if (block_.size() >= kBlockBytes) HandOn();
  }
  void Put(char c) {
    block_.push_back(c);
    if (block_.size() >= kBlockBytes) HandOn();
  }
  // Where a writer appends directly; Checked() then hands on a full block.
  std::string& Block() { return block_; }
  void Checked() {
    if (block_.size() >= kBlockBytes) HandOn();
  }

  // Hands on what is left. Not done on destruction: a writing that failed
  // hands on nothing more.
  void Finish() { HandOn(); }

  TreeSink& sink() { return sink_; }

 private:
  void HandOn() {
    if (block_.empty()) return;
    sink_.Write(block_);
    block_.clear();
  }

  TreeSink& sink_;
  std::string block_;
};

}  // namespace zelkit
