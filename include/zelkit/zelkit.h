// Zelkit: the claim tree of a Japanese patent text. Start here.
//
//   zelkit::Text tree = zelkit::RunAnalysis(u"【請求項１】Ａ。【請求項２】請求項１に記載のＡ。");
//   // tree == u"1\r\n└2\r\n"
//
// RunAnalysis is a pure function of its input: it keeps no state between
// calls, touches no files and may be called from any thread. The caller owns
// every value it returns. The front ends (the window, the command-line tool)
// call only what this header declares; everything else is internal.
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

// The claims text in, the claim tree out: one claim number per row, with the
// connectors "├", "└", "｜" and the filler "　", rows joined by CR LF.
// An empty text gives "(1)". Throws AnalysisError (and only that, apart from
// std::bad_alloc) when the run fails.
Text RunAnalysis(const Text& input_text, const AnalysisLimits& limits = {});

// The same tree as UTF-8, for front ends that show or write bytes:
// ToUtf8(RunAnalysis(input_text, limits)), written straight from the tree
// walk into one string of the exact size.
std::string RunAnalysisUtf8(const Text& input_text, const AnalysisLimits& limits = {});

// How rows end in WriteAnalysis: CR LF as in RunAnalysis, or LF alone.
enum class LineBreak { kCrLf, kLf };

// Receives the tree from WriteAnalysis, in order, in blocks.
class TreeSink {
 public:
  virtual ~TreeSink() = default;
  // The next piece of the tree text in UTF-8; a row may be split between
  // two blocks. An exception thrown here ends WriteAnalysis.
  virtual void Write(std::string_view block) = 0;
};

// Writes the tree of RunAnalysis(input_text, limits) into sink as UTF-8,
// with every CR LF replaced by line_break, in blocks of about 128 KiB as the
// tree is walked: the memory used does not grow with the tree. The limits are
// checked before the first block, so a run that fails writes nothing.
void WriteAnalysis(const Text& input_text, TreeSink& sink, LineBreak line_break = LineBreak::kCrLf,
                   const AnalysisLimits& limits = {});

// The dependency records the tree would be built from: how each claim's
// references were read. Throws EConvertError like RunAnalysis.
DependencyRecords AnalyseDependencies(const Text& input_text,
                                      const AnalysisLimits& limits = {});

// ---------------------------------------------------------------------------
// The checks: a full reading of every claim and its references, and what it
// finds in them.
//
//   ClaimsReport report = CheckClaims(text);
//   for (const Finding& f : report.findings) show(f.claim, f.message);
//   std::string json = ReportJson(report);
//
// The full reading finds claims by their headers 【請求項Ｎ】 (fullwidth or
// ASCII digits, blanks allowed, at most nine digits): a claim's number is its
// header's number and its body runs to the next 【…】 that is no tag of a
// formula, a maths block or a table (【化１】, 【数１】, 【表１】); any other
// heading ends the claim, and the text up to the next claim header belongs to
// no claim. A body of （削除） or (削除) is a deleted claim. References are
// 請求項 and numbers in lists (、 ， , and the words for "or" and "and") and
// ranges (～ 〜 ~ － ‐ - から…まで 乃至 ないし), 請求項 repeated or not;
// those into other documents (…号の請求項１, …公報の請求項１) are skipped.
//
// Offsets are 0-based UTF-16 code unit positions in the text given to
// CheckClaims, each span [begin, end): a window selects input[begin, end).
// The exact reading (RunAnalysis) is run beside it and compared; its tree is
// part of the report, byte for byte what RunAnalysis returns.

enum class ClaimKind { kIndependent, kDependent, kDeleted };

// One claim a reference names. A range names every claim in it, each with its
// own citation and the same phrase, up to the highest claim header: the
// claims above it are named in a "missing-claim" finding instead. The work is
// linear in the text and the citations; past AnalysisLimits::max_citations
// no further reference is read ("too-many-citations").
struct Citation {
  int claim = 0;             // the number as written
  bool alternative = false;  // in a list with 又は … or followed by いずれか/何れか/のうち
  std::size_t phrase_begin = 0;  // the whole reference: 請求項 to the last number
  std::size_t phrase_end = 0;
};

struct Claim {
  int number = 0;  // its header's number
  ClaimKind kind = ClaimKind::kIndependent;
  std::vector<Citation> cites;  // in text order; a range's claims ascending
  std::size_t header_begin = 0;  // 【 to 】 of its header
  std::size_t header_end = 0;
  std::size_t body_begin = 0;  // its text without the blanks at either end
  std::size_t body_end = 0;
  // Cites two or more other claims in the alternative (マルチクレーム).
  bool multiple_dependent = false;
  // A multiple-dependent claim that cites a multiple-dependent claim in the
  // alternative, directly or through claims that each cite a single claim.
  bool multi_multi = false;
  bool cites_multi_multi = false;  // cites a multi-multi claim, directly or not
  // Paths from this claim to an independent claim along the citations the
  // full tree draws, kCountSaturated past 64 bits: 1 for an independent claim
  // (or one whose citations all go nowhere), 0 for a deleted claim and for a
  // repeated number. ClaimCounts::combinations is their sum.
  std::uint64_t combinations = 0;
  // Rows of the exact tree that show the claim numbered by this claim's place
  // among the claims (the exact reading numbers claims so): the table's
  // count. 0 when the exact tree failed.
  std::uint64_t exact_tree_rows = 0;
};

enum class Severity { kError, kWarning, kNote };

// "error", "warning", "note"; "independent", "dependent", "deleted".
std::string_view SeverityName(Severity severity);
std::string_view ClaimKindName(ClaimKind kind);

// One thing the checks found. Codes are stable, for scripts. Errors:
// "numbering", "missing-claim", "deleted-claim", "self-reference",
// "multi-multi", "cites-multi-multi". Warnings: "later-reference",
// "exact-reading" (the tree differs from the full reading, or cannot be
// drawn), "too-many-citations". No check gives notes yet.
struct Finding {
  std::string code;
  int claim = 0;  // the claim at fault; 0 for the text as a whole
  Severity severity = Severity::kError;
  Text message;   // Japanese: the claim, the phrase, what to do
  std::size_t phrase_begin = 0;  // the phrase at fault; begin == end: none
  std::size_t phrase_end = 0;
  // multi-multi and cites-multi-multi: the claims that make it, from this
  // claim to the multiple-dependent claim (5, 4, 3). At most kMaxChain
  // numbers: a longer chain keeps its first kMaxChain − 1 and its last.
  std::vector<int> chain;
  static constexpr std::size_t kMaxChain = 16;
};

inline constexpr std::uint64_t kCountSaturated = UINT64_MAX;

struct ClaimCounts {
  std::uint64_t claims = 0;  // claim headers, deleted claims included
  std::uint64_t deleted = 0;
  std::uint64_t independent = 0;
  std::vector<int> independent_claims;
  std::uint64_t dependent = 0;
  std::uint64_t multiple_dependent = 0;
  std::uint64_t multi_multi = 0;
  std::uint64_t cites_multi_multi = 0;
  std::uint64_t exact_tree_rows = 0;  // lines of the exact tree; 0 when it failed
  std::uint64_t full_tree_rows = 0;   // lines of the full reading's tree
  // Paths from each claim to an independent claim, summed over the claims,
  // along the citations the full tree draws; kCountSaturated past 64 bits.
  std::uint64_t combinations = 0;
};

struct ClaimsReport {
  std::vector<Claim> claims;  // in text order
  std::vector<Finding> findings;  // by claim, then in the order found
  ClaimCounts counts;
  // RunAnalysis's tree, byte for byte; empty when the exact reading failed
  // (a finding "exact-reading" says why; RunAnalysis never returns "").
  Text exact_tree;
  Text exact_tree_error;  // the exact reading's error message; "" when it drew
  // The full reading's tree: claims by header number, each under every
  // earlier, existing, not deleted claim it cites, same glyphs and limits.
  // Empty when it is over the limits; full_tree_error then says why.
  Text full_tree;
  Text full_tree_error;
};

// The full reading, the checks and the exact reading of one text. Never
// throws AnalysisError: a failed exact reading becomes a finding. Pure, like
// RunAnalysis; the caller owns the report.
ClaimsReport CheckClaims(const Text& input_text, const AnalysisLimits& limits = {});

// The report as one line of JSON (UTF-8, no line break): "claims", "findings",
// "counts", "tree" (the exact tree's lines, [] when it failed), "full_tree".
std::string ReportJson(const ClaimsReport& report);

// The claims table: a header line, then one line per claim in text order
// with its number, its kind (独立, 従属, マルチ, マルチマルチ, 削除), the claims it
// cites in the alternative and cumulatively, the claims that cite it, its
// rows in the exact tree (empty when that failed) and its combinations (the
// paths from it to an independent claim along the citations the full tree
// draws). UTF-8, lines ended by LF; CSV fields quoted where they need it.
enum class TableFormat { kTsv, kCsv };
std::string ClaimsTable(const ClaimsReport& report, TableFormat format);

// The findings as text, one per line ("請求項5: error: … [multi-multi]"), or
// as CSV with a header line. UTF-8, lines ended by LF.
enum class FindingsFormat { kText, kCsv };
std::string FindingsText(const ClaimsReport& report, FindingsFormat format);

// The picture's graph in Graphviz's DOT language: each claim once (a node
// "cN" for the claim at index N of report.claims), an arrow from each claim to
// each claim it cites (dashed when cumulative), independent claims on the top
// rank, multiple-dependent, multi-multi and deleted claims and claims with an
// error or warning marked, and a legend. Lay it out with the dot engine.
std::string ClaimsDot(const ClaimsReport& report);

// Process set-up for the front ends, first thing in main(): the heap hands
// out memory on 2 MiB pages where the system grants them on request, for the
// first reserve_bytes, and keeps freed memory for reuse.
//
// A run touches fresh memory at every stage, and on the machines we measured
// the first touch of a 4 KiB page costs 12–20 µs: zelkit-tree on a 2.8 MB
// section of 20,000 claims took 4,100 page faults and 145 ms, on large pages
// 200 faults and 50 ms (`cat` of the same file: 12 ms; hyperfine, same
// run). Only address space is reserved: pages are faulted in as they are used.
// Elsewhere (no transparent huge pages) it only sets the allocator's
// thresholds.
void UseLargePagesForHeap(std::size_t reserve_bytes);

// UTF-16 to UTF-8. A lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

// ---------------------------------------------------------------------------
// Reading claims files: the bytes of a file to the analysis's UTF-16 text.
//
//   DecodedInput input = DecodeInput(bytes, InputEncoding::kDetect);
//   zelkit::RunAnalysis(input.text);
//
// kDetect reads a byte order mark first (UTF-8, UTF-16LE, UTF-16BE); without
// one the bytes are UTF-8 when they are valid UTF-8, otherwise CP932 (the
// Windows form of Shift_JIS). A named encoding skips detection; a byte order
// mark of that encoding is still dropped. Bytes that are not valid in the
// chosen encoding throw DecodeError: nothing is ever replaced or skipped.

enum class InputEncoding { kDetect, kUtf8, kUtf16Le, kUtf16Be, kCp932 };

// "UTF-8", "UTF-16LE", "UTF-16BE", "CP932"; "detect" for kDetect.
std::string_view EncodingName(InputEncoding encoding);

struct DecodedInput {
  Text text;
  InputEncoding encoding;  // the one actually used, never kDetect
};

// The input is not valid in the encoding it was read with. byte_offset counts
// from the first byte of the input, byte order mark included.
class DecodeError : public std::runtime_error {
 public:
  DecodeError(const std::string& message, std::size_t byte_offset)
      : std::runtime_error(message), byte_offset_(byte_offset) {}
  std::size_t byte_offset() const noexcept { return byte_offset_; }

 private:
  std::size_t byte_offset_;
};

DecodedInput DecodeInput(std::string_view bytes, InputEncoding encoding);

}  // namespace zelkit
