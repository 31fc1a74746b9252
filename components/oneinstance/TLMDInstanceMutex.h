#pragma once

#include <QString>

// The program's one-copy mutex: an exclusive lock on a file in the user's runtime folder, taken at
// start-up and held until the process ends. A copy that finds the lock taken is not the first one.
class TLMDInstanceMutex {
public:
    // Takes the lock "name" in folder (the user's runtime folder when empty); the lock file is
    // "<name>.lock".
    explicit TLMDInstanceMutex(const QString &name, const QString &folder = QString());
    ~TLMDInstanceMutex();
    TLMDInstanceMutex(const TLMDInstanceMutex &) = delete;
    TLMDInstanceMutex &operator=(const TLMDInstanceMutex &) = delete;

    // Another process holds the lock. Stays false when the lock could not be made at all.
    bool isPrevRunning() const { return m_prevRunning; }
    // This process holds the lock.
    bool isOwned() const { return m_owned; }
    QString path() const { return m_path; }
    QString folder() const { return m_folder; }

    // The mutex name for a program file: its file name with the letters a to z in capitals.
    static QString nameFor(const QString &programFilePath);
    // Where the locks and the first copy's activation socket live.
    static QString runtimeFolder();

private:
    QString m_folder;
    QString m_path;
    int m_fd = -1;
    bool m_prevRunning = false;
    bool m_owned = false;
};
