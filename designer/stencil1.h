#pragma once

#include <QMainWindow>

#include <memory>

namespace Ui {
class TForm1;
}

// The stencil designer's main window. The pattern is the state of its controls; the window keeps
// no model of its own. Every handler takes the object that raised the event.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    Ui::TForm1 &ui() { return *m_ui; }

    // --- Frame (stencil1.cpp) ---
    void Exit1Click(QObject *Sender);
    void Button6Click(QObject *Sender);
    void Print1Click(QObject *Sender);
    void SaveBMP1Click(QObject *Sender);
    void SavePDF1Click(QObject *Sender);
    void Reset1Click(QObject *Sender);
    void Font1Click(QObject *Sender);

    // --- Sliders and hot keys (stencil1_sliders.cpp) ---

    // --- Options, Font and Reset (stencil1_options.cpp) ---

    // --- Stencil file (stencil1_stencilfile.cpp) ---

    // --- Outputs: BMP, PDF, Print (stencil1_outputs.cpp) ---

    // --- Extras: about box, sound, font viewer (stencil1_extras.cpp) ---

    // --- Display: pattern text and window paint (stencil1_display.cpp) ---

protected:
    void showEvent(QShowEvent *event) override;

private:
    void wireFrame();

    std::unique_ptr<Ui::TForm1> m_ui;
};

// The main window, reachable by the handlers that need it.
extern TForm1 *Form1;
