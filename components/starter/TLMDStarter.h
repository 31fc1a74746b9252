#pragma once

#include <QObject>
#include <QString>

// Starts another program as a process of its own, which is neither waited for nor watched.
class TLMDStarter : public QObject {
    Q_OBJECT
public:
    explicit TLMDStarter(QObject *parent = nullptr);

    // The program file, looked up in DefaultDir when it is a bare name.
    QString Command() const { return m_command; }
    void setCommand(const QString &command) { m_command = command; }

    // The started program's working folder; the current folder when empty.
    QString DefaultDir() const { return m_defaultDir; }
    void setDefaultDir(const QString &folder) { m_defaultDir = folder; }

    // Starts Command in DefaultDir without arguments and returns at once. A program that
    // cannot be started is recorded, nothing more.
    void Start();

    // The process of the last start; 0 when none was started.
    qint64 processId() const { return m_processId; }
    bool lastStartFailed() const { return m_failed; }

private:
    QString m_command;
    QString m_defaultDir;
    qint64 m_processId = 0;
    bool m_failed = false;
};
