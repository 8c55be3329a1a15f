#include "analysis_view.h"

#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

#include "zelkit/picture.h"
#include "zelkit/wording.h"

namespace zelkit::app {
namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList FromUtf8(const std::vector<std::string>& texts) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(texts.size()));
  for (const std::string& text : texts) list << FromUtf8(text);
  return list;
}

FindingRow::Severity RowSeverity(Severity severity) {
  switch (severity) {
    case Severity::kError:
      return FindingRow::Severity::kError;
    case Severity::kWarning:
      return FindingRow::Severity::kWarning;
    case Severity::kNote:
      break;
  }
  return FindingRow::Severity::kNote;
}

}  // namespace

FindingRow FindingRowOf(const Finding& finding) {
  FindingRow row;
  row.severity = RowSeverity(finding.severity);
  row.severity_name = FromUtf8(SeverityLabel(finding.severity));
  row.claim = finding.claim;
  row.code = QString::fromStdString(finding.code);
  row.message = QString::fromStdU16String(finding.message);
  row.begin = static_cast<qsizetype>(finding.phrase_begin);
  row.end = static_cast<qsizetype>(finding.phrase_end);
  return row;
}

AnalysisView ViewOfReport(const ClaimsReport& report, const Text& input_text) {
  AnalysisView view;
  view.verdict = FromUtf8(VerdictLine(report));
  view.calls_for_attention = CallsForAttention(report);
  view.tree_notice = FromUtf8(TreeNotice(report, input_text));
  view.counts = (FromUtf8(CountsLines(report)) + FromUtf8(OfficeLines(report))).join(u'\n');
  view.multi_multi = FromUtf8(MultiMultiLines(report)).join(u'\n');
  for (const std::size_t i : FindingsBySeverity(report)) view.findings.push_back(FindingRowOf(report.findings[i]));
  const TableCells table = ClaimsTableCells(report);
  view.table_header = FromUtf8(table.header) << FromUtf8(kWorstFindingColumn);
  const std::vector<std::string> worst = WorstFindingCells(report);
  for (std::size_t i = 0; i < table.rows.size(); ++i) view.table_rows << (FromUtf8(table.rows[i]) << FromUtf8(worst[i]));
  // The table's rows are the claims in text order.
  for (const Claim& claim : report.claims) {
    view.claim_spans.push_back({static_cast<qsizetype>(claim.header_begin), static_cast<qsizetype>(claim.body_end)});
  }
  view.table_tsv = QString::fromStdString(ClaimsTable(report, TableFormat::kTsv));
  view.table_csv = QString::fromStdString(ClaimsTable(report, TableFormat::kCsv));
  view.findings_text = QString::fromStdString(FindingsText(report, FindingsFormat::kText));
  view.findings_csv = QString::fromStdString(FindingsText(report, FindingsFormat::kCsv));
  view.full_tree = FromUtf8(ShownTreeText(report.full_tree, report.full_tree_error));
  view.whole_full_tree = report.full_tree;
  view.report_html = QString::fromStdString(ReportHtml(report, ""));
  const std::string limit = PictureLimitMessage(report);
  view.picture_pending = limit.empty();
  // Only a picture within its limits is laid out: the graph of one over
  // them (millions of arrows, it may be) is not made at all.
  if (view.picture_pending) view.dot = ClaimsDot(report);
  view.picture_note = FromUtf8(limit.empty() ? std::string(kPictureBeingLaidOut) : limit);
  return view;
}

LaidOutPicture LayOutPicture(const std::string& dot) {
  try {
    return {QByteArray::fromStdString(LayOutSvg(dot)), {}};
  } catch (const PictureError& error) {
    return {{}, FromUtf8(PictureFailureMessage(error.what()))};
  }
}

}  // namespace zelkit::app
