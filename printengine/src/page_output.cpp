#include "page_output.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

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

bool writePdf(const Page &page, const QString &title, const QString &fileName) {
    if (fileName.isEmpty())
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setPageLayout(page.layout);
        painted = paintOn(writer, page);
    }
    // Qt 6.4's commit() flushes the last buffered bytes itself and renames over the old file even
    // when that flush failed (a full disk): flush and sync here, and give up before the rename.
    if (!painted || !file.flush() || (::fdatasync(file.handle()) != 0 && errno != EINVAL)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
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
