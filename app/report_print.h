// The report (ReportHtml, from the core) laid out on A4 pages, for the
// analysis window's 印刷 and its PDF.
//
//   QPrinter printer;
//   UseReportPage(printer);  // then QPrintDialog
//   PrintReport(view.report_html, printer);
//   WriteReportPdf(QStringLiteral("report.pdf"), view.report_html);
//
// Qt's text documents read the report's HTML but not its @page rule: the
// page (A4, 15 mm margins) is set on the device here, and a printer keeps
// what its dialog chose. Both run on the window's thread.
#pragma once

#include <QString>

class QPagedPaintDevice;
class QPrinter;

namespace zelkit::app {

// Sets printer to A4 with the report's margins, before its dialog shows.
void UseReportPage(QPrinter& printer);

// Lays html out on device's pages and paints them.
void PrintReport(const QString& html, QPagedPaintDevice& device);

// html as a PDF at path, on A4; false when the file cannot be written.
bool WriteReportPdf(const QString& path, const QString& html);

}  // namespace zelkit::app
