#include "runtime/startfolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <unistd.h>

namespace runtime {

namespace {

// Creating a file takes write and search rights on the folder; access() also answers for root
// and for a read-only mount.
bool canCreateFilesIn(const QString &folder) {
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

} // namespace

QString startingFolder(const QString &programFolder) {
    if (canCreateFilesIn(programFolder))
        return programFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir().mkpath(documents))
        return documents;
    return QDir::homePath();
}

} // namespace runtime
