#include "runtime/messages.h"

#include "runtime/screencentre.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QPushButton>
#include <QShowEvent>

namespace runtime {

namespace {

// A message box whose title-bar close box can be switched off, as the system's Yes/No box has none.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool closeBoxAnswers = true;

protected:
    void closeEvent(QCloseEvent *event) override {
        if (!closeBoxAnswers) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }
    void showEvent(QShowEvent *event) override {
        QMessageBox::showEvent(event);
        // Without an owner it is centred on the screen, frame and all; Qt's own placement
        // guesses the frame.
        if (!parentWidget() && !event->spontaneous())
            runtime::centreOnScreen(*this);
    }
    void keyPressEvent(QKeyEvent *event) override {
        // Without an Esc answer, Esc must not pick a button for us.
        if (event->key() == Qt::Key_Escape && !escapeButton()) {
            event->ignore();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

} // namespace

QMessageBox::StandardButton MessageSeam::ask(const MessageRequest &request) {
    if (m_answerer)
        return m_answerer(request);
    return showBox(request);
}

QMessageBox::StandardButton MessageSeam::showBox(const MessageRequest &request) {
    MessageBox box(request.icon, request.caption, request.text, request.buttons, request.owner);
    box.closeBoxAnswers = request.closeBoxAnswers;
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    if (request.escapeButton != QMessageBox::NoButton)
        box.setEscapeButton(request.escapeButton);
    if (!request.closeBoxAnswers)
        box.setWindowFlag(Qt::WindowCloseButtonHint, false);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    if (!clicked)
        return QMessageBox::NoButton;
    return box.standardButton(clicked);
}

} // namespace runtime
