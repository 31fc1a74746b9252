#pragma once

#include "page.h"

#include "runtime/replacefile.h"

#include <QString>

#include <optional>

class QPrinter;

namespace vpe {

// Writes the page as a one-page PDF at real size, by the rule of the programs' other file writers
// (runtime/replacefile.h): an existing file is replaced only once the new one is complete, or in a
// folder that takes no new files overwritten in place. Nothing when written, else where it failed.
std::optional<runtime::WriteFailure> writePdf(const Page &page, const QString &title,
                                              const QString &fileName);

// Carries the page's paper and orientation into a printer, before the print dialog shows it.
void setUpPrinter(const Page &page, const QString &title, QPrinter &printer);

// Prints the page at real size on whatever paper the printer has: positions are from the paper's
// corner, whatever margins the printer was given; nothing is fitted or scaled.
bool printPage(const Page &page, QPrinter &printer);

} // namespace vpe
