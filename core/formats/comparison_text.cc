// The comparison of two claims sections worded: its table, its counts, its
// edited texts, its text and its JSON.
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "formats/comparison_text.h"
#include "formats/report_json.h"
#include "formats/report_text.h"
#include "formats/sink_buffer.h"
#include "formats/table_line.h"
#include "text/text.h"
#include "zelkit/compare.h"
#include "zelkit/wording.h"

namespace zelkit {
namespace {

using json = nlohmann::ordered_json;

std::string NumberCell(int number) { return number > 0 ? std::to_string(number) : ""; }

std::string NumbersCell(const std::vector<int>& numbers) {
  std::string cell;
  for (const int n : numbers) {
    if (!cell.empty()) cell += ',';
    cell += std::to_string(n);
  }
  return cell;
}

// 請求項５, or （なし） for a row without that side.
void AppendClaimOrNone(std::string& out, int number) {
  if (number > 0) {
    AppendClaimNameUtf8(out, number);
  } else {
    out += "（なし）";
  }
}

// The edits on one line: the breaks of the claims' own text as blanks.
void AppendEditedText(std::string& out, const std::vector<TextEdit>& edits) {
  const std::size_t start = out.size();
  for (const TextEdit& edit : edits) {
    switch (edit.kind) {
      case TextEdit::Kind::kKept: AppendUtf8(out, edit.text); break;
      case TextEdit::Kind::kDeleted:
        out += "［−";
        AppendUtf8(out, edit.text);
        out += "］";
        break;
      case TextEdit::Kind::kInserted:
        out += "［＋";
        AppendUtf8(out, edit.text);
        out += "］";
        break;
    }
  }
  for (std::size_t i = start; i < out.size(); ++i) {
    if (out[i] == '\r' || out[i] == '\n') out[i] = ' ';
  }
}

std::string SignedChange(std::uint64_t before, std::uint64_t after) {
  if (after == before) return "増減なし";
  return after > before ? ReadableCount(after - before) + " 増" : ReadableCount(before - after) + " 減";
}

}  // namespace

std::string_view AmendmentChangeLabel(AmendmentChange change) {
  switch (change) {
    case AmendmentChange::kUnchanged: return "変更なし";
    case AmendmentChange::kRenumbered: return "番号変更";
    case AmendmentChange::kChanged: return "変更";
    case AmendmentChange::kMerged: return "統合";
    case AmendmentChange::kDeleted: return "削除";
    case AmendmentChange::kAdded: break;
  }
  return "追加";
}

std::string_view AmendmentChangeName(AmendmentChange change) {
  switch (change) {
    case AmendmentChange::kUnchanged: return "unchanged";
    case AmendmentChange::kRenumbered: return "renumbered";
    case AmendmentChange::kChanged: return "changed";
    case AmendmentChange::kMerged: return "merged";
    case AmendmentChange::kDeleted: return "deleted";
    case AmendmentChange::kAdded: break;
  }
  return "added";
}

TableCells ComparisonTableCells(const ClaimsComparison& comparison) {
  TableCells cells;
  cells.header = {"補正前", "補正後", "変更", "補正前の引用", "補正後の引用"};
  cells.rows.reserve(comparison.rows.size());
  for (const ClaimCorrespondence& row : comparison.rows) {
    cells.rows.push_back({NumberCell(row.before), NumberCell(row.after),
                          std::string(AmendmentChangeLabel(row.change)), NumbersCell(row.cites_before),
                          NumbersCell(row.cites_after)});
  }
  return cells;
}

std::string ComparisonTable(const ClaimsComparison& comparison, TableFormat format) {
  const TableCells cells = ComparisonTableCells(comparison);
  std::string table = TableLine(cells.header, format);
  for (const std::vector<std::string>& row : cells.rows) table += TableLine(row, format);
  return table;
}

std::vector<std::string> ComparisonCountsLines(const ClaimsComparison& comparison) {
  const std::vector<std::string> before = CountsLines(comparison.before);
  const std::vector<std::string> after = CountsLines(comparison.after);
  const std::uint64_t claims_before = comparison.before.counts.claims - comparison.before.counts.deleted;
  const std::uint64_t claims_after = comparison.after.counts.claims - comparison.after.counts.deleted;
  return {"補正前：" + before.at(0), "補正後：" + after.at(0),
          "請求項の数（削除を除く）：" + ReadableCount(claims_before) + " → " + ReadableCount(claims_after) +
              "（" + SignedChange(claims_before, claims_after) + "）"};
}

std::string EditedText(const std::vector<TextEdit>& edits) {
  std::string text;
  AppendEditedText(text, edits);
  return text;
}

std::vector<Finding> ComparisonFindings(const ClaimsComparison& comparison) {
  std::vector<Finding> findings = comparison.findings;
  findings.reserve(findings.size() + comparison.after.findings.size());
  for (std::size_t i = 0; i < comparison.after.findings.size(); ++i) {
    findings.push_back(comparison.after.findings[i]);
    if (comparison.after_finding_is_new[i]) findings.back().message.insert(0, kNewFindingMark);
  }
  return findings;
}

void WriteComparisonText(const ClaimsComparison& comparison, TreeSink& sink) {
  SinkBuffer out(sink);
  for (const std::string& line : ComparisonCountsLines(comparison)) {
    out.Put(line);
    out.Put('\n');
  }
  out.Put('\n');
  for (const ClaimCorrespondence& row : comparison.rows) {
    std::string& lines = out.Block();
    AppendClaimOrNone(lines, row.before);
    lines += " → ";
    AppendClaimOrNone(lines, row.after);
    lines += "：";
    lines += AmendmentChangeLabel(row.change);
    lines += '\n';
    if (!row.edits.empty()) {
      lines += "　";
      AppendEditedText(lines, row.edits);
      lines += '\n';
    }
    out.Checked();
  }
  // As ComparisonFindings lists them, one at a time: a copy of them all
  // would hold every message twice.
  const std::vector<Finding>& own = comparison.findings;
  const std::vector<Finding>& after = comparison.after.findings;
  if (!own.empty() || !after.empty()) out.Put('\n');
  for (const Finding& finding : own) {
    AppendFindingLine(out.Block(), finding);
    out.Put('\n');
  }
  for (std::size_t i = 0; i < after.size(); ++i) {
    AppendFindingLine(out.Block(), after[i], comparison.after_finding_is_new[i] ? kNewFindingMark : std::u16string_view());
    out.Put('\n');
  }
  out.Finish();
}

std::string ComparisonText(const ClaimsComparison& comparison) {
  StringSink sink;
  WriteComparisonText(comparison, sink);
  return std::move(sink.text);
}

std::string ComparisonJson(const ClaimsComparison& comparison) {
  const auto report = [](const ClaimsReport& r) {
    json document = json::parse(ReportJson(r));
    document.erase("tree");
    document.erase("full_tree");
    document.erase("tree_error");
    document.erase("full_tree_error");
    return document;
  };
  json document;
  document["before"] = report(comparison.before);
  document["after"] = report(comparison.after);
  json rows = json::array();
  for (const ClaimCorrespondence& row : comparison.rows) {
    json edits = json::array();
    for (const TextEdit& edit : row.edits) {
      const char* op = edit.kind == TextEdit::Kind::kKept ? "=" : edit.kind == TextEdit::Kind::kDeleted ? "-" : "+";
      edits.push_back(json::array({op, ToUtf8(edit.text)}));
    }
    rows.push_back({{"before", row.before > 0 ? json(row.before) : json(nullptr)},
                    {"after", row.after > 0 ? json(row.after) : json(nullptr)},
                    {"change", AmendmentChangeName(row.change)},
                    {"cites_before", row.cites_before},
                    {"cites_after", row.cites_after},
                    {"edits", std::move(edits)}});
  }
  document["rows"] = std::move(rows);
  ClaimsReport findings_only;
  findings_only.findings = comparison.findings;
  json findings = json::parse(ReportJson(findings_only))["findings"];
  document["findings"] = std::move(findings);
  json fresh = json::array();
  for (std::size_t i = 0; i < comparison.after_finding_is_new.size(); ++i) {
    if (comparison.after_finding_is_new[i]) fresh.push_back(i);
  }
  document["new_findings"] = std::move(fresh);
  return document.dump(-1, ' ', false, json::error_handler_t::strict);
}

}  // namespace zelkit
