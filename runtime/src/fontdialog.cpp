#include "runtime/fontdialog.h"

#include "runtime/application.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace runtime {

namespace {

// The Windows character set that a writing system of Qt's font chooser stands for; "Any" and
// Latin are the Western script.
quint8 charsetOf(QFontDatabase::WritingSystem system) {
    switch (system) {
    case QFontDatabase::Greek:
        return 161;
    case QFontDatabase::Cyrillic:
        return 204;
    case QFontDatabase::Hebrew:
        return 177;
    case QFontDatabase::Arabic:
        return 178;
    case QFontDatabase::Vietnamese:
        return 163;
    case QFontDatabase::Thai:
        return 222;
    case QFontDatabase::SimplifiedChinese:
        return 134;
    case QFontDatabase::TraditionalChinese:
        return 136;
    case QFontDatabase::Japanese:
        return 128;
    case QFontDatabase::Korean:
        return 129;
    case QFontDatabase::Symbol:
        return 2;
    default:
        return ANSI_CHARSET;
    }
}

// The chooser's script list: the one combo box whose entries are writing-system names.
QComboBox *scriptList(QFontDialog &chooser) {
    const QString any = QFontDatabase::writingSystemName(QFontDatabase::Any);
    for (QComboBox *combo : chooser.findChildren<QComboBox *>())
        if (combo->findText(any) >= 0)
            return combo;
    return nullptr;
}

// Qt's font chooser is a dialog of its own: Esc, and Enter in its lists, would end the chooser
// alone and leave the rest of the window up. Embedded, it ends the whole dialog; Enter elsewhere
// in it, which it would swallow for want of a button of its own, is the whole dialog's OK.
class EmbeddedChooser : public QFontDialog {
public:
    explicit EmbeddedChooser(QDialog *outer) : QFontDialog(outer), m_outer(outer) {}
    void done(int result) override { m_outer->done(result); }

protected:
    void keyPressEvent(QKeyEvent *event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->ignore();
            return;
        }
        QFontDialog::keyPressEvent(event);
    }

private:
    QDialog *m_outer;
};

// The font the chooser starts from: the face the platform matches for the name, which is the face
// OK gives when the user picks no other.
QFont shownFace(const TFontDialog::Choice &choice) {
    QFont font = fontForTypeface(choice.family);
    font.setPointSize(qMax(1, choice.pointSize));
    font.setBold(choice.bold);
    font.setItalic(choice.italic);
    font.setUnderline(choice.underline);
    font.setStrikeOut(choice.strikeOut);
    // The chooser picks its style by name: a face without a style called "Normal" would
    // otherwise show another style than the one the font gives.
    const QFontInfo matched(font);
    font.setFamily(matched.family());
    font.setStyleName(matched.styleName());
    return font;
}

QFontDatabase::WritingSystem shownScript(const QComboBox *list) {
    if (!list)
        return QFontDatabase::Any;
    for (int ws = QFontDatabase::Any; ws < QFontDatabase::WritingSystemsCount; ++ws) {
        const auto system = QFontDatabase::WritingSystem(ws);
        if (QFontDatabase::writingSystemName(system) == list->currentText())
            return system;
    }
    return QFontDatabase::Any;
}

} // namespace

TFontDialog::TFontDialog() {
    m_font.setName(QStringLiteral("MS Sans Serif"));
    m_font.setHeight(-11);
    m_font.setStyle({});
    m_font.setCharset(DEFAULT_CHARSET);
    m_font.setColor(clWindowText);
}

bool TFontDialog::Execute(QWidget *owner) {
    Choice choice;
    choice.family = m_font.Name();
    choice.pointSize = m_font.Size();
    choice.bold = m_font.Style().testFlag(fsBold);
    choice.italic = m_font.Style().testFlag(fsItalic);
    choice.underline = m_font.Style().testFlag(fsUnderline);
    choice.strikeOut = m_font.Style().testFlag(fsStrikeOut);
    choice.colour = m_font.Color().resolve();
    const bool ok = m_hook ? m_hook(*this, choice) : showDialog(owner, choice);
    if (ok)
        accept(choice);
    return ok;
}

void TFontDialog::accept(const Choice &choice) {
    const bool typefaceChanged = choice.family.compare(m_font.Name(), Qt::CaseInsensitive) != 0;
    m_font.setName(choice.family);
    m_font.setSize(choice.pointSize);
    TFontStyles style;
    style.setFlag(fsBold, choice.bold);
    style.setFlag(fsItalic, choice.italic);
    style.setFlag(fsUnderline, choice.underline);
    style.setFlag(fsStrikeOut, choice.strikeOut);
    m_font.setStyle(style);
    if (typefaceChanged || choice.scriptPicked)
        m_font.setCharset(choice.charset);
    if (choice.colourPicked)
        m_font.setColor(TColor::fromQColor(choice.colour));
}

bool TFontDialog::showDialog(QWidget *owner, Choice &choice) {
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Font"));
    auto *layout = new QVBoxLayout(&dialog);

    // Qt's font chooser, embedded, supplies the face, style, size and effects.
    auto *chooser = new EmbeddedChooser(&dialog);
    chooser->setWindowFlags(Qt::Widget);
    chooser->setOptions(QFontDialog::NoButtons | QFontDialog::ScalableFonts |
                        QFontDialog::DontUseNativeDialog);
    chooser->setCurrentFont(shownFace(choice));
    // A name the platform maps to another face ("MS Sans Serif") shows as that face; unless the
    // user picks another typeface, the name stays the one the dialog opened with.
    const QString shownFamily = chooser->currentFont().family();
    layout->addWidget(chooser);
    QComboBox *scripts = scriptList(*chooser);
    bool scriptPicked = false;
    if (scripts)
        QObject::connect(scripts, &QComboBox::activated, &dialog, [&] { scriptPicked = true; });

    // The colour choice Qt's font chooser lacks.
    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(new QLabel(QStringLiteral("Color:"), &dialog));
    auto *colourButton = new QPushButton(&dialog);
    colourButton->setObjectName(QStringLiteral("colourButton"));
    QColor colour = choice.colour;
    bool colourPicked = false;
    const auto showColour = [&] {
        colourButton->setText(colour.name());
        colourButton->setStyleSheet(QStringLiteral("background-color: %1").arg(colour.name()));
    };
    showColour();
    QObject::connect(colourButton, &QPushButton::clicked, &dialog, [&] {
        const QColor picked = QColorDialog::getColor(colour, &dialog, QStringLiteral("Color"),
                                                     QColorDialog::DontUseNativeDialog);
        if (picked.isValid()) {
            colour = picked;
            colourPicked = true;
            showColour();
        }
    });
    colourRow->addWidget(colourButton);
    colourRow->addStretch();
    layout->addLayout(colourRow);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // The chooser's own hidden OK is a default button too: this one must answer Enter.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QFont chosen = chooser->currentFont();
    if (chosen.family() != shownFamily)
        choice.family = chosen.family();
    choice.pointSize = chosen.pointSize() > 0 ? chosen.pointSize() : qRound(chosen.pointSizeF());
    choice.bold = chosen.weight() > QFont::Normal;
    choice.italic = chosen.italic();
    choice.underline = chosen.underline();
    choice.strikeOut = chosen.strikeOut();
    choice.colourPicked = colourPicked;
    choice.colour = colour;
    choice.charset = charsetOf(shownScript(scripts));
    choice.scriptPicked = scriptPicked;
    return true;
}

} // namespace runtime
