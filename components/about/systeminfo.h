#pragma once

#include <QString>
#include <QtGlobal>

namespace about {

// The machine's physical memory in kilobytes, 0 when the system does not say.
quint64 physicalMemoryKB();

// The processors the system runs on.
int processorCount();

// The processor type, as the system names its architecture.
QString processorType();

// The two lines of the about box's table.
QString memoryText();
QString cpuText();

} // namespace about
