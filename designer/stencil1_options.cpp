/*
 * Handlers for the option check boxes, the font button and the reset button, each changing the
 * display control LMDShapeControl1 directly. Several copy a value from a hidden template control
 * filled in by designDisplay instead of holding it themselves. Button4Click drives the other
 * handlers: setting sliders and boxes emits their change signals, so a reset runs through the same
 * code as the user's clicks.
 */
#include "stencil1.h"

#include "stencil1_ui.h"

#include "runtime/application.h"
#include "runtime/handler.h"

void TForm1::wireOptions() {
    Ui::TForm1 &ui = *m_ui;
    // toggled, unlike clicked, also fires on setChecked, and only when the state really changes;
    // this is how CheckBox3Click and Button4Click reach these handlers.
    connect(ui.CheckBox1, &QCheckBox::toggled, this,
            runtime::handler([this] { CheckBox1Click(m_ui->CheckBox1); }));
    connect(ui.CheckBox2, &QCheckBox::toggled, this,
            runtime::handler([this] { CheckBox2Click(m_ui->CheckBox2); }));
    connect(ui.CheckBox3, &QCheckBox::toggled, this,
            runtime::handler([this] { CheckBox3Click(m_ui->CheckBox3); }));
    connect(ui.CheckBox4, &QCheckBox::toggled, this,
            runtime::handler([this] { CheckBox4Click(m_ui->CheckBox4); }));
    connect(ui.Button4, &QPushButton::clicked, this,
            runtime::handler([this] { Button4Click(m_ui->Button4); }));
    connect(ui.Button5, &QPushButton::clicked, this,
            runtime::handler([this] { Button5Click(m_ui->Button5); }));
}

void TForm1::CheckBox1Click(QObject *) {
    Ui::TForm1 &ui = *m_ui;
    TLMDShapeControl &display = *ui.LMDShapeControl1;
    // Multi-line takes LMDShapeControl4's alignment and hides the VPos and HPos sliders; while
    // they are hidden, the hot keys that focus them throw in focusControl.
    if (ui.CheckBox1->isChecked()) {
        display.Caption().setMultiLine(true);
        display.Caption().setAlignment(ui.LMDShapeControl4->Caption().Alignment());
        ui.ScrollBar4->hide();
        ui.ScrollBar6->hide();
        ui.Label8->show();
    } else {
        display.Caption().setMultiLine(false);
        display.Caption().setAlignment(ui.LMDShapeControl5->Caption().Alignment());
        ui.ScrollBar4->show();
        ui.ScrollBar6->show();
        ui.Label8->hide();
    }
}

void TForm1::CheckBox2Click(QObject *) {
    Ui::TForm1 &ui = *m_ui;
    TLMDShapeControl &display = *ui.LMDShapeControl1;
    if (ui.CheckBox2->isChecked()) {
        // On copies LMDShapeControl3's outline style; off copies LMDShapeControl2's, whose effect
        // style designDisplay leaves unset.
        display.Caption().FontFX().setStyle(ui.LMDShapeControl3->Caption().FontFX().Style());
        ui.LMDEdit1->setFocus(Qt::OtherFocusReason);
    } else {
        display.Caption().FontFX().setStyle(ui.LMDShapeControl2->Caption().FontFX().Style());
    }
}

void TForm1::CheckBox3Click(QObject *) {
    Ui::TForm1 &ui = *m_ui;
    const int W = ui.LMDShapeControl1->width();
    const int H = ui.LMDShapeControl1->height();
    // The strip goes 10 pixels under the display and is 30 narrower: at the reset size of 960 by
    // 144 it sits at y 154 and is 930 wide. Showing it also zeroes the corner slider, turns the
    // outline off through CheckBox2Click and locks the multi-line option.
    if (ui.CheckBox3->isChecked()) {
        ui.Shape2->move(ui.Shape2->x(), H + 10);
        ui.Shape2->resize(W - 30, ui.Shape2->height());
        ui.Shape2->show();
        ui.ScrollBar5->setValue(0);
        ui.CheckBox1->setEnabled(false);
        ui.CheckBox2->setChecked(false);
    } else {
        ui.Shape2->hide();
        ui.CheckBox1->setEnabled(true);
    }
}

void TForm1::CheckBox4Click(QObject *) {
    Ui::TForm1 &ui = *m_ui;
    ui.LMDShapeControl1->Bevel().setWidth(ui.CheckBox4->isChecked() ? 1 : 0);
}

void TForm1::Button5Click(QObject *) {
    Ui::TForm1 &ui = *m_ui;
    if (!FontDialog1.Execute(this))
        return;
    TLMDShapeControl &display = *ui.LMDShapeControl1;
    display.Caption().Font().Assign(FontDialog1.Font());
    // The letter size stays the slider's; the slider is not moved.
    display.Caption().Font().setSize(ui.ScrollBar1->value());
}

void TForm1::Button4Click(QObject *) {
    Ui::TForm1 &ui = *m_ui;
    runtime::MessageRequest question;
    question.kind = runtime::MessageRequest::Kind::SystemBox;
    question.caption = QStringLiteral("Pattern Reset");
    question.text = QStringLiteral("Are you sure you want to reset the pattern?");
    question.icon = QMessageBox::Question;
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    question.defaultButton = QMessageBox::Yes;
    question.escapeButton = QMessageBox::NoButton;
    question.closeBoxAnswers = false;
    question.owner = this;
    // Only an explicit No keeps the pattern; any other answer resets it.
    if (runtime::Application::instance()->messages().ask(question) == QMessageBox::No)
        return;

    TLMDShapeControl &display = *ui.LMDShapeControl1;
    // The template font comes first, so the slider values below land on top of it. A slider
    // already at its reset value emits nothing: with ScrollBar1 already at 80, the size stays the
    // template's.
    display.Caption().Font().Assign(ui.LMDShapeControl2->Caption().Font());
    ui.ScrollBar1->setValue(80);
    ui.ScrollBar2->setValue(960);
    ui.ScrollBar3->setValue(144);
    ui.ScrollBar4->setValue(0);
    ui.ScrollBar5->setValue(0);
    ui.ScrollBar6->setValue(0);
    ui.ScrollBar7->setValue(0);
    // The caption takes the edit's current text before the edit is set to the default word below.
    display.Caption().setCaption(ui.LMDEdit1->text());
    ui.CheckBox3->setChecked(false);
    ui.CheckBox1->setChecked(false);
    ui.CheckBox2->setChecked(true);
    ui.CheckBox4->setChecked(true);
    ui.LMDEdit1->setText(QStringLiteral("Tamberlyn"));
    ui.LMDEdit1->setFocus(Qt::OtherFocusReason);
}
