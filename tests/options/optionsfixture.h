#pragma once

// The window with a spy on the controls whose changes run handlers, and a snapshot of everything
// the option handlers, Font and Reset may touch.

#include "windowfixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QStringList>

// Records each control's change after the window's own handler for it has run, so the order of
// the entries is the order in which the chains ran.
class HandlerSpy {
public:
    explicit HandlerSpy(Ui::TForm1 &ui) {
        const auto box = [this, &ui](QCheckBox *checkBox) {
            QObject::connect(checkBox, &QCheckBox::toggled, checkBox, [this, checkBox, &ui](bool on) {
                QString entry = checkBox->objectName() + (on ? " on" : " off");
                // Whether Multiline could be clicked when its handler ran.
                if (checkBox == ui.CheckBox1)
                    entry += ui.CheckBox1->isEnabled() ? " enabled" : " greyed";
                events << entry;
            });
        };
        for (QCheckBox *checkBox : {ui.CheckBox1, ui.CheckBox2, ui.CheckBox3, ui.CheckBox4})
            box(checkBox);
        for (QScrollBar *slider : {ui.ScrollBar1, ui.ScrollBar2, ui.ScrollBar3, ui.ScrollBar4, ui.ScrollBar5,
                                   ui.ScrollBar6, ui.ScrollBar7})
            QObject::connect(slider, &QScrollBar::valueChanged, slider, [this, slider](int value) {
                events << slider->objectName() + " " + QString::number(value);
            });
        QObject::connect(ui.LMDEdit1, &TLMDEdit::changed, ui.LMDEdit1,
                         [this, &ui] { events << "LMDEdit1 " + ui.LMDEdit1->Text(); });
    }
    QStringList events;
};

inline QString fontText(const runtime::TFont &font) {
    return QStringLiteral("%1 h%2 s%3 c%4 p%5 col%6")
        .arg(font.Name())
        .arg(font.Height())
        .arg(int(font.Style()))
        .arg(font.Charset())
        .arg(int(font.Pitch()))
        .arg(font.Color().value(), 8, 16, QLatin1Char('0'));
}

// Every setting of the pattern and every control the handlers write, one "name=value" each.
inline QStringList patternState(Ui::TForm1 &ui) {
    const TLMDShapeControl &d = *ui.LMDShapeControl1;
    const auto vis = [](const QWidget *w) { return w->isVisibleTo(w->window()) ? "shown" : "hidden"; };
    QStringList s;
    for (QScrollBar *slider : {ui.ScrollBar1, ui.ScrollBar2, ui.ScrollBar3, ui.ScrollBar4, ui.ScrollBar5,
                               ui.ScrollBar6, ui.ScrollBar7})
        s << slider->objectName() + "=" + QString::number(slider->value()) + " " + vis(slider);
    for (QCheckBox *box : {ui.CheckBox1, ui.CheckBox2, ui.CheckBox3, ui.CheckBox4})
        s << box->objectName() + "=" + (box->isChecked() ? "on" : "off") +
                 (box->isEnabled() ? "" : " greyed");
    s << QStringLiteral("size=%1x%2").arg(d.Width()).arg(d.Height())
      << QStringLiteral("round=%1").arg(d.RoundPercent()) << QStringLiteral("bevel=%1").arg(d.Bevel().Width())
      << QStringLiteral("multiline=%1").arg(d.Caption().MultiLine())
      << QStringLiteral("alignment=%1").arg(int(d.Caption().Alignment()))
      << QStringLiteral("fx=%1").arg(int(d.Caption().FontFX().Style()))
      << QStringLiteral("depths=%1,%2")
             .arg(d.Caption().FontFX().LightDepth())
             .arg(d.Caption().FontFX().ShadowDepth())
      << QStringLiteral("pos=%1,%2").arg(d.Caption().FontFX().PosX()).arg(d.Caption().FontFX().PosY())
      << QStringLiteral("tracing=%1").arg(d.Caption().FontFX().Tracing())
      << "caption=" + d.Caption().Caption() << "font=" + fontText(d.Caption().Font())
      << "text=" + ui.LMDEdit1->Text()
      // A hidden bar's place is not a setting: the size sliders keep it current anyway.
      << (ui.Shape2->isVisibleTo(ui.Shape2->window()) ? QStringLiteral("Shape2=%1,%2 %3x%4 shown")
                                                            .arg(ui.Shape2->x())
                                                            .arg(ui.Shape2->y())
                                                            .arg(ui.Shape2->width())
                                                            .arg(ui.Shape2->height())
                                                      : QStringLiteral("Shape2=hidden"))
      << QStringLiteral("Label8=") + vis(ui.Label8);
    // The status labels and every other label's text.
    for (QLabel *label : ui.Panel1->window()->findChildren<QLabel *>())
        if (!label->objectName().isEmpty())
            s << label->objectName() + "=" + label->text();
    return s;
}
