// The page's door to the core: the same RunAnalysis as the window and the
// tool, with every error turned into the message the page shows.
//
//   const result = module.runAnalysis("【請求項１】Ａ。【請求項２】請求項１に記載のＡ。");
//   // result.tree == "1\r\n└2\r\n", result.error == ""
//
// checkClaims(text) gives the checks' report in the core's own formats.
// Nothing else of the analysis is written again in JavaScript.
#include <emscripten/bind.h>

#include <exception>
#include <new>
#include <string>

#include "zelkit/zelkit.h"

namespace zelkit::web {
namespace {

// Exactly one of the two is set: the tree (rows joined by CR LF), or the
// message of the error that ended the run.
struct TreeResult {
  Text tree;
  Text error;
};

// As the window shows it: a message whose last character sorts after "."
// gets a full stop.
Text WithFullStop(Text message) {
  if (!message.empty() && message.back() > u'.') message += u'.';
  return message;
}

// The checks' results, each as the core writes it (UTF-8): the report as
// JSON (findings and counts), the claims table and the findings in both
// formats, the full reading's tree and the picture's graph.
struct ChecksResult {
  std::string json;
  std::string table_tsv;
  std::string table_csv;
  std::string findings_text;
  std::string findings_csv;
  Text full_tree;
  Text full_tree_error;
  std::string dot;
};

ChecksResult RunChecks(const Text& input_text) {
  const ClaimsReport report = CheckClaims(input_text);
  return {ReportJson(report),
          ClaimsTable(report, TableFormat::kTsv),
          ClaimsTable(report, TableFormat::kCsv),
          FindingsText(report, FindingsFormat::kText),
          FindingsText(report, FindingsFormat::kCsv),
          report.full_tree,
          WithFullStop(report.full_tree_error),
          ClaimsDot(report)};
}

TreeResult RunTree(const Text& input_text) {
  try {
    return {RunAnalysis(input_text), {}};
  } catch (const AnalysisError& error) {
    return {{}, WithFullStop(error.message())};
  } catch (const std::bad_alloc&) {
    return {{}, WithFullStop(u"メモリが不足しています")};
  }
}

}  // namespace
}  // namespace zelkit::web

EMSCRIPTEN_BINDINGS(zelkit) {
  using zelkit::web::TreeResult;
  emscripten::value_object<TreeResult>("TreeResult")
      .field("tree", &TreeResult::tree)
      .field("error", &TreeResult::error);
  emscripten::function("runAnalysis", &zelkit::web::RunTree);
  using zelkit::web::ChecksResult;
  emscripten::value_object<ChecksResult>("ChecksResult")
      .field("json", &ChecksResult::json)
      .field("tableTsv", &ChecksResult::table_tsv)
      .field("tableCsv", &ChecksResult::table_csv)
      .field("findingsText", &ChecksResult::findings_text)
      .field("findingsCsv", &ChecksResult::findings_csv)
      .field("fullTree", &ChecksResult::full_tree)
      .field("fullTreeError", &ChecksResult::full_tree_error)
      .field("dot", &ChecksResult::dot);
  emscripten::function("checkClaims", &zelkit::web::RunChecks);
}
