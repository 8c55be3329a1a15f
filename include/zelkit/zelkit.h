// Zelkit: the claim tree of a patent's claims, and the checks of them. Start
// here. What the window, the page, zelkit-tree and the Python module call:
//
//   const zelkit::Text text = u"【請求項１】Ａ。【請求項２】請求項１に記載のＡ。";
//   const zelkit::ShownTree shown = zelkit::ShowTree(text);  // the tree a person sees
//   show(shown.tree.ToText());                               // "1\r\n└2\r\n"
//   if (!shown.notice.empty()) show_under_tree(shown.notice);
//
//   const zelkit::ClaimsReport report = zelkit::CheckClaims(text);  // the findings
//   for (const zelkit::Finding& f : report.findings) show(f.claim, f.message);
//
// Which tree to ask for:
//   ShowTree                   what a person sees, for a text in any language:
//                              the exact reading's tree where it is right, the
//                              full reading's where it is not, and the notice
//                              that says why.
//   RunAnalysis, WriteAnalysis the line-by-line (exact) reading's tree alone,
//                              byte for byte the classic procedure; WriteAnalysis
//                              writes it through a sink as it is walked.
//   report.exact_tree,         the report's trees (CheckClaims), both readings,
//   report.full_tree           kept as their indexes and drawn on demand for the
//                              report's outputs.
//
// Every run is a pure function of its input: it keeps no state between
// calls, touches no files and may be called from any thread. The caller owns
// every value it returns. The front ends call only the public headers
// (zelkit/*.h); everything else is internal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "zelkit/common.h"  // the text, the limits and the errors every part shares
#include "zelkit/report.h"  // the claim model: claims, citations, findings, the report

namespace zelkit {

// The claims text in, the claim tree out: one claim number per row, with the
// connectors "├", "└", "｜" and the filler "　", rows joined by CR LF.
// An empty text gives "(1)". Throws AnalysisError (and only that, apart from
// std::bad_alloc) when the run fails.
Text RunAnalysis(const Text& input_text, const AnalysisLimits& limits = {});

// What the exact reading of a run read from its text, kept for the checks
// that follow (CheckClaims), so that they read the text once more, not twice.
// Opaque and never changed once made: it may be handed to another thread.
struct ExactScan;

// RunAnalysis, keeping what it read in scan: set once the text is read, so
// also when the tree is over the limits; empty when the reading failed.
Text RunAnalysis(const Text& input_text, const AnalysisLimits& limits,
                 std::shared_ptr<const ExactScan>& scan);

// The tree the front ends show for a text in any language: for Japanese
// (DetectLanguage) RunAnalysis's tree, keeping what it read in scan; for
// English, Chinese or Korean, which the exact reading does not read, the
// full reading's tree (the report's full_tree), scan left empty. Throws as
// RunAnalysis does.
Text RunTree(const Text& input_text, const AnalysisLimits& limits, std::shared_ptr<const ExactScan>& scan);
std::string RunTreeUtf8(const Text& input_text, const AnalysisLimits& limits,
                        std::shared_ptr<const ExactScan>& scan);

// The tree a front end shows first, for a text in any language: the exact
// reading's tree where it is right, the full reading's where the exact one
// would be wrong, and the sentence that says so.
//
//   ShownTree shown = ShowTree(text);
//   show(shown.tree.ToText());                   // RunAnalysis(text) where the readings agree
//   if (!shown.notice.empty()) show_under_tree(shown.notice);
//
// For Japanese the exact tree is shown, byte for byte RunAnalysis's, where
// both readings give the same tree. Where they do not (the exact reading
// drops or adds a citation, counts a line as a claim or misses a claim,
// draws a deleted claim or one citing a missing or later claim where no claim
// of the text stands, or cannot read a range the full reading reads), the
// full reading's tree is shown and notice names the first claim and phrase
// that differ: "請求項４の「請求項１～請求項３」を行ごとの読みでは読めないため、
// 全文の読みの樹形図を表示しています。". For English, Chinese and Korean the full
// reading's tree, which is the only one, and notice says which language and
// office it was read for.
//
// Throws an AnalysisError only where no reading can draw a tree: the full
// tree's error (a tree over the limits) where the exact reading cannot read
// the text, the exact reading's where both trees are over the limits.
enum class TreeReading { kExact, kFull };
struct ShownTree {
  ReportTree tree;  // never empty
  TreeReading reading = TreeReading::kExact;
  // The line under the tree, UTF-8; "" when the exact tree is shown and right.
  std::string notice;
  ClaimLanguage language = ClaimLanguage::kJapanese;
  // The exact reading's tree was wrong or could not be drawn: tree is the
  // full reading's and notice says why. false for the other languages, which
  // have no exact tree to stand in for.
  bool Replaced() const { return reading == TreeReading::kFull && language == ClaimLanguage::kJapanese; }
  // What the exact reading read, for CheckRequest::scan; null when it failed
  // or the text is in another language.
  std::shared_ptr<const ExactScan> scan;
};
ShownTree ShowTree(const Text& input_text, const AnalysisLimits& limits = {},
                   std::optional<ClaimLanguage> language = std::nullopt);

// LineBreak and TreeSink, which WriteAnalysis writes the tree through, are in
// zelkit/report.h: the report's trees and its formats are written through them too.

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
//   WriteReportJson(report, "", sink);  // what zelkit-tree --format json writes
//
// The full reading finds claims by their headers 【請求項Ｎ】, [請求項N] or
// ［請求項Ｎ］ (fullwidth or ASCII digits, blanks allowed, at most nine
// digits): a claim's number is its header's number and its body runs to the
// next claim header of any bracket kind or the next 【…】 that is no tag of a
// formula, a maths block or a table (【化１】, 【数１】, 【表１】); any other
// heading ends the claim, and the text up to the next claim header belongs to
// no claim. A body of （削除） or (削除) is a deleted claim. References are
// 請求項 and numbers in lists (、 ， , and the words for "or" and "and") and
// ranges (～ 〜 ~ － − ‐ - から…まで 乃至 ないし), 請求項 repeated or not;
// numbers in digits, or in kanji right after 請求項 or 第 (請求項一) and after
// a list or range mark where they stand alone (請求項一又は二, 請求項十、十二,
// 請求項一乃至三; not 請求項１、一対の…), with 第 in front and 項 behind
// allowed (請求項第１項乃至第５項); and the old forms 請求の範囲第１項 and
// 特許請求の範囲第１項. What a list or range goes on with but cannot cite
// (請求項１又は（２）, 請求項１～ with no number) is kept as unread. A claim
// whose first words name it by its own number as the subject (請求項２記載の
// 発明は、 or 請求項２に係る発明は、 in claim 2) cites only what follows them. A list with a word for "or", a
// range or list followed by いずれか, 何れか, のうち or の内 (項 may stand
// between: 請求項１～３項のいずれか), and two references joined by a word for
// "or" (請求項１に記載のＡ又は請求項２に記載のＡ) cite in the alternative.
// References into other documents are skipped: those whose 請求項 follows a
// document's name ending in 号, 公報 or 明細書, then の, with the name in
// brackets or the claims named between (…号の請求項１, 原出願（特願…号）の
// 請求項２, 特願…号の特許請求の範囲の請求項１).
//
// Offsets are 0-based UTF-16 code unit positions in the text given to
// CheckClaims, each span [begin, end): a window selects input[begin, end).
// The exact reading (RunAnalysis) is run beside it and compared; its tree is
// part of the report, byte for byte what RunAnalysis returns.

// The claim model (Claim, Citation, Finding, ClaimCounts, ClaimsReport) is in
// zelkit/report.h, included above.

// The full reading, the checks and the exact reading of one text. Never
// throws AnalysisError: a failed exact reading becomes a finding. Pure, like
// RunAnalysis; the caller owns the report.
ClaimsReport CheckClaims(const Text& input_text, const AnalysisLimits& limits = {});

// What CheckClaims may be given beyond the text, and what it may leave out.
struct CheckRequest {
  AnalysisLimits limits;
  // What a run kept of the same text with the same limits: the text is then
  // read by the full reading alone. Null: the text is read twice.
  std::shared_ptr<const ExactScan> scan;
  // false: exact_tree and full_tree stay empty, for callers that write only
  // findings and counts; the trees are still measured (their rows, their
  // errors, each claim's rows), so the findings and counts are the same.
  bool draw_trees = true;
  // Unset: detected from the text (DetectLanguage), and the office chosen
  // with the language (JP for Japanese, US for English, CN, KR).
  std::optional<ClaimLanguage> language;
  std::optional<PatentOffice> office;
  // The application's filing date; unset: today's rules. At the JP office a
  // date before kMultiMultiRuleFrom turns the multi-multi findings into
  // notes, each saying the rule does not apply to that date.
  std::optional<FilingDate> filed;
};

// A filing date written YYYY-MM-DD ("2021-03-01"), a day that exists;
// nullopt for anything else ("2021-3-1", "2021-02-30", "").
std::optional<FilingDate> FilingDateFromText(std::string_view text);

// The language of a claims text, from its letters: Hangul makes it Korean,
// kana or 請求項 Japanese, 权利要求 or a majority of Han characters Chinese,
// Latin letters English; a text with none of these (an empty one) is
// Japanese, as the exact reading reads it.
ClaimLanguage DetectLanguage(std::u16string_view text);

// A code of --lang or --office ("en", "ep"), in any case; nullopt for
// anything else.
std::optional<ClaimLanguage> LanguageFromCode(std::string_view code);
std::optional<PatentOffice> OfficeFromCode(std::string_view code);

ClaimsReport CheckClaims(const Text& input_text, const CheckRequest& request);

// The report as one line of JSON (UTF-8, no line break), written into sink
// as it is made, the trees' lines as they are drawn: memory does not grow
// with the trees. "claims", "findings", "counts" (with the findings by
// severity: "errors", "warnings", "notes"), "tree" (the exact tree's lines,
// [] when it failed), "full_tree"; "filed" (YYYY-MM-DD) when a filing date
// was given; "verdict", MakeVerdict (zelkit/wording.h) as {"line",
// "reasons": [{"rule", "label", "claims", "codes"}]}; and "input", the
// input's name, when one is given (one line for each of several inputs says
// whose it is).
void WriteReportJson(const ClaimsReport& report, std::string_view input, TreeSink& sink);

// The line of JSON (UTF-8, no line break) for an input that could not be
// checked, beside the reports of those that could: {"input":…,"error":…},
// message as the tool prints it (ErrorMessageText, zelkit/wording.h).
std::string FailureJson(std::string_view input, std::string_view message);

// The claims table: a header line, then one line per claim in text order
// with its number, its kind (独立, 従属, マルチ, マルチマルチ, 引用形式の独立,
// 削除), the claims it cites in the alternative and cumulatively, the claims
// that cite it, its rows in the exact tree (empty when that failed) and its
// combinations (the paths from it to an independent claim along the
// citations the full tree draws). UTF-8, lines ended by LF; CSV fields
// quoted where they need it.
enum class TableFormat { kTsv, kCsv };
std::string ClaimsTable(const ClaimsReport& report, TableFormat format);
// The same written into sink a line at a time.
void WriteClaimsTable(const ClaimsReport& report, TableFormat format, TreeSink& sink);

// The findings as text, one per line ("請求項5: error: … [multi-multi]"), or
// as CSV with a header line (重要度 in Japanese: エラー, 警告, 注記). UTF-8,
// lines ended by LF.
enum class FindingsFormat { kText, kCsv };
std::string FindingsText(const ClaimsReport& report, FindingsFormat format);

// One finding as FindingsText writes it, without the line end, appended to
// out: "請求項5: error: … [multi-multi]", or "warning: … [code]" for the text
// as a whole. mark, when given, stands before the message (the comparison's
// ［新規］).
void AppendFindingLine(std::string& out, const Finding& finding, std::u16string_view mark = {});

// The picture's graph in Graphviz's DOT language: each claim once (a node
// "cN" for the claim at index N of report.claims), an arrow from each claim to
// each claim it cites (dashed when cumulative), independent claims on the top
// rank, multiple-dependent, multi-multi and deleted claims and claims with an
// error or warning marked, and a legend. Lay it out with the dot engine.
std::string ClaimsDot(const ClaimsReport& report);
// The same written into sink in blocks: a graph of millions of arrows (claims
// that each cite thousands) is never held whole.
void WriteClaimsDot(const ClaimsReport& report, TreeSink& sink);

// The report as one self-contained HTML document to print or file on A4
// (UTF-8, lang="ja", an inline print style sheet, nothing loaded from
// elsewhere): a heading with title (a file name, say; "" for none), the
// counts and multi-multi lines (zelkit/wording.h), the findings as a
// table (severity, claim, message, code), the claims table (ClaimsTableCells)
// and the exact tree, or its error, in a block that keeps its lines; the full
// reading's tree follows where it differs from the exact one. Every text is
// escaped, the quotes from the claims included, so nothing in them is markup.
// A tree of more than kReportMaxTreeRows rows is cut there, with a note of how
// many rows were left out; the findings and the table are
// always whole. A tree that was not drawn (CheckRequest::draw_trees) has no
// section.
std::string ReportHtml(const ClaimsReport& report, std::string_view title);
// The same written into sink a row at a time.
void WriteReportHtml(const ClaimsReport& report, std::string_view title, TreeSink& sink);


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

struct DecodedInput {
  Text text;
  InputEncoding encoding;  // the one actually used, never kDetect
};

// The input is not valid in the encoding it was read with; what() says where,
// in Japanese (先頭から 5 バイトの位置（FF）). byte_offset counts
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
