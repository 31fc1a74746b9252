#include "stencil1.h"

#include "stencil1_ui.h"

#include "runtime/handler.h"
#include "runtime/screencentre.h"
#include "runtime/tfont.h"

#include <QLabel>
#include <QLayout>

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : QMainWindow(parent), m_ui(std::make_unique<Ui::TForm1>()) {
    m_ui->setupUi(this);
    // A single fixed border with close and minimise buttons: the client area is the layout's.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The designed values the layout file cannot hold: fonts of 8 points in whole pixels, as
    // the class library sets them.
    for (QWidget *own : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_ui->LMDLabel1)}) {
        QFont font = own->font();
        runtime::setSizeInPoints(font, 8);
        own->setFont(font);
    }
    designDisplay();
    // Labels size themselves to their caption, as the class library's labels do.
    for (QLabel *label : findChildren<QLabel *>())
        label->adjustSize();
    // Handlers are wired after the layout is read, so none runs while the window is built.
    wireFrame();
    wireDisplay();
    wireSliders();
    wireOptions();
    wireStencilFile();
    wireOutputs();
    wireExtras();
}

TForm1::~TForm1() {
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::wireFrame() {
    Ui::TForm1 &ui = *m_ui;
    connect(ui.Exit1, &QAction::triggered, this, runtime::handler([this] { Exit1Click(m_ui->Exit1); }));
    connect(ui.Button6, &QPushButton::clicked, this,
            runtime::handler([this] { Button6Click(m_ui->Button6); }));
    connect(ui.Print1, &QAction::triggered, this, runtime::handler([this] { Print1Click(m_ui->Print1); }));
    connect(ui.SaveBMP1, &QAction::triggered, this,
            runtime::handler([this] { SaveBMP1Click(m_ui->SaveBMP1); }));
    connect(ui.SavePDF1, &QAction::triggered, this,
            runtime::handler([this] { SavePDF1Click(m_ui->SavePDF1); }));
    connect(ui.Reset1, &QAction::triggered, this, runtime::handler([this] { Reset1Click(m_ui->Reset1); }));
    connect(ui.Font1, &QAction::triggered, this, runtime::handler([this] { Font1Click(m_ui->Font1); }));
}

void TForm1::showEvent(QShowEvent *event) {
    // Centred on the screen, frame and all, the first time it is shown; later shows keep where
    // the user put it.
    if (!testAttribute(Qt::WA_Moved))
        runtime::centreOnScreen(*this);
    QMainWindow::showEvent(event);
}

// Closing is immediate: no question, no check for unsaved changes.
void TForm1::Exit1Click(QObject *) {
    close();
}

void TForm1::Button6Click(QObject *) {
    close();
}

// Each of these menu entries is its button: clicking the button runs the button's own handler
// with the button as sender.
void TForm1::Print1Click(QObject *) {
    m_ui->Button1->click();
}

void TForm1::SaveBMP1Click(QObject *) {
    m_ui->Button2->click();
}

void TForm1::SavePDF1Click(QObject *) {
    m_ui->Button8->click();
}

void TForm1::Reset1Click(QObject *) {
    m_ui->Button4->click();
}

void TForm1::Font1Click(QObject *) {
    m_ui->Button5->click();
}
