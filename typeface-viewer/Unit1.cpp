#include "Unit1.h"

#include "ScreenFonts.h"
#include "TLMDInstanceMutex.h"
#include "TLMDOneInstance.h"
#include "ui_Unit1.h"

#include "typeshow.xpm"

#include "runtime/exceptions.h"
#include "runtime/handler.h"
#include "runtime/tfont.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSignalBlocker>

TForm1 *Form1 = nullptr;

namespace {

constexpr int itemHeight = 13;

// The class library's default face, which the list's entry "Default" stands for.
QString typefaceFor(const QString &entry) {
    if (entry == QLatin1String("Default"))
        return QStringLiteral("MS Sans Serif");
    return entry;
}

} // namespace

TForm1::TForm1(const TLMDInstanceMutex *mutex, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TForm1>()) {
    m_ui->setupUi(this);
    // The window's font of 8 points, in whole pixels as the class library sets it.
    QFont windowFont = font();
    runtime::setSizeInPoints(windowFont, 8);
    setFont(windowFont);
    // A dialog frame: fixed size, a close button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(857, 283);
    move(518, 392);
    // The program icon, 32 x 32 in 16 colours, for the taskbar entry.
    setWindowIcon(QIcon(QPixmap(typeshow_xpm)));

    LMDOneInstance1 = new TLMDOneInstance(this);
    LMDOneInstance1->setEnabled(true);
    LMDOneInstance1->setMode(TLMDOneInstance::oiActivateOnly);
    if (mutex)
        LMDOneInstance1->loaded(*mutex);

    FormCreate();

    connect(m_ui->ListBox1, &QListWidget::itemSelectionChanged, this,
            runtime::handler([this] { ListBox1Click(); }));
    connect(m_ui->Edit2, &QLineEdit::textChanged, this, runtime::handler([this] { Edit2Change(); }));
    connect(m_ui->ScrollBar1, &QScrollBar::valueChanged, this,
            runtime::handler([this] { ScrollBar1Change(); }));
    connect(qApp, &QApplication::focusChanged, this,
            runtime::handler([this](QWidget *, QWidget *now) { followFocus(now); }));
}

TForm1::~TForm1() {
    // The controls' focus moves while they are destroyed; this window no longer follows it.
    disconnect(qApp, nullptr, this, nullptr);
    if (Form1 == this)
        Form1 = nullptr;
}

bool TForm1::event(QEvent *event) {
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        runtime::runHandler([this] { FormActivate(); });
    }
    return QWidget::event(event);
}

void TForm1::FormCreate() {
    const QSignalBlocker blocker(m_ui->ListBox1);
    m_ui->ListBox1->clear();
    const QStringList fonts = screenFonts();
    for (const QString &name : fonts) {
        auto *item = new QListWidgetItem(name, m_ui->ListBox1);
        item->setSizeHint(QSize(0, itemHeight));
    }
}

void TForm1::FormActivate() {
    // The list's focus-entry handler follows this handler, as it does when the focus moves in.
    m_activating = true;
    m_ui->ListBox1->setFocus();
    m_ui->ListBox1->setItemIndex(0);
    m_activating = false;
    if (m_enterPending) {
        m_enterPending = false;
        ListBox1Enter();
    }
}

void TForm1::ListBox1Click() {
    applySelectedEntry();
}

void TForm1::ListBox1Enter() {
    applySelectedEntry();
}

void TForm1::Edit2Change() {
    m_ui->Edit1->setText(m_ui->Edit2->text());
}

void TForm1::ScrollBar1Change() {
    QFont font = m_ui->Edit1->font();
    font.setPointSize(m_ui->ScrollBar1->value());
    m_ui->Edit1->setFont(font);
}

void TForm1::applySelectedEntry() {
    TListBox *list = m_ui->ListBox1;
    const int index = list->itemIndex();
    if (index < 0 || index >= list->count())
        throw runtime::EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    m_ui->Edit1->setText(list->item(index)->text());
    QFont font = m_ui->Edit1->font();
    font.setFamily(typefaceFor(m_ui->Edit1->text()));
    m_ui->Edit1->setFont(font);
    m_ui->Edit1->setText(m_ui->Edit2->text());
}

void TForm1::followFocus(QWidget *now) {
    // Focus leaving for another window, or coming back from one, moves no control's focus here.
    if (!now || now->window() != this || now == m_activeControl)
        return;
    m_activeControl = now;
    if (now != m_ui->ListBox1)
        return;
    if (m_activating)
        m_enterPending = true;
    else
        ListBox1Enter();
}
