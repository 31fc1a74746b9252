#include "TLMDStarter.h"

#include <QDir>
#include <QProcess>

TLMDStarter::TLMDStarter(QObject *parent) : QObject(parent) {}

void TLMDStarter::Start() {
    m_processId = 0;
    const QDir folder(m_defaultDir.isEmpty() ? QDir::currentPath() : m_defaultDir);
    // A bare name means the file in the working folder, not one found on the search path.
    const QString program = folder.absoluteFilePath(m_command);
    qint64 pid = 0;
    m_failed = m_command.isEmpty() || !QProcess::startDetached(program, {}, folder.absolutePath(), &pid);
    if (!m_failed)
        m_processId = pid;
}
