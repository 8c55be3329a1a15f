// The page's door to the comparison of two claims sections: the same
// CompareClaims as the window and the tool, in the core's words.
//
//   const result = module.compareClaims(beforeText, afterText);
//   // result.tableJson: [header, row…]; result.findingsJson as checkClaims's
#include <emscripten/bind.h>

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "binding_shared.h"
#include "zelkit/compare.h"

namespace zelkit::web {
namespace {

// Either error is set (a text over the input limit, or the comparison's own
// failure, as the window's box words it) or the rest is.
struct ComparisonResult {
  std::string counts;         // ComparisonCountsLines joined by LF
  std::string table_json;     // [header, row…], each an array of cells
  std::string edits_json;     // per row: [[op, text]…], op "=", "-" or "+"
  std::string findings_json;  // ComparisonFindings, as checkClaims's findings
  std::string text;           // ComparisonText, to save
  std::string table_tsv;
  std::string table_csv;
  std::string error;
};

ComparisonResult Failed(std::string error) {
  ComparisonResult result;
  result.error = std::move(error);
  return result;
}

ComparisonResult Compare(const Text& before_text, const Text& after_text) {
  for (const Text* text : {&before_text, &after_text}) {
    if (std::string refused = OverTheInputLimit(*text); !refused.empty()) return Failed(std::move(refused));
  }
  try {
    const ClaimsComparison comparison = CompareClaims(before_text, after_text);
    std::string counts;
    for (const std::string& line : ComparisonCountsLines(comparison)) counts += (counts.empty() ? "" : "\n") + line;
    const TableCells cells = ComparisonTableCells(comparison);
    nlohmann::json table = nlohmann::json::array({cells.header});
    for (const std::vector<std::string>& row : cells.rows) table.push_back(row);
    nlohmann::json edits = nlohmann::json::array();
    for (const ClaimCorrespondence& row : comparison.rows) {
      nlohmann::json pieces = nlohmann::json::array();
      for (const TextEdit& edit : row.edits) {
        const char* op = edit.kind == TextEdit::Kind::kKept ? "=" : edit.kind == TextEdit::Kind::kDeleted ? "-" : "+";
        pieces.push_back({op, ToUtf8(edit.text)});
      }
      edits.push_back(std::move(pieces));
    }
    return {counts,
            table.dump(),
            edits.dump(),
            FindingsJson(ComparisonFindings(comparison)),
            ComparisonText(comparison),
            ComparisonTable(comparison, TableFormat::kTsv),
            ComparisonTable(comparison, TableFormat::kCsv),
            {}};
  } catch (...) {
    return Failed(WithFullStop(ErrorMessageText(std::current_exception())));
  }
}

}  // namespace
}  // namespace zelkit::web

EMSCRIPTEN_BINDINGS(zelkit_compare) {
  using zelkit::web::ComparisonResult;
  emscripten::value_object<ComparisonResult>("ComparisonResult")
      .field("counts", &ComparisonResult::counts)
      .field("tableJson", &ComparisonResult::table_json)
      .field("editsJson", &ComparisonResult::edits_json)
      .field("findingsJson", &ComparisonResult::findings_json)
      .field("text", &ComparisonResult::text)
      .field("tableTsv", &ComparisonResult::table_tsv)
      .field("tableCsv", &ComparisonResult::table_csv)
      .field("error", &ComparisonResult::error);
  emscripten::function("compareClaims", &zelkit::web::Compare);
}
