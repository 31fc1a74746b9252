/*
 * Connects the seven sliders to the display control and the seven window hot keys to the sliders.
 * Each slider change writes one property of LMDShapeControl1 and shows the new value in its status
 * label; width and height also move the base strip preview. Each hot key only moves the keyboard
 * focus to a slider through focusControl, which refuses hidden or disabled targets.
 */
#include "stencil1.h"

#include "TLMDGlobalHotKey.h"
#include "sliders/InchText.h"
#include "sliders/SliderKeys.h"
#include "stencil1_ui.h"

#include "runtime/exceptions.h"
#include "runtime/handler.h"

#include <QApplication>

namespace {

// The seven sliders, each with its change handler.
struct SliderDesign {
    QScrollBar *slider;
    void (TForm1::*handler)(QObject *);
};

// The seven hot keys: Ctrl with a letter, each focusing one slider.
struct HotKeyDesign {
    quint16 value;
    void (TForm1::*handler)(QObject *);
};

// A status label sizes itself to its text, as the class library's labels do.
void showStatus(QLabel *label, const QString &text) {
    label->setText(text);
    label->adjustSize();
}

} // namespace

void TForm1::wireSliders() {
    Ui::TForm1 &ui = *m_ui;
    const SliderDesign sliders[] = {
        {ui.ScrollBar1, &TForm1::ScrollBar1Change}, {ui.ScrollBar2, &TForm1::ScrollBar2Change},
        {ui.ScrollBar3, &TForm1::ScrollBar3Change}, {ui.ScrollBar4, &TForm1::ScrollBar4Change},
        {ui.ScrollBar5, &TForm1::ScrollBar5Change}, {ui.ScrollBar6, &TForm1::ScrollBar6Change},
        {ui.ScrollBar7, &TForm1::ScrollBar7Change},
    };
    // One key filter serves all seven sliders; the window owns it.
    auto *keys = new SliderKeys(this);
    // Captured whole: clang before 16 cannot capture structured bindings in a lambda.
    for (const SliderDesign &design : sliders) {
        keys->watch(design.slider);
        // design is copied into the lambda because sliders is a local array, gone once wireSliders
        // returns; capturing it by reference would dangle.
        connect(design.slider, &QScrollBar::valueChanged, this,
                runtime::handler([this, design] { (this->*design.handler)(design.slider); }));
    }

    const HotKeyDesign hotKeys[] = {
        {16454, &TForm1::LMDGlobalHotKey1KeyDown}, // Ctrl+F
        {16471, &TForm1::LMDGlobalHotKey2KeyDown}, // Ctrl+W
        {16456, &TForm1::LMDGlobalHotKey3KeyDown}, // Ctrl+H
        {16468, &TForm1::LMDGlobalHotKey4KeyDown}, // Ctrl+T
        {16464, &TForm1::LMDGlobalHotKey5KeyDown}, // Ctrl+P
        {16459, &TForm1::LMDGlobalHotKey6KeyDown}, // Ctrl+K
        {16451, &TForm1::LMDGlobalHotKey7KeyDown}, // Ctrl+C
    };
    // Pointers to the header's fields, in the same order as hotKeys, so each hot key made below is
    // stored in its own field.
    TLMDGlobalHotKey **components[] = {&LMDGlobalHotKey1, &LMDGlobalHotKey2, &LMDGlobalHotKey3,
                                       &LMDGlobalHotKey4, &LMDGlobalHotKey5, &LMDGlobalHotKey6,
                                       &LMDGlobalHotKey7};
    for (int i = 0; i < 7; ++i) {
        auto *hotKey = new TLMDGlobalHotKey(this);
        hotKey->setObjectName(QStringLiteral("LMDGlobalHotKey%1").arg(i + 1));
        hotKey->setHotKey(hotKeys[i].value);
        const auto handler = hotKeys[i].handler;
        connect(hotKey, &TLMDGlobalHotKey::keyDown, this,
                runtime::handler([this, hotKey, handler] { (this->*handler)(hotKey); }));
        *components[i] = hotKey;
    }
}

void TForm1::ScrollBar1Change(QObject *) {
    Ui::TForm1 &ui = *m_ui;
    const int position = ui.ScrollBar1->value();
    // The slider value is the size itself; repaint draws at once rather than waiting for a later
    // paint event.
    ui.LMDShapeControl1->Caption().Font().setSize(position);
    ui.LMDShapeControl1->repaint();
    showStatus(ui.Label13, QStringLiteral("Font Size: ") + QString::number(position));
}

void TForm1::ScrollBar2Change(QObject *) {
    Ui::TForm1 &ui = *m_ui;
    TLMDShapeControl &display = *ui.LMDShapeControl1;
    display.setWidth(ui.ScrollBar2->value());
    // inchText turns the pixel size into the label's text. The preview is moved even while hidden,
    // so it is already in place when CheckBox3 shows it.
    showStatus(ui.Label7, inchText(display.width()));
    placeBaseStripPreview();
}

void TForm1::ScrollBar3Change(QObject *) {
    Ui::TForm1 &ui = *m_ui;
    TLMDShapeControl &display = *ui.LMDShapeControl1;
    display.setHeight(ui.ScrollBar3->value());
    showStatus(ui.Label9, inchText(display.height()));
    placeBaseStripPreview();
}

void TForm1::placeBaseStripPreview() {
    Ui::TForm1 &ui = *m_ui;
    const TLMDShapeControl &display = *ui.LMDShapeControl1;
    // Ten pixels below the display and 30 narrower than it: a 960 by 144 display puts it at y 154,
    // 930 wide. Its x and its height are kept.
    ui.Shape2->move(ui.Shape2->x(), display.height() + 10);
    ui.Shape2->resize(display.width() - 30, ui.Shape2->height());
}

void TForm1::ScrollBar4Change(QObject *) {
    Ui::TForm1 &ui = *m_ui;
    const int position = ui.ScrollBar4->value();
    ui.LMDShapeControl1->Caption().FontFX().setPosY(quint16(position));
    showStatus(ui.Label14, QStringLiteral("VPos: ") + QString::number(position));
}

void TForm1::ScrollBar6Change(QObject *) {
    Ui::TForm1 &ui = *m_ui;
    const int position = ui.ScrollBar6->value();
    ui.LMDShapeControl1->Caption().FontFX().setPosX(quint16(position));
    showStatus(ui.Label15, QStringLiteral("HPos: ") + QString::number(position));
}

void TForm1::ScrollBar7Change(QObject *) {
    Ui::TForm1 &ui = *m_ui;
    const int position = ui.ScrollBar7->value();
    ui.LMDShapeControl1->Caption().FontFX().setTracing(position);
    showStatus(ui.Label12, QStringLiteral("Kern: ") + QString::number(position));
}

void TForm1::ScrollBar5Change(QObject *) {
    Ui::TForm1 &ui = *m_ui;
    const int position = ui.ScrollBar5->value();
    ui.LMDShapeControl1->setRoundPercent(quint8(position));
    showStatus(ui.Label16, QStringLiteral("Corners: ") + QString::number(position));
}

void TForm1::focusControl(QWidget *control) {
    // Read before any focus change, so the second setFocus below is made only when the window was
    // inactive as the key came.
    const bool windowWasActive = isActiveWindow();
    if (focusWidget() != control) {
        // A control that already has the focus passes without these checks. Otherwise a hidden or
        // disabled slider or Panel2 throws, as hot keys 4 and 5 do while CheckBox1 hides
        // ScrollBar4 and ScrollBar6.
        if (!control->isVisibleTo(this) || !control->isEnabled() || !m_ui->Panel2->isVisibleTo(this) ||
            !m_ui->Panel2->isEnabled())
            throw runtime::EInvalidOperation(QStringLiteral("Cannot focus a disabled or invisible window"));
        // In an inactive window this makes it the control that gets the focus on activation.
        control->setFocus(Qt::OtherFocusReason);
    }
    // In an inactive window the slider takes the keyboard focus when the window is next activated;
    // whether it comes to the front is left to the window manager: the program asks for nothing.
    if (!windowWasActive)
        control->setFocus(Qt::OtherFocusReason);
}

void TForm1::LMDGlobalHotKey1KeyDown(QObject *) {
    focusControl(m_ui->ScrollBar1);
}
void TForm1::LMDGlobalHotKey2KeyDown(QObject *) {
    focusControl(m_ui->ScrollBar2);
}
void TForm1::LMDGlobalHotKey3KeyDown(QObject *) {
    focusControl(m_ui->ScrollBar3);
}
void TForm1::LMDGlobalHotKey4KeyDown(QObject *) {
    focusControl(m_ui->ScrollBar4);
}
// Hot keys 5 to 7 do not follow the slider numbers: 5 focuses ScrollBar6, 6 focuses ScrollBar7 and
// 7 focuses ScrollBar5.
void TForm1::LMDGlobalHotKey5KeyDown(QObject *) {
    focusControl(m_ui->ScrollBar6);
}
void TForm1::LMDGlobalHotKey6KeyDown(QObject *) {
    focusControl(m_ui->ScrollBar7);
}
void TForm1::LMDGlobalHotKey7KeyDown(QObject *) {
    focusControl(m_ui->ScrollBar5);
}
