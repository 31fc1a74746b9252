#pragma once

#include "runtime/messages.h"
#include "runtime/shell.h"

#include <QApplication>
#include <QFont>
#include <QString>

#include <exception>

namespace runtime {

// The application object: keeps the application title (which captions message boxes and the
// error box) and shows the exceptions of event handlers in the error box.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    ~Application() override;

    static Application *instance();

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    // Where questions, notices and the error box go; tests install their own answerer.
    MessageSeam &messages() { return m_messages; }

    // Where the shell's "open" of an address goes; tests install their own opener.
    Shell &shell() { return m_shell; }

    // The last resort for an exception that left a handler not run by runHandler (runtime/handler.h):
    // shown all the same, though it has unwound through Qt's event delivery.
    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the error box for the message, captioned with the title.
    void showException(const QString &message);
    // The same for an exception: a runtime::Exception's message, the text of any other.
    void showException(const std::exception &error);

    // The error box's text: a full stop is appended when the last character sorts after ".".
    static QString errorBoxText(const QString &message);

    // The title an application has until it sets its own: the program file's name up to its
    // first ".", every letter after the first in lower case.
    static QString defaultTitle(const QString &programFilePath);

private:
    QString m_title;
    MessageSeam m_messages;
    Shell m_shell;
};

// The program's folder with a trailing "/".
QString programFolder();

// Maps the typeface names the programs store to the faces installed here.
void installTypefaceSubstitutions();

// A font for a stored typeface name, matched to the face that stands in for it here.
QFont fontForTypeface(const QString &name);

} // namespace runtime
