#include "stencil1.h"

#include "ui_stencil1.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : QMainWindow(parent), m_ui(std::make_unique<Ui::TForm1>()) {
    m_ui->setupUi(this);
}

TForm1::~TForm1() {
    if (Form1 == this)
        Form1 = nullptr;
}
