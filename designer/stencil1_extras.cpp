/*
 * Builds three helpers, each owned by the window: the about box, the stored sound and a starter
 * for an outside command. It then wires the About entry, the image and Button7 to them. Each
 * handler dereferences a member that stays null until wireExtras has run, so these connections
 * must not be made before it. The constructor calls it last of its wiring steps.
 */
#include "stencil1.h"

#include "TLMDAboutDlg.h"
#include "TLMDStarter.h"
#include "TLMDWaveComp.h"
#include "stencil1_ui.h"

#include "runtime/application.h"
#include "runtime/handler.h"

void TForm1::wireExtras() {
    Ui::TForm1 &ui = *m_ui;

    // The about box gets all its texts here; About2Click only shows it.
    LMDAboutDlg1 = new TLMDAboutDlg(this);
    LMDAboutDlg1->setObjectName(QStringLiteral("LMDAboutDlg1"));
    LMDAboutDlg1->setAppname(QStringLiteral("Marlwick Kerfline 1.6"));
    LMDAboutDlg1->setCaptionTitle(QStringLiteral("Abiut Kerfline"));
    LMDAboutDlg1->setVersion(QStringLiteral("1.7"));
    LMDAboutDlg1->setDescription(
        QStringLiteral("Thank you for using the Marlwick Kerfline. If you find this program useful and would "
                       "like to contribute please consider a $5 donation."));
    LMDAboutDlg1->setCopyright(QStringLiteral("Copyright (C) 2026 Marlwick"));
    LMDAboutDlg1->setEMail(QStringLiteral("kerfline@example.org"));
    LMDAboutDlg1->setRelatePos(TLMDAboutDlg::brMainForm);

    // The stored sound is checked and held for the window's life.
    LMDWaveComp1 = new TLMDWaveComp(this);
    LMDWaveComp1->setObjectName(QStringLiteral("LMDWaveComp1"));

    LMDStarter1 = new TLMDStarter(this);
    LMDStarter1->setObjectName(QStringLiteral("LMDStarter1"));
    // Only the command is stored now; the folder is given at each start.
    LMDStarter1->setCommand(QStringLiteral("typeshow"));

    connect(ui.About2, &QAction::triggered, this, runtime::handler([this] { About2Click(m_ui->About2); }));
    connect(ui.LMDNImage2, &TLMDNImage::clicked, this,
            runtime::handler([this] { LMDNImage2Click(m_ui->LMDNImage2); }));
    connect(ui.Button7, &QPushButton::clicked, this,
            runtime::handler([this] { Button7Click(m_ui->Button7); }));
}

void TForm1::About2Click(QObject *) {
    LMDAboutDlg1->Execute();
}

void TForm1::LMDNImage2Click(QObject *) {
    LMDWaveComp1->Play();
}

void TForm1::Button7Click(QObject *) {
    // The default folder is set anew before every start, so the command runs from the program's
    // folder whatever was set before.
    LMDStarter1->setDefaultDir(runtime::programFolder());
    LMDStarter1->Start();
}
