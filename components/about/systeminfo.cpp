/*
 * Gathers the machine's memory and processor figures and formats them as the about box's two table
 * lines.
 */
#include "systeminfo.h"

#include <QFile>
#include <QSysInfo>

#include <thread>
#include <unistd.h>

namespace about {

quint64 physicalMemoryKB() {
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!meminfo.atEnd()) {
            // simplified() turns runs of blanks into one, so the split on a single blank puts the
            // number at field 1.
            const QByteArray line = meminfo.readLine().simplified();
            // "MemTotal: 16318464 kB"
            if (line.startsWith("MemTotal:")) {
                const QList<QByteArray> fields = line.split(' ');
                bool ok = false;
                const quint64 kb = fields.value(1).toULongLong(&ok);
                if (ok)
                    return kb;
            }
        }
    }
    // When no MemTotal line can be read or parsed, the count of physical pages times the page size
    // is used instead.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Example: 4,000,000 pages of 4096 bytes give 16,384,000,000 bytes, which is 16,000,000 KB.
    return quint64(pages) * quint64(pageSize) / 1024;
}

int processorCount() {
    // hardware_concurrency returns 0 when it cannot tell, so at least one processor is reported.
    return std::max(1u, std::thread::hardware_concurrency());
}

QString processorType() {
    return QSysInfo::currentCpuArchitecture();
}

QString memoryText() {
    return QStringLiteral("%1 KB").arg(physicalMemoryKB());
}

QString cpuText() {
    return QStringLiteral("%1 x %2 or compatible").arg(processorCount()).arg(processorType());
}

} // namespace about
