#include "TLMDAboutDlg.h"

#include "aboutlabels.h"
#include "iconplate.h"
#include "placement.h"
#include "systeminfo.h"

#include "runtime/tfont.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The label is parented to the box, so the box deletes it.
QLabel *addLabel(QLayout *layout, const QString &name, const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    layout->addWidget(label);
    return label;
}

// Frame thickness on each side is the gap between the frame rectangle and the client rectangle.
// For example, a client left edge at 108 inside a frame left edge at 100 gives a left margin of 8.
QMargins frameMargins(const QWidget &window) {
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The font is taken by value, so the caller's font stays unchanged.
QFont boldened(QFont font) {
    font.setBold(true);
    return font;
}

} // namespace

TLMDAboutDlg::TLMDAboutDlg(QObject *parent)
    : QObject(parent), m_openUrl([](const QUrl &url) { QDesktopServices::openUrl(url); }) {}

TLMDAboutDlg::~TLMDAboutDlg() = default;

// The parent's top-level window, or null when there is no parent or the parent is not a widget.
QWidget *TLMDAboutDlg::mainForm() const {
    auto *widget = qobject_cast<QWidget *>(parent());
    return widget ? widget->window() : nullptr;
}

// Returns true only when OK accepted the box; Esc or the close box gives false.
bool TLMDAboutDlg::Execute() {
    std::unique_ptr<QDialog> box = build(mainForm());
    // Should the main form go while the box is up, it takes the box with it.
    const QPointer<QDialog> alive = box.get();
    const bool accepted = box->exec() == QDialog::Accepted;
    // When the owner took the dialog down during exec, the unique_ptr must let go of it without
    // deleting it a second time.
    if (!alive)
        (void)box.release();
    return accepted;
}

std::unique_ptr<QDialog> TLMDAboutDlg::build(QWidget *owner) const {
    // A dialog border: a title with a close box, no minimise or maximise.
    auto box =
        std::make_unique<QDialog>(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                             Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    box->setObjectName(QStringLiteral("aboutBox"));
    box->setWindowTitle(m_captionTitle);
    QFont boxFont(QStringLiteral("MS Sans Serif"));
    runtime::setSizeInPoints(boxFont, 8);
    box->setFont(boxFont);
    box->setModal(true);

    auto *outer = new QVBoxLayout(box.get());
    auto *top = new QHBoxLayout;
    outer->addLayout(top);
    // The owner window's icon is used, or the application's icon when there is no owner.
    auto *plate = new about::IconPlate(owner ? owner->windowIcon() : QApplication::windowIcon(), box.get());
    plate->setObjectName(QStringLiteral("icon"));
    top->addWidget(plate, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    top->addLayout(column, 1);
    auto *name = new about::SunkenLabel(m_appname, box.get());
    name->setObjectName(QStringLiteral("appName"));
    QFont nameFont(QStringLiteral("Arial"));
    runtime::setSizeInPoints(nameFont, m_appNameSize);
    nameFont.setBold(true);
    name->setFont(nameFont);
    column->addWidget(name);
    // The version uses the box's 8 pt font, in bold.
    addLabel(column, QStringLiteral("version"), m_version, box.get())->setFont(boldened(box->font()));
    addLabel(column, QStringLiteral("description"), m_description, box.get())->setWordWrap(true);
    addLabel(column, QStringLiteral("copyright"), m_copyright, box.get());
    auto *mail = new about::MailLink(m_email, box.get());
    mail->setObjectName(QStringLiteral("email"));
    column->addWidget(mail, 0, Qt::AlignLeft);
    // The lambda copies the opener and the address when the box is built. An empty address makes a
    // click do nothing.
    connect(mail, &about::MailLink::clicked, box.get(), [open = m_openUrl, address = m_email] {
        if (!address.isEmpty())
            open(QUrl(QStringLiteral("mailto:") + address));
    });

    auto *separator = new QFrame(box.get());
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    outer->addWidget(separator);

    // A two-row grid with captions in column 0 and values in column 1; the stretch on column 1
    // gives it the spare width.
    auto *info = new QGridLayout;
    outer->addLayout(info);
    info->addWidget(new QLabel(QStringLiteral("Available Memory:"), box.get()), 0, 0);
    info->addWidget(new QLabel(QStringLiteral("Platform, CPU:"), box.get()), 1, 0);
    auto *memory = new QLabel(about::memoryText(), box.get());
    memory->setObjectName(QStringLiteral("memory"));
    info->addWidget(memory, 0, 1);
    auto *cpu = new QLabel(about::cpuText(), box.get());
    cpu->setObjectName(QStringLiteral("cpu"));
    info->addWidget(cpu, 1, 1);
    info->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    outer->addLayout(buttons);
    buttons->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("OK"), box.get());
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    buttons->addWidget(ok);
    // Enter presses OK; Esc and the close box reject, which closes the box all the same.
    connect(ok, &QPushButton::clicked, box.get(), &QDialog::accept);

    box->setFixedWidth(boxWidth);
    // The word-wrapped description can make the height depend on the width. So the height is
    // computed for boxWidth when the layout supports that, and otherwise taken from the size hint.
    box->setFixedHeight(outer->hasHeightForWidth() ? outer->totalHeightForWidth(boxWidth)
                                                   : outer->totalSizeHint().height());

    // Placed by its outer frame, taken to be like the owner's until the box has its own.
    const QMargins frame = owner && owner->isWindow() ? frameMargins(*owner) : QMargins();
    // Without an owner the primary screen is used; with no screen at all the desktop rectangle is
    // empty.
    QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect();
    // The box is placed over the owner's frame only when m_relatePos is brMainForm and an owner
    // exists; otherwise it is placed over the whole virtual desktop.
    const QRect over = m_relatePos == brMainForm && owner ? owner->frameGeometry() : desktop;
    // The placer is parented to the box, so the box owns it.
    new about::BoxPlacer(box.get(), over, frame, desktop);
    return box;
}
