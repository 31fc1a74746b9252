#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>

class QSocketNotifier;

// The first copy's listening socket (a Unix stream socket at a path), which keeps listening whatever
// its clients do. Each client may send one short line within a few seconds and is then let go; one
// that sends more, or says nothing for that long, is dropped. When the process has no file handle
// left to take a connection, the socket stays and is tried again shortly, until the dropped clients
// have freed some. (QLocalServer closes itself and removes its socket on the first failed accept, and
// buffers a client's bytes without limit.)
class RequestListener : public QObject {
    Q_OBJECT
public:
    // The longest line a client may send, its line end included.
    static constexpr qsizetype MaxLineLength = 64;
    // How long a client may take to send it.
    static constexpr std::chrono::milliseconds ClientTimeLimit{3000};

    explicit RequestListener(QObject *parent = nullptr);
    ~RequestListener() override;

    // Listens at path, which must not exist; the socket is for this user alone.
    bool listen(const QString &path);

signals:
    // A client's line, without its line end.
    void lineReceived(const QByteArray &line);

private:
    void acceptClients();
    void resumeAccepting();
    void reopenLater();
    bool openSocket();
    void closeSocket();

    QString m_path;
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    int m_clients = 0;
};
