// The page's door to the core: the same RunAnalysis as the window and the
// tool, with every error turned into the message the page shows.
//
//   const result = module.runAnalysis("【請求項１】Ａ。【請求項２】請求項１に記載のＡ。");
//   // result.tree == "1\r\n└2\r\n", result.error == ""
//
// checkClaims(text) gives the checks' report in the core's own formats and
// words: the counts lines, the findings with their severity names and the
// table's cells as the window shows them, and the report to print as one
// HTML document. Nothing of the analysis is written
// or worded again in JavaScript: the JSON fields hold strings only, and the
// only numbers among them are offsets into the text, for selecting.
#include <emscripten/bind.h>

#include <nlohmann/json.hpp>

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "binding_shared.h"
#include "zelkit/report_text.h"
#include "zelkit/zelkit.h"

namespace zelkit::web {
namespace {

// Exactly one of the two is set: the tree (rows joined by CR LF), or the
// message of the error that ended the run, as the window's box shows it.
struct TreeResult {
  Text tree;
  std::string error;
  // The text is over the input limit: nothing was read, and no checks
  // follow (they would read it all the same).
  bool refused = false;
};

// The checks' results, each as the core writes or words it (UTF-8). The
// JSON fields hold arrays of strings only.
struct ChecksResult {
  std::string counts;         // CountsLines joined by LF
  std::string multi_multi;    // MultiMultiLines joined by LF; "" for none
  // [severity code, severity name, claim ("" for none), message, code,
  //  phrase begin, phrase end]…, the phrase as UTF-16 offsets into the text
  std::string findings_json;
  std::string table_json;  // [header, row…], each an array of cells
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
  const TableCells cells = ClaimsTableCells(report);
  nlohmann::json table = nlohmann::json::array({cells.header});
  for (const std::vector<std::string>& row : cells.rows) table.push_back(row);
  return table.dump();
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

ChecksResult RunChecks(const Text& input_text) {
  LastRun& last = Last();
  CheckRequest request;
  if (last.text == input_text) request.scan = last.scan;
  last = {};
  const ClaimsReport report = CheckClaims(input_text, request);
  last.full_tree = report.full_tree;
  return {Joined(CountsLines(report)),
          Joined(MultiMultiLines(report)),
          FindingsJson(report.findings),
          TableJson(report),
          ClaimSpansJson(report),
          ClaimsTable(report, TableFormat::kTsv),
          ClaimsTable(report, TableFormat::kCsv),
          FindingsText(report, FindingsFormat::kText),
          FindingsText(report, FindingsFormat::kCsv),
          ShownTreeText(report.full_tree, report.full_tree_error),
          ClaimsDot(report),
          PictureLimitMessage(report),
          TreeNotice(report, input_text),
          CallsForAttention(report),
          ReportHtml(report, "")};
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

TreeResult RunTree(const Text& input_text) {
  LastRun& last = Last();
  last = {input_text, nullptr, {}};
  try {
    if (std::string refused = OverTheInputLimit(input_text); !refused.empty()) {
      last = {};
      return {{}, std::move(refused), true};
    }
    return {RunAnalysis(input_text, {}, last.scan), {}};
  } catch (...) {
    return {{}, WithFullStop(ErrorMessageText(std::current_exception()))};
  }
}

}  // namespace
}  // namespace zelkit::web

EMSCRIPTEN_BINDINGS(zelkit) {
  using zelkit::web::TreeResult;
  emscripten::value_object<TreeResult>("TreeResult")
      .field("tree", &TreeResult::tree)
      .field("error", &TreeResult::error)
      .field("refused", &TreeResult::refused);
  emscripten::function("runAnalysis", &zelkit::web::RunTree);
  using zelkit::web::ChecksResult;
  emscripten::value_object<ChecksResult>("ChecksResult")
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
  emscripten::function("fullTreeText", &zelkit::web::FullTreeText);
  emscripten::function("pictureFailureMessage", &zelkit::web::PictureFailure);
}
