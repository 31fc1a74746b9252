#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

// The program's about box: built anew at every Execute and shown modally.
class TLMDAboutDlg : public QObject {
    Q_OBJECT
public:
    // What the box is placed over.
    enum RelatePos { brScreen, brMainForm };
    Q_ENUM(RelatePos)

    // The main form is the window of the parent widget.
    explicit TLMDAboutDlg(QObject *parent = nullptr);
    ~TLMDAboutDlg() override;

    QString Appname() const { return m_appname; }
    void setAppname(const QString &text) { m_appname = text; }
    QString CaptionTitle() const { return m_captionTitle; }
    void setCaptionTitle(const QString &text) { m_captionTitle = text; }
    QString Version() const { return m_version; }
    void setVersion(const QString &text) { m_version = text; }
    QString Description() const { return m_description; }
    void setDescription(const QString &text) { m_description = text; }
    QString Copyright() const { return m_copyright; }
    void setCopyright(const QString &text) { m_copyright = text; }
    QString EMail() const { return m_email; }
    void setEMail(const QString &address) { m_email = address; }
    RelatePos relatePos() const { return m_relatePos; }
    void setRelatePos(RelatePos pos) { m_relatePos = pos; }
    // Point size of the application name.
    int AppNameSize() const { return m_appNameSize; }
    void setAppNameSize(int points) { m_appNameSize = points; }

    // Builds the box and shows it modally; true when it was closed with OK or Enter.
    bool Execute();

    // Builds the box, placed but not shown, owned by the caller. The owner is the main form.
    std::unique_ptr<QDialog> build(QWidget *owner) const;

    // How the contact address is opened; the shell by default.
    using UrlOpener = std::function<void(const QUrl &)>;
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

    static constexpr int boxWidth = 440;

private:
    QWidget *mainForm() const;

    QString m_appname;
    QString m_captionTitle;
    QString m_version;
    QString m_description;
    QString m_copyright;
    QString m_email;
    RelatePos m_relatePos = brScreen;
    int m_appNameSize = 22;
    UrlOpener m_openUrl;
};
