// The floor of the designer's start-up: its main window built from the designer's own layout file,
// with bare Qt widgets of the same kinds in place of the program's controls (bare_widgets/), the same
// pictures, fonts, icon and frame, centred, and none of the program's wiring or components. Asked
// as the designer is (KERFLINE_QUIT_WHEN_SHOWN), it ends once it has been painted.
#include "quitwhenshown.h"
#include "ui_stencil1.h"

#include <QApplication>
#include <QIcon>
#include <QLayout>
#include <QScreen>

namespace {

// The layout's typefaces as the designer maps them to installed faces.
void substituteTypefaces() {
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
}

QIcon programIcon() {
    QIcon icon;
    for (int size : {128, 64, 48, 32, 16})
        icon.addFile(QStringLiteral(":/pictures/icon_%1.png").arg(size), QSize(size, size));
    return icon;
}

// 8 points in whole pixels at 96 dpi.
void setEightPoints(QWidget &widget) {
    QFont font = widget.font();
    font.setPixelSize(11);
    widget.setFont(font);
}

void designLink(QLabel &link) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    link.setFont(font);
    QPalette colours = link.palette();
    colours.setColor(QPalette::WindowText, QColor(0, 0, 128));
    link.setPalette(colours);
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    substituteTypefaces();
    app.setWindowIcon(programIcon());

    QMainWindow window;
    Ui::TForm1 ui;
    ui.setupUi(&window);
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    setEightPoints(window);
    setEightPoints(*ui.LMDLabel1);

    QFont stencil(QStringLiteral("Allerta"));
    stencil.setStyleName(QStringLiteral("Stencil"));
    stencil.setPixelSize(107);
    stencil.setBold(true);
    ui.LMDShapeControl1->setPattern(stencil, QStringLiteral("Tamberlyn"));
    designLink(*ui.JDUrlLabel1);
    designLink(*ui.JDUrlLabel2);
    // The text box shows its text selected, as the designer's does at its first paint.
    ui.LMDEdit1->setFocus();
    ui.LMDEdit1->selectAll();
    // Captions size their labels, as the designer's do; pictures keep the layout's sizes.
    for (QLabel *label : window.findChildren<QLabel *>())
        if (!label->text().isEmpty())
            label->adjustSize();

    QRect framed(QPoint(0, 0), window.sizeHint());
    framed.moveCenter(window.screen()->availableGeometry().center());
    window.move(framed.topLeft());

    // Without the start-up measurement's request it stays, to be looked at.
    QuitWhenShown quitWhenShown;
    if (qEnvironmentVariableIsSet("KERFLINE_QUIT_WHEN_SHOWN"))
        window.installEventFilter(&quitWhenShown);
    window.show();
    return app.exec();
}
