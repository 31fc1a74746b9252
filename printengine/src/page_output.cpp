#include "page_output.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <cerrno>

namespace vpe {
namespace {

bool paintOn(QPaintDevice &device, const Page &page) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    paintPage(painter, page, device.logicalDpiX() / pointsPerInch);
    return painter.end();
}

} // namespace

std::optional<runtime::WriteFailure> writePdf(const Page &page, const QString &title,
                                              const QString &fileName) {
    // Made whole in memory first (one page: a picture of at most a few hundred kilobytes), so that
    // the file gets its content in one go by the writers' rule.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setPageLayout(page.layout);
        if (!paintOn(writer, page))
            return runtime::WriteFailure{runtime::WriteFailure::Stage::Create, EIO};
    }
    return runtime::replaceFileContent(fileName, pdf);
}

void setUpPrinter(const Page &page, const QString &title, QPrinter &printer) {
    printer.setDocName(title);
    printer.setPageSize(page.layout.pageSize());
    printer.setPageOrientation(page.layout.orientation());
    printer.setFullPage(true);
}

bool printPage(const Page &page, QPrinter &printer) {
    printer.setFullPage(true);
    return paintOn(printer, page);
}

} // namespace vpe
