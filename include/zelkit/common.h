// The ground floor of Zelkit's public surface: the text every part reads
// and writes, the limits a run keeps to, and the errors it ends with.
// zelkit/zelkit.h includes it; start there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zelkit {

// A sequence of UTF-16 code units. Everything the analysis looks for or writes
// lies in the Basic Multilingual Plane, so a position is a character position.
using Text = std::u16string;
using TextArray = std::vector<Text>;

// One record per claim, in claim order: "(*)" for an independent claim,
// otherwise every claim it names as "(n)", joined by ",". Claim j + 1 is
// element j; the numbers written in the claims' headers are never read.
using DependencyRecords = TextArray;

// How large a tree a run may build. Exploding trees (claims that name several
// claims repeat whole subtrees) are refused before any row is built.
struct AnalysisLimits {
  std::uint64_t max_rows = 1'000'000;     // lines of the tree
  std::uint64_t max_chars = 50'000'000;   // UTF-16 code units of the tree text
  // UTF-16 code units of the references read from the text (";*;1;1,2"):
  // numbers that a range writes out count too. A reference to a claim that
  // has a row adds a row under it, and a number below 1000 with its comma
  // takes at most 4 units, so the references of a tree within max_rows fit;
  // more would take longer to read than the largest tree takes to draw.
  std::uint64_t max_reference_chars = 4'000'000;
  // Citations the full reading (CheckClaims) writes out: every claim of a
  // range counts. Past it, further references are not read, and a finding
  // says so.
  std::uint64_t max_citations = 10'000'000;
};

// Every error a run can end with. message() is the text shown to the user;
// what() is the same text in UTF-8.
class AnalysisError : public std::runtime_error {
 public:
  explicit AnalysisError(const Text& message);
  const Text& message() const noexcept { return message_; }

 private:
  Text message_;
};

// A range bound that is not a decimal integer, as in 請求項１乃至請求項３.
// Message: "'%s' は整数ではありません" with the offending text for %s.
class EConvertError : public AnalysisError {
 public:
  explicit EConvertError(const Text& offending_text);
  const Text& offending_text() const noexcept { return offending_text_; }

 private:
  Text offending_text_;
};

// The tree, or the references it is built from, would exceed AnalysisLimits.
// The message says how large it would be and what the limit is. A tree over
// max_rows or max_chars also says so in numbers, for front ends that word it
// their own way; other limits leave measure() kUnmeasured.
class TreeTooLargeError : public AnalysisError {
 public:
  enum class Measure { kUnmeasured, kRows, kChars };
  // size: what the tree would need, UINT64_MAX when that passes 64 bits.
  TreeTooLargeError(const Text& message, Measure measure = Measure::kUnmeasured,
                    std::uint64_t size = 0, std::uint64_t limit = 0)
      : AnalysisError(message), measure_(measure), size_(size), limit_(limit) {}
  Measure measure() const noexcept { return measure_; }
  std::uint64_t size() const noexcept { return size_; }
  std::uint64_t limit() const noexcept { return limit_; }

 private:
  Measure measure_;
  std::uint64_t size_;
  std::uint64_t limit_;
};

// A claims text larger than a front end reads. Both front ends stop reading
// at their limit (the tool's --max-input-bytes), so that endless or huge
// input cannot take all memory. This is far above real claims sections: the
// benchmarks' claims come to about 140 bytes each in UTF-8, so 300 claims
// are 42 KB, and 20,000 claims 2.8 MB.
inline constexpr std::uint64_t kDefaultMaxInputBytes = std::uint64_t{8} << 20;

class InputTooLargeError : public AnalysisError {
 public:
  // size: the input's size in bytes, or 0 where it is not known (a stream,
  // read up to the limit). advice: what the user can do, in the front end's
  // terms.
  InputTooLargeError(std::uint64_t size, std::uint64_t limit, std::u16string_view advice);
};

// The message of error as a front end shows it: a quoted text longer than
// kLongestQuote characters is cut to its start, "…" and its length, as in
// "'12345678901234567890…(10000003 文字)' は整数ではありません". Shorter quotes
// and every other message stay as they are; error.message() is never cut.
inline constexpr std::size_t kLongestQuote = 40;
Text DisplayMessage(const AnalysisError& error);

// A count that passed 64 bits: sizes of exploding trees, combinations.
inline constexpr std::uint64_t kCountSaturated = UINT64_MAX;

// UTF-16 to UTF-8. A lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

// The size of ToUtf8(text) in bytes, without writing it: how the front ends
// measure a pasted text against kDefaultMaxInputBytes.
std::uint64_t Utf8Size(std::u16string_view text);

}  // namespace zelkit
