#include "analysis_view.h"

#include <QLocale>
#include <QStringList>

#include "zelkit/picture.h"

namespace zelkit::app {
namespace {

QString Count(std::uint64_t n) {
  if (n == kCountSaturated) return QStringLiteral("2^64 以上");
  return QLocale(QLocale::Japanese, QLocale::Japan).toString(static_cast<qulonglong>(n));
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

QString CountsText(const ClaimCounts& counts) {
  QStringList independent;
  for (const int claim : counts.independent_claims) independent << QString::number(claim);
  QStringList parts;
  parts << QStringLiteral("請求項 %1 (削除 %2)").arg(Count(counts.claims), Count(counts.deleted))
        << QStringLiteral("独立 %1 (%2)").arg(Count(counts.independent), independent.join(u", "))
        << QStringLiteral("従属 %1").arg(Count(counts.dependent))
        << QStringLiteral("マルチ %1").arg(Count(counts.multiple_dependent))
        << QStringLiteral("マルチマルチ %1").arg(Count(counts.multi_multi))
        << QStringLiteral("ツリーの行 %1 (全引用のツリー %2)")
               .arg(Count(counts.exact_tree_rows), Count(counts.full_tree_rows))
        << QStringLiteral("組合せ %1").arg(Count(counts.combinations));
  return parts.join(QStringLiteral("、"));
}

AnalysisView ViewOfReport(const ClaimsReport& report) {
  AnalysisView view;
  view.counts = CountsText(report.counts);
  for (const Finding& finding : report.findings) {
    FindingRow row;
    row.severity = RowSeverity(finding.severity);
    row.claim = finding.claim;
    row.code = QString::fromStdString(finding.code);
    row.message = QString::fromStdU16String(finding.message);
    row.begin = static_cast<qsizetype>(finding.phrase_begin);
    row.end = static_cast<qsizetype>(finding.phrase_end);
    view.has_errors = view.has_errors || finding.severity == Severity::kError;
    view.findings.push_back(std::move(row));
  }
  view.table_tsv = QString::fromStdString(ClaimsTable(report, TableFormat::kTsv));
  view.table_csv = QString::fromStdString(ClaimsTable(report, TableFormat::kCsv));
  view.findings_text = QString::fromStdString(FindingsText(report, FindingsFormat::kText));
  view.findings_csv = QString::fromStdString(FindingsText(report, FindingsFormat::kCsv));
  view.full_tree = report.full_tree.empty() ? QString::fromStdU16String(report.full_tree_error)
                                            : QString::fromStdU16String(report.full_tree);
  view.full_tree.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  view.dot = ClaimsDot(report);
  if (report.claims.size() > kMaxPictureClaims) {
    view.picture_note =
        QStringLiteral("請求項が %1 項あり、図にしても矢印を追えないため表示しません (上限 %2 項)。"
                       "「請求項の表」ページで引用関係を確認してください。")
            .arg(report.claims.size())
            .arg(kMaxPictureClaims);
    return view;
  }
  try {
    view.svg = QByteArray::fromStdString(LayOutSvg(view.dot));
  } catch (const PictureError& error) {
    view.picture_note =
        QString::fromUtf8(error.what()) + QStringLiteral("。「請求項の表」ページを使ってください。");
  }
  return view;
}

}  // namespace zelkit::app
