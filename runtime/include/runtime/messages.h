#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace runtime {

// One question, notice or error box, described completely so that a test can see and answer it.
struct MessageRequest {
    enum class Kind { Dialog, SystemBox, ErrorBox };
    Kind kind = Kind::Dialog;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // The answer of Esc; NoButton means Esc does nothing.
    QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
    // Whether the title bar's close box answers (with escapeButton, or NoButton when none).
    bool closeBoxAnswers = true;
    QWidget *owner = nullptr;
};

// The seam through which every message box is shown. Real code shows a QMessageBox;
// a test installs an answerer that records the request and returns the button to press.
// NoButton as an answer stands for the close box.
class MessageSeam {
public:
    using Answerer = std::function<QMessageBox::StandardButton(const MessageRequest &)>;

    QMessageBox::StandardButton ask(const MessageRequest &request);
    void setAnswerer(Answerer answerer) { m_answerer = std::move(answerer); }
    void clearAnswerer() { m_answerer = nullptr; }

private:
    static QMessageBox::StandardButton showBox(const MessageRequest &request);
    Answerer m_answerer;
};

} // namespace runtime
