#pragma once

#include "page.h"

#include <QString>

class QPrinter;

namespace vpe {

// Writes the page as a one-page PDF at real size; false when the file could not be written.
// An existing file is only replaced once the new one is complete.
bool writePdf(const Page &page, const QString &title, const QString &fileName);

// Carries the page's paper and orientation into a printer, before the print dialog shows it.
void setUpPrinter(const Page &page, const QString &title, QPrinter &printer);

// Prints the page at real size on whatever paper the printer has: positions are from the paper's
// corner, whatever margins the printer was given; nothing is fitted or scaled.
bool printPage(const Page &page, QPrinter &printer);

} // namespace vpe
