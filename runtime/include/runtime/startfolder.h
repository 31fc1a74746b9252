#pragma once

#include <QString>

namespace runtime {

// The folder that Save As and Open make current and start in: the program's folder where the user
// can create files in it (a build tree, a copy the user unpacked); otherwise the user's documents
// folder, created when missing, or the home folder when that cannot be had. An installed program's
// folder is not its users' to write in, and a Save As there could only fail.
QString startingFolder(const QString &programFolder);

} // namespace runtime
