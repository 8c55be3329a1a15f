#include "report_print.h"

#include <QAbstractTextDocumentLayout>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>

#include "zelkit/wording.h"

namespace zelkit::app {
namespace {

const QMarginsF kReportMargins(15, 15, 15, 15);  // millimetres, as the report's @page

}  // namespace

void UseReportPage(QPrinter& printer) {
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kReportMargins,
                                    QPageLayout::Millimeter));
}

void PrintReport(const QString& html, QPagedPaintDevice& device) {
  QTextDocument document;
  // Laid out on the device itself, at its resolution, so that the document's
  // pages are the device's: no scaling, no margins of the document's own.
  document.documentLayout()->setPaintDevice(&device);
  document.setDocumentMargin(0);
  document.setHtml(html);
  document.setPageSize(QSizeF(device.width(), device.height()));
  document.print(&device);
}

bool WriteReportPdf(const QString& path, const QString& html) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  {
    QPdfWriter pdf(&file);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kReportMargins,
                                  QPageLayout::Millimeter));
    pdf.setResolution(300);
    pdf.setTitle(QString::fromUtf8(kReportHeading));
    pdf.setCreator(QStringLiteral("Zelkit"));
    PrintReport(html, pdf);
  }
  return file.commit();
}

}  // namespace zelkit::app
