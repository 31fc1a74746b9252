#include "stencil1.h"

#include "display/HintTrail.h"
#include "stencil1_links.h"
#include "stencil1_ui.h"

#include "runtime/handler.h"

#include <QEvent>
#include <QPaintEvent>
#include <QWindow>

namespace {

using runtime::ANSI_CHARSET;
using runtime::DEFAULT_CHARSET;

void designStencilFont(runtime::TFont &font, runtime::TColor colour) {
    font.setName(QStringLiteral("Stencil Gothic"));
    font.setHeight(-107);
    font.setStyle(runtime::fsBold);
    font.setCharset(ANSI_CHARSET);
    font.setColor(colour);
}

void designWindowFont(runtime::TFont &font) {
    font.setName(QStringLiteral("MS Sans Serif"));
    font.setHeight(-11);
    font.setStyle({});
    font.setCharset(DEFAULT_CHARSET);
    font.setColor(runtime::clWindowText);
}

// The part of a region that lies on the surface itself, not on one of the panels it carries.
QRegion ownSurfacePart(const QWidget &surface, const QRegion &region) {
    QRegion own = region & surface.rect();
    for (const QObject *child : surface.children())
        if (const auto *panel = qobject_cast<const QWidget *>(child); panel && panel->isVisible())
            own -= panel->geometry();
    return own;
}

} // namespace

void TForm1::designDisplay() {
    Ui::TForm1 &ui = *m_ui;
    TLMDShapeControl &display = *ui.LMDShapeControl1;
    display.setShape(stRoundRect);
    display.setRoundPercent(0);
    display.Bevel().setWidth(1);
    display.Shadow().setStyle(hssNone);
    display.setColor(runtime::clMedGray);
    display.Caption().setCaption(QStringLiteral("Tamberlyn"));
    display.Caption().setAlignment(agTopLeft);
    display.Caption().setMultiLine(false);
    designStencilFont(display.Caption().Font(), runtime::clBlack);
    display.Caption().FontFX().setStyle(tdOutline);
    display.Caption().FontFX().setShadowDepth(0);
    display.Caption().FontFX().setLightDepth(0);

    // The templates that handlers copy from; never shown, never written.
    designStencilFont(ui.LMDShapeControl2->Caption().Font(), runtime::clWindowText);
    designStencilFont(ui.LMDShapeControl3->Caption().Font(), runtime::clWindowText);
    ui.LMDShapeControl3->Caption().FontFX().setStyle(tdOutline);
    designWindowFont(ui.LMDShapeControl4->Caption().Font());
    designWindowFont(ui.LMDShapeControl5->Caption().Font());
    ui.LMDShapeControl5->Caption().setAlignment(agTopLeft);

    applyLinkLabelDesign(*ui.JDUrlLabel1, *ui.JDUrlLabel2);
}

void TForm1::wireDisplay() {
    connect(m_ui->LMDEdit1, &TLMDEdit::changed, this,
            runtime::handler([this] { LMDEdit1Change(m_ui->LMDEdit1); }));
    // The window's own surface is the area between its panels.
    centralWidget()->installEventFilter(this);
    // The native window, made at the first show, hears of areas the platform wants repainted.
    installEventFilter(this);
    m_hintTrail = new HintTrail(this);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    // A minimised window shows nothing: some platforms paint it all the same.
    if (watched == centralWidget() && event->type() == QEvent::Paint && !isMinimized()) {
        runtime::runHandler([this] { FormPaint(this); });
    } else if (watched == this && event->type() == QEvent::Show) {
        // Installing again only moves the filter to the front.
        if (QWindow *native = windowHandle())
            native->installEventFilter(this);
    } else if (watched == windowHandle() && event->type() == QEvent::Paint && !isMinimized()) {
        // An uncovered area is put back from the backing store without painting any widget;
        // where it shows the window's own surface, that surface is painted anew, as the
        // platform asked. What one of the program's own hints uncovered was never hidden by
        // anything else: the surface is not shown anew there.
        const QPoint origin = windowHandle()->mapToGlobal(QPoint(0, 0));
        const QRegion uncovered =
            m_hintTrail->notLeftByHints(static_cast<QPaintEvent *>(event)->region().translated(origin));
        QWidget *surface = centralWidget();
        const QRegion asked = uncovered.translated(-origin - surface->pos());
        if (const QRegion own = ownSurfacePart(*surface, asked); !own.isEmpty())
            surface->update(own);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::LMDEdit1Change(QObject *) {
    m_ui->LMDShapeControl1->Caption().setCaption(m_ui->LMDEdit1->Text());
}

void TForm1::FormPaint(QObject *) {
    m_ui->LMDEdit1->SetFocus();
    m_ui->LMDEdit1->SelectAll();
}
