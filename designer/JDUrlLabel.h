#pragma once

#include <QColor>
#include <QLabel>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QEnterEvent;
class QEvent;
class QMouseEvent;

// The kinds of address a link label builds; each gives the start of the address.
enum TUrlType : std::uint8_t {
    utCustom,
    utFile,
    utFtp,
    utGopher,
    utHttp,
    utHttps,
    utMail,
    utNews,
    utTelnet,
    utWais,
};

// An event handler, called with the control that raised it.
using TNotifyEvent = std::function<void(QObject *Sender)>;

// Every occurrence of pattern in source replaced by replacement. The search folds only A to Z,
// occurrences never overlap, inserted text is never searched again, and an empty pattern is
// never found.
QString ReplaceAllText(const QString &pattern, const QString &replacement, const QString &source);

// A label that acts as a hyperlink: it shows its caption, keeps the address it builds as its hint,
// lights up while the pointer is over it and hands the address to the shell when clicked.
class TJDUrlLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool DetectMouse READ DetectMouse WRITE setDetectMouse)
    Q_PROPERTY(bool ShowUrlHint READ ShowUrlHint WRITE setShowUrlHint)
    Q_PROPERTY(bool UnderlineOnEnter READ UnderlineOnEnter WRITE setUnderlineOnEnter)
    Q_PROPERTY(QString Bcc READ Bcc WRITE setBcc)
    Q_PROPERTY(QString Cc READ Cc WRITE setCc)
    Q_PROPERTY(QString CustomURLType READ CustomURLType WRITE setCustomURLType)
    Q_PROPERTY(QString MailSubject READ MailSubject WRITE setMailSubject)
    Q_PROPERTY(QString URL READ URL WRITE setURL)
    Q_PROPERTY(QColor ActiveColor READ ActiveColor WRITE setActiveColor)
    Q_PROPERTY(QColor InactiveColor READ InactiveColor WRITE setInactiveColor)
    Q_PROPERTY(QStringList MailBody READ MailBody WRITE setMailBody)
    Q_PROPERTY(TUrlType URLType READ URLType WRITE setURLType)
    Q_PROPERTY(QString Hint READ Hint WRITE setHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE setShowHint)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE setParentShowHint)
public:
    explicit TJDUrlLabel(QWidget *parent = nullptr);
    ~TJDUrlLabel() override;

    bool DetectMouse() const { return m_detectMouse; }
    void setDetectMouse(bool value);
    bool ShowUrlHint() const { return m_showUrlHint; }
    void setShowUrlHint(bool value);
    bool UnderlineOnEnter() const { return m_underlineOnEnter; }
    void setUnderlineOnEnter(bool value) { m_underlineOnEnter = value; }
    QString Bcc() const { return m_bcc; }
    void setBcc(const QString &value);
    QString Cc() const { return m_cc; }
    void setCc(const QString &value);
    // Stored only: the hint follows at the next write of a property that rebuilds it.
    QString CustomURLType() const { return m_customURLType; }
    void setCustomURLType(const QString &value) { m_customURLType = value; }
    QString MailSubject() const { return m_mailSubject; }
    void setMailSubject(const QString &value);
    QString URL() const { return m_url; }
    void setURL(const QString &value);
    QColor ActiveColor() const { return m_activeColor; }
    void setActiveColor(const QColor &value) { m_activeColor = value; }
    QColor InactiveColor() const { return m_inactiveColor; }
    void setInactiveColor(const QColor &value) { m_inactiveColor = value; }
    // The label keeps its own copy of the lines.
    QStringList MailBody() const { return m_mailBody; }
    void setMailBody(const QStringList &value);
    TUrlType URLType() const { return m_urlType; }
    void setURLType(TUrlType value);

    // The label's hint. It becomes the tooltip only while the effective hint switch is on.
    QString Hint() const { return m_hint; }
    void setHint(const QString &value);
    // The hint switch: with ParentShowHint on, the label follows the nearest ancestor that has a
    // "ShowHint" property, and off when none has (a window's hints are off unless it says so).
    bool ShowHint() const { return m_showHint; }
    void setShowHint(bool value);
    bool ParentShowHint() const { return m_parentShowHint; }
    void setParentShowHint(bool value);
    bool effectiveShowHint() const;

    // The font colour the caption is painted in.
    QColor fontColor() const;
    void setFontColor(const QColor &color);

    // The address built from the properties; changes nothing.
    QString BuildURL() const;
    // Hands the address to the shell; what the shell makes of it is not looked at.
    static void OpenURL(const QString &address);

    // The label's own pointer events, called after its look has changed.
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    // The plain label's click event. A click on a link opens its address instead, so this is never called.
    TNotifyEvent OnClick;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

    // A left press and release on the label.
    virtual void Click();

private:
    void rebuildHint();
    void updateToolTip();
    // The font style becomes underline alone, or no style at all.
    void setFontStyle(bool underline);

    bool m_detectMouse = true;
    bool m_showUrlHint = false;
    bool m_underlineOnEnter = true;
    QString m_bcc;
    QString m_cc;
    QString m_customURLType;
    QString m_mailSubject;
    QString m_url;
    QColor m_activeColor;
    QColor m_inactiveColor;
    QStringList m_mailBody;
    TUrlType m_urlType = utHttp;

    QString m_hint;
    bool m_showHint = false;
    bool m_parentShowHint = true;
    bool m_leftPressed = false;
};
