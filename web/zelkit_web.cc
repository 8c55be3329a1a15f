// The page's door to the core: the same tree as the window and the tool
// show (ShowTree, or RunAnalysis's line-by-line tree when asked), with every
// error turned into the message the page shows.
//
//   const result = module.runAnalysis("【請求項１】Ａ。【請求項２】請求項１に記載のＡ。", false);
//   // result.error == "", result.rows == 2, result.widestCells == 3, result.notice == ""
//   module.treeRowsText(0, 2);  // "1\n└2", the rows in view
//   new TextDecoder("utf-16le").decode(module.treeTextView());  // "1\r\n└2\r\n", to copy
//
// checkClaims(text) gives the checks' report in the core's own formats and
// words: the counts lines, the findings with their severity names and the
// table's cells as the window shows them, and the report to print as one
// HTML document. Nothing of the analysis is written
// or worded again in JavaScript: the JSON fields hold strings only, and the
// only numbers among them are offsets into the text, for selecting.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "binding_shared.h"
#include "zelkit/documents.h"
#include "zelkit/wording.h"
#include "zelkit/zelkit.h"

namespace zelkit::web {
namespace {

// The last run's tree, kept until the next run, with where each row
// starts. The page asks for the rows in view (TreeRowsText) and for the
// whole text only to copy or save it (TreeTextView): a tree of 10^6 rows,
// 45 MB of UTF-16, is never turned into a JavaScript string to be shown,
// which took longer than drawing it (embind walks a string unit by unit in
// JavaScript, and the browser's UTF-16 decoder is no faster).
struct KeptTree {
  Text text;
  std::vector<std::uint32_t> row_starts;  // and text.size() + 2 after the last row
};

KeptTree& LastTree() {
  static KeptTree tree;
  return tree;
}

// Exactly one of the two is set: the tree (rows joined by CR LF, kept as
// LastTree()), or the message of the error that ended the run, as the
// window's box shows it.
struct TreeResult {
  std::string error;
  // The text is over the input limit: nothing was read, and no checks
  // follow (they would read it all the same).
  bool refused = false;
  // The tree's rows ("" has none), and the widest row in cells (an ASCII
  // character one, any other two, as a font that lines the tree up draws
  // them), for the page to size its box.
  double rows = 0;
  double widest_cells = 0;
  // The line under the tree (ShowTree's): which reading drew it and why;
  // "" for the line-by-line tree, of which the checks tell.
  std::string notice;
  bool notice_set = false;  // notice holds for this run, even where it is ""
};

// Keeps tree as LastTree(): its rows found and its widest measured, in one
// pass over the units.
TreeResult KeepTree(Text tree) {
  KeptTree& kept = LastTree();
  kept.text = std::move(tree);
  kept.row_starts.clear();
  const Text& text = kept.text;
  std::size_t widest = 0;
  std::size_t cells = 0;
  if (!text.empty()) kept.row_starts.push_back(0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == u'\n') {
      widest = std::max(widest, cells);
      cells = 0;
      if (i + 1 < text.size()) kept.row_starts.push_back(static_cast<std::uint32_t>(i + 1));
    } else if (unit != u'\r') {
      cells += unit < 0x80 ? 1 : 2;
    }
  }
  const std::size_t rows = kept.row_starts.size();
  // The end of the last row, as if it had its CR LF ("1", the tree of no
  // claims, has none).
  const bool ended = !text.empty() && text.back() == u'\n';
  kept.row_starts.push_back(static_cast<std::uint32_t>(text.size() + (ended ? 0 : 2)));
  return {{}, false, static_cast<double>(rows), static_cast<double>(std::max(widest, cells)), {}, false};
}

// The result of a run that ended in message.
TreeResult ErrorResult(std::string message, bool refused) {
  LastTree() = {};
  return {std::move(message), refused, 0, 0, {}, false};
}

// Rows [first, end) of the last tree, joined by LF (none after the last);
// rows past the tree are left out.
Text TreeRowsText(double first_row, double end_row) {
  const KeptTree& tree = LastTree();
  const std::size_t rows = tree.row_starts.empty() ? 0 : tree.row_starts.size() - 1;
  const auto first = std::min(rows, static_cast<std::size_t>(std::max(0.0, first_row)));
  const auto end = std::min(rows, static_cast<std::size_t>(std::max(0.0, end_row)));
  if (end <= first) return {};
  Text shown = tree.text.substr(tree.row_starts[first], tree.row_starts[end] - 2 - tree.row_starts[first]);
  std::erase(shown, u'\r');  // the tree holds no other CR
  return shown;
}

// The whole last tree as a Uint16Array over the module's memory (embind
// knows views of the standard integer types, not of char16_t): decode it
// before anything else runs in the module, which may move its memory.
emscripten::val TreeTextView() {
  const Text& text = LastTree().text;
  return emscripten::val(
      emscripten::typed_memory_view(text.size(), reinterpret_cast<const std::uint16_t*>(text.data())));
}

// The checks' results, each as the core writes or words it (UTF-8). The
// JSON fields hold arrays of strings only.
struct ChecksResult {
  std::string verdict;        // the answer first (VerdictLine)
  std::string counts;         // CountsLines joined by LF
  std::string multi_multi;    // MultiMultiLines joined by LF; "" for none
  // [severity code, severity name, claim ("" for none), message, code,
  //  phrase begin, phrase end]…, the phrase as UTF-16 offsets into the text;
  // errors first, then warnings, then notes (FindingsBySeverity)
  std::string findings_json;
  std::string table_json;  // [header, row…], each an array of cells, each claim's worst finding last
  // [begin, end]… for each claim in the table's order: its header and body
  // as UTF-16 offsets into the text
  std::string claim_spans_json;
  std::string table_tsv;
  std::string table_csv;
  std::string findings_text;
  std::string findings_csv;
  std::string full_tree;  // as shown (ShownTreeText): its first rows, or its error
  std::string dot;
  std::string picture_limit;  // "" when the picture may be laid out
  std::string tree_notice;    // the line under the tree; "" when it reads as the full reading
  bool calls_for_attention = false;  // an error, or the tree differs: the findings call
  std::string report_html;  // the report to print (ReportHtml), one document
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

std::string ClaimSpansJson(const ClaimsReport& report) {
  nlohmann::json spans = nlohmann::json::array();
  for (const Claim& claim : report.claims) {
    spans.push_back({std::to_string(claim.header_begin), std::to_string(claim.body_end)});
  }
  return spans.dump();
}

std::string TableJson(const ClaimsReport& report) {
  TableCells cells = ClaimsTableCells(report);
  cells.header.emplace_back(kWorstFindingColumn);
  const std::vector<std::string> worst = WorstFindingCells(report);
  nlohmann::json table = nlohmann::json::array({cells.header});
  for (std::size_t i = 0; i < cells.rows.size(); ++i) {
    cells.rows[i].push_back(worst[i]);
    table.push_back(cells.rows[i]);
  }
  return table.dump();
}

std::vector<Finding> FindingsErrorsFirst(const ClaimsReport& report) {
  std::vector<Finding> findings;
  findings.reserve(report.findings.size());
  for (const std::size_t i : FindingsBySeverity(report)) findings.push_back(report.findings[i]);
  return findings;
}

// The last run's text and what its exact reading read: the checks that
// follow it on the same text take it, and read the text once more, not
// twice. The page runs on one thread.
struct LastRun {
  Text text;
  std::shared_ptr<const ExactScan> scan;
  ReportTree full_tree;  // of the last checks, to be saved whole
};

LastRun& Last() {
  static LastRun last;
  return last;
}

// filed: the filing date as the page's date field gives it, YYYY-MM-DD, or
// "" for today's rules (FilingDateMessage says why one is refused).
ChecksResult RunChecks(const Text& input_text, const std::string& filed) {
  LastRun& last = Last();
  CheckRequest request;
  request.filed = FilingDateFromText(filed);
  if (last.text == input_text) request.scan = last.scan;
  last = {};
  const ClaimsReport report = CheckClaims(input_text, request);
  last.full_tree = report.full_tree;
  std::vector<std::string> counts = CountsLines(report);
  for (std::string& line : OfficeLines(report)) counts.push_back(std::move(line));
  // Only a picture within its limits is laid out: the graph of one over
  // them (millions of arrows, it may be) is not made at all.
  std::string picture_limit = PictureLimitMessage(report);
  std::string dot = picture_limit.empty() ? ClaimsDot(report) : std::string();
  return {VerdictLine(report),
          Joined(counts),
          Joined(MultiMultiLines(report)),
          FindingsJson(FindingsErrorsFirst(report)),
          TableJson(report),
          ClaimSpansJson(report),
          ClaimsTable(report, TableFormat::kTsv),
          ClaimsTable(report, TableFormat::kCsv),
          FindingsText(report, FindingsFormat::kText),
          FindingsText(report, FindingsFormat::kCsv),
          ShownTreeText(report.full_tree, report.full_tree_error),
          std::move(dot),
          std::move(picture_limit),
          TreeNotice(report, input_text),
          CallsForAttention(report),
          ReportHtml(report, "")};
}

// "" for a filing date the checks take ("" or YYYY-MM-DD of a day that
// exists); otherwise why not.
std::string FiledMessage(const std::string& filed) {
  return filed.empty() || FilingDateFromText(filed) ? std::string() : FilingDateMessage(filed);
}

// The last checks' full reading's tree whole, rows ended by CR LF, to be
// saved; "" when it could not be drawn. Drawn now: the checks keep no text.
std::string FullTreeText() {
  StringSink sink;
  Last().full_tree.Write(sink, LineBreak::kCrLf);
  return std::move(sink.text);
}

// What the page shows when Graphviz cannot lay the picture out; reason is
// its error.
std::string PictureFailure(const std::string& reason) { return PictureFailureMessage(reason); }

// A file opened or dropped on the page: its kind by its name ("text",
// "docx", "html", "xml"), and what the page says when it cannot take it.
std::string KindOfName(const std::string& name) { return std::string(DocumentKindName(DocumentKindOfName(name))); }

// A document read to its claims text: exactly one of the two is set.
struct DocumentResult {
  Text text;
  std::string error;  // the core's message, as the window's box shows it
};

// A Word document, filing HTML or publication XML read as the tool and the
// window read it (ReadDocument): bytes is the file's Uint8Array, name its
// name, which the messages give.
DocumentResult ReadDocumentBytes(const emscripten::val& bytes, const std::string& name) {
  try {
    std::string copied(bytes["length"].as<std::size_t>(), '\0');
    emscripten::val(emscripten::typed_memory_view(copied.size(), reinterpret_cast<unsigned char*>(copied.data())))
        .call<void>("set", bytes);
    return {ReadDocument(copied, DocumentKindOfName(name), name).text, {}};
  } catch (...) {
    return {{}, WithFullStop(ErrorMessageText(std::current_exception()))};
  }
}
std::string Undecodable(const Text& name) { return WithFullStop(ToUtf8(UndecodableDocumentMessage(name))); }
std::string FileOverTheLimit(double bytes) {
  const auto size = static_cast<std::uint64_t>(bytes);
  if (size <= kDefaultMaxInputBytes) return {};
  const InputTooLargeError error(size, kDefaultMaxInputBytes, u"請求の範囲だけのファイルを読み込んでください");
  return WithFullStop(ErrorMessageText(std::make_exception_ptr(error)));
}

// What the page shows when a layout outlasts the time budget, which the page
// keeps as the window and the tool do.
std::string PictureOverTime() { return PictureFailureMessage(kPictureOverTimeReason); }
int PictureTimeBudget() { return kPictureTimeBudgetMilliseconds; }

// The tree a user is shown (ShowTree), or with exact the line-by-line
// tree, as the window's ツール > 行ごとの読みの樹形図 shows it.
TreeResult RunTree(const Text& input_text, bool exact) {
  LastRun& last = Last();
  last = {input_text, nullptr, {}};
  try {
    if (std::string refused = OverTheInputLimit(input_text); !refused.empty()) {
      last = {};
      return ErrorResult(std::move(refused), true);
    }
    if (exact) return KeepTree(RunTree(input_text, {}, last.scan));
    zelkit::ShownTree shown = ShowTree(input_text);
    last.scan = shown.scan;
    TreeResult result = KeepTree(shown.tree.ToText());
    result.notice = std::move(shown.notice);
    result.notice_set = true;
    return result;
  } catch (...) {
    return ErrorResult(WithFullStop(ErrorMessageText(std::current_exception())), false);
  }
}

}  // namespace
}  // namespace zelkit::web

EMSCRIPTEN_BINDINGS(zelkit) {
  using zelkit::web::TreeResult;
  emscripten::value_object<TreeResult>("TreeResult")
      .field("error", &TreeResult::error)
      .field("refused", &TreeResult::refused)
      .field("rows", &TreeResult::rows)
      .field("widestCells", &TreeResult::widest_cells)
      .field("notice", &TreeResult::notice)
      .field("noticeSet", &TreeResult::notice_set);
  emscripten::function("runAnalysis", &zelkit::web::RunTree);
  emscripten::function("treeRowsText", &zelkit::web::TreeRowsText);
  emscripten::function("treeTextView", &zelkit::web::TreeTextView);
  using zelkit::web::ChecksResult;
  emscripten::value_object<ChecksResult>("ChecksResult")
      .field("verdict", &ChecksResult::verdict)
      .field("counts", &ChecksResult::counts)
      .field("multiMulti", &ChecksResult::multi_multi)
      .field("findingsJson", &ChecksResult::findings_json)
      .field("tableJson", &ChecksResult::table_json)
      .field("claimSpansJson", &ChecksResult::claim_spans_json)
      .field("tableTsv", &ChecksResult::table_tsv)
      .field("tableCsv", &ChecksResult::table_csv)
      .field("findingsText", &ChecksResult::findings_text)
      .field("findingsCsv", &ChecksResult::findings_csv)
      .field("fullTree", &ChecksResult::full_tree)
      .field("dot", &ChecksResult::dot)
      .field("pictureLimit", &ChecksResult::picture_limit)
      .field("treeNotice", &ChecksResult::tree_notice)
      .field("callsForAttention", &ChecksResult::calls_for_attention)
      .field("reportHtml", &ChecksResult::report_html);
  emscripten::function("checkClaims", &zelkit::web::RunChecks);
  emscripten::function("filingDateMessage", &zelkit::web::FiledMessage);
  emscripten::function("fullTreeText", &zelkit::web::FullTreeText);
  emscripten::function("pictureFailureMessage", &zelkit::web::PictureFailure);
  emscripten::function("documentKindOfName", &zelkit::web::KindOfName);
  using zelkit::web::DocumentResult;
  emscripten::value_object<DocumentResult>("DocumentResult")
      .field("text", &DocumentResult::text)
      .field("error", &DocumentResult::error);
  emscripten::function("readDocument", &zelkit::web::ReadDocumentBytes);
  emscripten::function("undecodableDocumentMessage", &zelkit::web::Undecodable);
  emscripten::function("fileOverTheInputLimit", &zelkit::web::FileOverTheLimit);
  emscripten::function("pictureOverTimeMessage", &zelkit::web::PictureOverTime);
  emscripten::function("pictureTimeBudgetMilliseconds", &zelkit::web::PictureTimeBudget);
}
