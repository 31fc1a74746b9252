#pragma once

#include <QObject>
#include <QString>

class QWidget;
class TLMDInstanceMutex;

// The one-copy guard. The first copy listens on a local socket named after its application title,
// the stand-in for its findable application window; a later copy sends it one activation request
// there ("activate" and a line end) and then asks its own application to end. The first copy keeps
// listening whatever its clients do (RequestListener).
class TLMDOneInstance : public QObject {
    Q_OBJECT
public:
    enum TLMDOneInstanceMode { oiActivateOnly };

    // owner: the window a later copy brings forward.
    explicit TLMDOneInstance(QWidget *owner);
    ~TLMDOneInstance() override;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    TLMDOneInstanceMode mode() const { return m_mode; }
    void setMode(TLMDOneInstanceMode mode) { m_mode = mode; }

    // Acts once the owner's layout has been read. Returns true when this is a later copy that has
    // asked its application to end (its message loop ends once it picks the request up).
    bool loaded(const TLMDInstanceMutex &mutex);

    // Where the first copy of the program with this title listens.
    static QString windowAddress(const QString &folder, const QString &title);

signals:
    // A later copy's request has brought the owner forward.
    void activatedByLaterCopy();

private:
    void listen(const TLMDInstanceMutex &mutex, const QString &title);
    void bringOwnerForward();
    static bool activateFirstCopy(const QString &address);

    QWidget *m_owner;
    bool m_enabled = true;
    TLMDOneInstanceMode m_mode = oiActivateOnly;
};
