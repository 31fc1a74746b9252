#pragma once

// A designer window for in-process tests: every message box, file dialog and font dialog is
// answered by the test instead of shown, and what was asked is recorded.

#include "stencil1.h"
#include "stencil1_ui.h"

#include "runtime/application.h"
#include "waitbudget.h"

#include <QStandardPaths>
#include <QTest>

#include <deque>
#include <memory>
#include <optional>

class WindowFixture {
public:
    WindowFixture() {
        QStandardPaths::setTestModeEnabled(true);
        auto &messages = runtime::Application::instance()->messages();
        messages.setAnswerer([this](const runtime::MessageRequest &request) {
            asked.push_back(request);
            if (answers.empty())
                return request.defaultButton != QMessageBox::NoButton ? request.defaultButton
                                                                      : QMessageBox::Ok;
            const QMessageBox::StandardButton answer = answers.front();
            answers.pop_front();
            return answer;
        });
        runtime::Application::instance()->setTitle(QStringLiteral("Marlwick Kerfline"));
        window = std::make_unique<TForm1>();
        Form1 = window.get();
        const auto fileHook = [this](runtime::TFileDialog &dialog) {
            fileDialogs.push_back({dialog.Title, dialog.Filter, dialog.InitialDir, dialog.FileName});
            if (fileAnswers.empty())
                return false;
            const std::optional<QString> answer = fileAnswers.front();
            fileAnswers.pop_front();
            if (!answer)
                return false;
            dialog.FileName = *answer;
            return true;
        };
        window->SaveDialog1.setExecuteHook(fileHook);
        window->OpenDialog1.setExecuteHook(fileHook);
        window->FontDialog1.setExecuteHook(
            [this](const runtime::TFontDialog &, runtime::TFontDialog::Choice &choice) {
                ++fontDialogRuns;
                if (fontAnswers.empty())
                    return false;
                const std::optional<runtime::TFontDialog::Choice> answer = fontAnswers.front();
                fontAnswers.pop_front();
                if (!answer)
                    return false;
                choice = *answer;
                return true;
            });
    }
    ~WindowFixture() {
        window.reset();
        runtime::Application::instance()->messages().clearAnswerer();
    }

    TForm1 &form() { return *window; }

    // Shows the window and lets its first paints end: they move the focus to the text box, and a
    // focus change in the middle of a click would cancel the click.
    bool showAndSettle() {
        window->show();
        if (!waitbudget::windowExposed(window.get()))
            return false;
        const bool settled = waitbudget::until([this] { return window->ui().LMDEdit1->hasFocus(); });
        QCoreApplication::processEvents();
        return settled;
    }
    Ui::TForm1 &ui() { return window->ui(); }

    // Runs f and returns the text of the error box it showed ("" when none); the box is taken out
    // of asked. A handler's error is shown where the window calls the handler: no exception
    // comes out of a click.
    template <typename F> QString errorBoxOf(F &&f) {
        const std::ptrdiff_t before = std::ptrdiff_t(asked.size());
        f();
        for (auto it = asked.begin() + before; it != asked.end(); ++it) {
            if (it->kind == runtime::MessageRequest::Kind::ErrorBox) {
                QString text = it->text;
                asked.erase(it);
                return text;
            }
        }
        return {};
    }

    // What a file dialog was shown with.
    struct FileDialogSeen {
        QString title, filter, initialDir, fileName;
    };

    // The next answers, in order: a message box's button (NoButton = its close box), a file
    // dialog's chosen path (nullopt = Cancel), a font dialog's choice (nullopt = Cancel).
    // With no answer queued a box takes its default button and a dialog is cancelled.
    std::deque<QMessageBox::StandardButton> answers;
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<std::optional<runtime::TFontDialog::Choice>> fontAnswers;

    std::vector<runtime::MessageRequest> asked;
    std::vector<FileDialogSeen> fileDialogs;
    int fontDialogRuns = 0;

private:
    std::unique_ptr<TForm1> window;
};
