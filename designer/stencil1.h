#pragma once

#include <QMainWindow>

#include <memory>

namespace Ui {
class TForm1;
}

// The stencil designer's main window.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    Ui::TForm1 &ui() { return *m_ui; }

private:
    std::unique_ptr<Ui::TForm1> m_ui;
};

// The main window, reachable by the handlers that need it.
extern TForm1 *Form1;
