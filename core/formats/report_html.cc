// The report as one HTML document for print: the verdict, the counts, the findings, the
// claims table and the trees, on A4.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/report_text.h"
#include "formats/sink_buffer.h"

#include "zelkit/wording.h"
#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

// Margins and page size for the browser's print; Qt's text documents read
// the table attributes (border, cellpadding) and ignore @page, so the window
// sets its own A4 page. The tree's fonts are those in which "├", "└", "｜"
// and "　" are two ASCII cells wide, as in the boxes.
constexpr std::string_view kStyle =
    "@page { size: A4; margin: 15mm }\n"
    "body { font-family: sans-serif; font-size: 10pt; color: #000; background: #fff; }\n"
    "@media screen { body { max-width: 180mm; margin: 1em auto; } }\n"
    "h1 { font-size: 16pt; margin: 0 0 0.3em; }\n"
    "h2 { font-size: 12pt; margin: 1.2em 0 0.4em; break-after: avoid; }\n"
    "p { margin: 0.2em 0; }\n"
    "table { border-collapse: collapse; width: 100%; }\n"
    "th, td { border: 1px solid #808080; padding: 2px 4px; text-align: left; vertical-align: top; }\n"
    "th { background: #eeeeee; }\n"
    "thead { display: table-header-group; }\n"
    "tr { break-inside: avoid; }\n"
    "pre.tree { font-family: \"ＭＳ ゴシック\", \"MS Gothic\", \"BIZ UDゴシック\", \"BIZ UDGothic\", "
    "\"IPAGothic\", \"VL Gothic\", \"Noto Sans Mono CJK JP\", \"Osaka-Mono\", monospace; "
    "font-size: 9pt; line-height: 1.25; white-space: pre; margin: 0; }\n"
    ".note { margin-top: 0.4em; }\n"
    ".verdict { font-weight: bold; margin: 0.6em 0; }\n";

void AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
}

// <tag attributes>text</tag>, the text escaped.
void AppendTagged(std::string& out, std::string_view tag, std::string_view text,
                  std::string_view attributes = {}) {
  out += '<';
  out += tag;
  out += attributes;
  out += '>';
  AppendEscaped(out, text);
  out += "</";
  out += tag;
  out += '>';
}

void AppendElement(std::string& out, std::string_view tag, std::string_view text,
                   std::string_view attributes = {}) {
  AppendTagged(out, tag, text, attributes);
  out += '\n';
}

void AppendRow(std::string& out, std::string_view cell_tag, const std::vector<std::string>& cells) {
  out += "<tr>";
  for (const std::string& cell : cells) AppendTagged(out, cell_tag, cell);
  out += "</tr>\n";
}

// The attributes are for Qt's text documents, which read no border CSS.
void AppendTableStart(std::string& out, const std::vector<std::string>& header, std::string_view id) {
  out += "<table id=\"";
  out += id;
  out += "\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n<thead>";
  AppendRow(out, "th", header);
  out += "</thead>\n<tbody>\n";
}

constexpr std::string_view kTableEnd = "</tbody>\n</table>\n";

// A row at a time, each handed on when a block is full: a table of 10^5
// claims is never held whole.
void AppendFindings(SinkBuffer& out, const ClaimsReport& report) {
  out.Put("<section id=\"findings\">\n");
  AppendElement(out.Block(), "h2", kReportFindingsHeading);
  if (report.findings.empty()) {
    AppendElement(out.Block(), "p", kReportNoFindings);
  } else {
    AppendTableStart(out.Block(),
                     {std::string(kSeverityColumn), std::string(kClaimColumn), std::string(kMessageColumn),
                      std::string(kCodeColumn)},
                     "findings-table");
    for (const Finding& finding : report.findings) {
      AppendRow(out.Block(), "td",
                {std::string(SeverityLabel(finding.severity)),
                 finding.claim > 0 ? std::to_string(finding.claim) : std::string(),
                 ToUtf8(finding.message), finding.code});
      out.Checked();
    }
    out.Put(kTableEnd);
  }
  out.Put("</section>\n");
}

void AppendClaimsTable(SinkBuffer& out, const ClaimsReport& report) {
  out.Put("<section id=\"claims\">\n");
  AppendElement(out.Block(), "h2", kReportClaimsTableHeading);
  AppendTableStart(out.Block(), ClaimsTableHeader(), "claims-table");
  const ClaimsTableRows rows(report);
  for (std::size_t i = 0; i < report.claims.size(); ++i) {
    AppendRow(out.Block(), "td", rows.Row(i));
    out.Checked();
  }
  out.Put(kTableEnd);
  out.Put("</section>\n");
}

void AppendTree(std::string& out, std::string_view id, std::string_view heading,
                const ReportTree& tree, const Text& error) {
  out += "<section id=\"";
  out += id;
  out += "\">\n";
  AppendElement(out, "h2", heading);
  if (tree.empty()) {
    AppendElement(out, "p", ToUtf8(error));
  } else {
    // Only the rows printed are drawn, however large the tree.
    AppendElement(out, "pre", tree.FirstLines(kReportMaxTreeRows), " class=\"tree\"");
    // "(1)", the tree of no records, is one line without a line break.
    const std::uint64_t rows = std::max<std::uint64_t>(tree.lines(), 1);
    if (rows > kReportMaxTreeRows) {
      AppendElement(out, "p", ReportTreeCutNote(heading, rows, kReportMaxTreeRows), " class=\"note\"");
    }
  }
  out += "</section>\n";
}

void AppendTrees(std::string& out, const ClaimsReport& report) {
  const bool exact_drawn = !report.exact_tree.empty() || !report.exact_tree_error.empty();
  const bool full_drawn = !report.full_tree.empty() || !report.full_tree_error.empty();
  if (exact_drawn) {
    AppendTree(out, "tree", kReportTreeHeading, report.exact_tree, report.exact_tree_error);
  }
  const bool differs =
      report.full_tree != report.exact_tree || report.full_tree_error != report.exact_tree_error;
  if (full_drawn && differs) {
    AppendTree(out, "full-tree", kReportFullTreeHeading, report.full_tree, report.full_tree_error);
  }
}

void AppendHead(std::string& out, std::string_view title) {
  out += "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n";
  const std::string page_title = title.empty() ? std::string(kReportHeading)
                                         : std::string(title) + " - " + std::string(kReportHeading);
  AppendElement(out, "title", page_title);
  out += "<style>\n";
  out += kStyle;
  out += "</style>\n</head>\n";
}

}  // namespace

void WriteReportHtml(const ClaimsReport& report, std::string_view title, TreeSink& sink) {
  SinkBuffer out(sink);
  AppendHead(out.Block(), title);
  out.Put("<body>\n");
  AppendElement(out.Block(), "h1", kReportHeading);
  if (!title.empty()) AppendElement(out.Block(), "p", title, " class=\"source\"");
  // The answer before everything it rests on.
  AppendElement(out.Block(), "p", VerdictLine(report), " id=\"verdict\" class=\"verdict\"");
  out.Put("<section id=\"counts\">\n");
  AppendElement(out.Block(), "h2", kReportCountsHeading);
  for (const std::string& line : CountsLines(report)) AppendElement(out.Block(), "p", line);
  for (const std::string& line : MultiMultiLines(report)) AppendElement(out.Block(), "p", line);
  for (const std::string& line : OfficeLines(report)) AppendElement(out.Block(), "p", line);
  out.Put("</section>\n");
  AppendFindings(out, report);
  AppendClaimsTable(out, report);
  AppendTrees(out.Block(), report);
  out.Put("</body>\n</html>\n");
  out.Finish();
}

std::string ReportHtml(const ClaimsReport& report, std::string_view title) {
  StringSink sink;
  WriteReportHtml(report, title, sink);
  return std::move(sink.text);
}

}  // namespace zelkit
