/*
 * Tests the about box component: each test sets up a main form and a configured component, then
 * either calls build to get a box it owns and can inspect, or calls Execute, which shows the box
 * modally and returns only when it closes. Tests that use Execute queue a zero-delay timer first,
 * so their checks and clicks run inside the box's own event loop. The checks cover label texts and
 * fonts, machine lines compared with /proc, link opening through an injected opener, the icon
 * plate's pixels, the ways of closing, and placement arithmetic through about::boxPosition. main
 * sets up the runtime application and typeface substitutions before any test runs.
 */
#include "TLMDAboutDlg.h"
#include "iconplate.h"
#include "placement.h"

#include "runtime/application.h"
#include "waitbudget.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

// The about box as the main window sets it up.
struct AboutFixture {
    // Declared before component, so it is built first and is alive when the component takes it as
    // owner; members are destroyed in reverse order, so the component goes first.
    QWidget mainForm;
    TLMDAboutDlg component{&mainForm};
    // Every URL the component asks to open lands here, so a click on the contact line can be
    // checked without starting a mail program.
    QList<QUrl> opened;

    AboutFixture() {
        // The name carries "1.6" and the version "1.7"; because they differ, the name row and the
        // version row of texts can each pass only on their own property.
        component.setAppname(QStringLiteral("Marlwick Kerfline 1.6"));
        component.setCaptionTitle(QStringLiteral("Abiut Kerfline"));
        component.setVersion(QStringLiteral("1.7"));
        component.setDescription(QStringLiteral(
            "Thank you for using the Marlwick Kerfline. If you find this program useful and would like to "
            "contribute please consider a $5 donation."));
        component.setCopyright(QStringLiteral("Copyright (C) 2026 Marlwick"));
        component.setEMail(QStringLiteral("kerfline@example.org"));
        // builtBoxIsPlacedOverTheMainForm checks the position this asks for.
        component.setRelatePos(TLMDAboutDlg::brMainForm);
        component.setUrlOpener([this](const QUrl &url) { opened << url; });
        // The same rectangle as the "centred" placement row, which traces it to the point 224,270.
        mainForm.setGeometry(100, 100, 689, 640);
    }
};

// Looks a child up by object name; the result is null when no child has that name or the child is
// not a T.
template <typename T = QLabel> T *part(QDialog &box, const char *name) {
    return box.findChild<T *>(QString::fromLatin1(name));
}

// Returns the first line that starts with key, with runs of whitespace collapsed to one space, so
// that section 1 is the value; for example "MemTotal:    16318324 kB" becomes "MemTotal: 16318324
// kB". Returns an empty string when the file cannot be opened or no line matches.
QString procLine(const QString &file, const QString &key) {
    QFile proc(file);
    if (!proc.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    for (const QByteArray &line : proc.readAll().split('\n'))
        if (QString::fromLatin1(line).startsWith(key))
            return QString::fromLatin1(line).simplified();
    return {};
}

// Counts the lines that begin with "processor", one per logical CPU. The -1 for an unreadable file
// can never equal the \d+ count captured in cpuLineReadsTheMachine, so that test then fails.
int procProcessors() {
    QFile proc(QStringLiteral("/proc/cpuinfo"));
    if (!proc.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    int count = 0;
    for (const QByteArray &line : proc.readAll().split('\n'))
        if (line.startsWith("processor"))
            ++count;
    return count;
}

} // namespace

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void texts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("name line") << "appName"
                                   << "Marlwick Kerfline 1.6";
        QTest::newRow("version, with no word before it") << "version"
                                                         << "1.7";
        QTest::newRow("description")
            << "description"
            << "Thank you for using the Marlwick Kerfline. If you find this program useful and would like to "
               "contribute please consider a $5 donation.";
        QTest::newRow("copyright") << "copyright"
                                   << "Copyright (C) 2026 Marlwick";
        QTest::newRow("contact") << "email"
                                 << "kerfline@example.org";
    }
    // The text is compared before show, but the geometry only once the window is exposed, because
    // the layout places the labels only when the box is shown.
    void texts() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        AboutFixture f;
        const std::unique_ptr<QDialog> box = f.component.build(&f.mainForm);
        QLabel *label = part(*box, qPrintable(name));
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        box->show();
        QVERIFY(waitbudget::windowExposed(box.get()));
        QVERIFY(label->isVisible());
        // Every line fits the box.
        QVERIFY(box->rect().contains(label->geometry()));
    }

    void frameAndFonts() {
        AboutFixture f;
        const std::unique_ptr<QDialog> box = f.component.build(&f.mainForm);
        QCOMPARE(box->windowTitle(), QString("Abiut Kerfline"));
        // A fixed width together with equal minimum and maximum sizes means the box cannot be
        // resized.
        QCOMPARE(box->width(), 440);
        QCOMPARE(box->minimumSize(), box->maximumSize());
        QVERIFY(box->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(box->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(box->isModal());
        QCOMPARE(box->font().family(), QString("MS Sans Serif"));
        QCOMPARE(box->font().pixelSize(), 11); // 8 points, in whole pixels
        const QFont name = part(*box, "appName")->font();
        QCOMPARE(name.family(), QString("Arial"));
        QCOMPARE(name.pixelSize(), 29); // 22 points
        QVERIFY(name.bold());
        QVERIFY(part(*box, "version")->font().bold());
        QVERIFY(!part(*box, "description")->font().bold());
        QVERIFY(part(*box, "description")->wordWrap());
        const QLabel *mail = part(*box, "email");
        QVERIFY(mail->font().underline());
        QCOMPARE(mail->palette().color(QPalette::WindowText), QColor(Qt::blue));
    }

    // At this width the long description cannot fit on one line, so a height of two lines or more
    // shows that it wrapped rather than being cut off.
    void descriptionWrapsWithinTheColumn() {
        AboutFixture f;
        const std::unique_ptr<QDialog> box = f.component.build(&f.mainForm);
        box->show();
        QVERIFY(waitbudget::windowExposed(box.get()));
        QLabel *description = part(*box, "description");
        const int lineHeight = description->fontMetrics().height();
        QVERIFY(description->height() >= 2 * lineHeight);
        QVERIFY(description->geometry().left() > part<QWidget>(*box, "icon")->geometry().right());
        QVERIFY(description->geometry().right() < box->width());
    }

    void memoryLineReadsTheMachine() {
        AboutFixture f;
        const std::unique_ptr<QDialog> box = f.component.build(&f.mainForm);
        const QString memTotal = procLine(QStringLiteral("/proc/meminfo"), QStringLiteral("MemTotal:"));
        QVERIFY(!memTotal.isEmpty());
        // The label holds only the number from the MemTotal line, followed by " KB".
        QCOMPARE(part(*box, "memory")->text(), memTotal.section(u' ', 1, 1) + QStringLiteral(" KB"));
        // The caption labels are found by their texts, since no object names are checked for them.
        const QStringList captions = [&] {
            QStringList texts;
            for (const QLabel *label : box->findChildren<QLabel *>())
                texts << label->text();
            return texts;
        }();
        QVERIFY(captions.contains(QStringLiteral("Available Memory:")));
        QVERIFY(captions.contains(QStringLiteral("Platform, CPU:")));
    }

    void cpuLineReadsTheMachine() {
        AboutFixture f;
        const std::unique_ptr<QDialog> box = f.component.build(&f.mainForm);
        // A processor count, one word, then "or compatible"; the count must equal the number of
        // processor lines in /proc/cpuinfo.
        const QRegularExpression form(QStringLiteral("^(\\d+) x (\\S+) or compatible$"));
        const QRegularExpressionMatch match = form.match(part(*box, "cpu")->text());
        QVERIFY2(match.hasMatch(), qPrintable(part(*box, "cpu")->text()));
        QCOMPARE(match.captured(1).toInt(), procProcessors());
    }

    void contactOpensAMailMessage() {
        AboutFixture f;
        const std::unique_ptr<QDialog> box = f.component.build(&f.mainForm);
        box->show();
        QVERIFY(waitbudget::windowExposed(box.get()));
        QLabel *mail = part(*box, "email");
        QCOMPARE(mail->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(mail, Qt::LeftButton);
        QCOMPARE(f.opened, QList<QUrl>{QUrl(QStringLiteral("mailto:kerfline@example.org"))});
        // Only the address is the link.
        QTest::mouseClick(part(*box, "copyright"), Qt::LeftButton);
        QCOMPARE(f.opened.size(), 1);
        // Opening the link must leave the box up.
        QVERIFY(box->isVisible());
    }

    void iconAtDoubleSizeInAFrameWithShadow() {
        AboutFixture f;
        // A 32-pixel icon drawn at iconSize 64 shows that the plate scales it up to double size.
        QPixmap red(32, 32);
        red.fill(Qt::red);
        f.mainForm.setWindowIcon(QIcon(red));
        const std::unique_ptr<QDialog> box = f.component.build(&f.mainForm);
        QWidget *plate = part<QWidget>(*box, "icon");
        QVERIFY(plate);
        const QImage image = plate->grab().toImage();
        const int size = about::IconPlate::iconSize;
        QCOMPARE(size, 64);
        // Traced with size 64: the black frame occupies pixels 0 and 65, the red icon fills 1 to
        // 64, and the gray shadow falls at 67, two pixels beyond the frame.
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(image.pixelColor(size + 1, size + 1), QColor(Qt::black));
        QCOMPARE(image.pixelColor(1, 1), QColor(Qt::red));
        QCOMPARE(image.pixelColor(size, size), QColor(Qt::red));
        QCOMPARE(image.pixelColor(size + 3, size + 3), QColor(Qt::gray));
        // The shadow lies below and to the right only.
        QCOMPARE(image.pixelColor(size + 3, 1), box->palette().color(QPalette::Window));
    }

    void closing_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
        // A key of 0 selects a click on the OK button instead of a key press.
        QTest::newRow("click OK") << 0 << true;
    }
    void closing() {
        QFETCH(int, key);
        QFETCH(bool, accepted);
        AboutFixture f;
        auto *other = new QPushButton(QStringLiteral("Reset"), &f.mainForm);
        int otherClicks = 0;
        connect(other, &QPushButton::clicked, this, [&] { ++otherClicks; });
        f.mainForm.show();
        QVERIFY(waitbudget::windowExposed(&f.mainForm));
        // A guarded pointer becomes null once the box is deleted, which is checked after Execute
        // returns.
        QPointer<QWidget> shown;
        // Queued before Execute, so it runs inside the modal loop that Execute enters.
        QTimer::singleShot(0, this, [&] {
            TRY_VERIFY(QApplication::activeModalWidget());
            shown = QApplication::activeModalWidget();
            QVERIFY(waitbudget::windowExposed(shown));
            // The main window takes no input while the box is up (sent through the window
            // system, where modality is applied).
            QTest::mouseClick(f.mainForm.windowHandle(), Qt::LeftButton, {}, other->geometry().center());
            if (key)
                QTest::keyClick(shown->focusWidget() ? shown->focusWidget() : shown.data(), Qt::Key(key));
            else
                QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("ok")), Qt::LeftButton);
        });
        // Blocks until the timer's key press or click closes the box.
        const bool result = f.component.Execute();
        QCOMPARE(result, accepted);
        QCOMPARE(otherClicks, 0);
        // The same click reaches the main window once the box is gone.
        QTest::mouseClick(f.mainForm.windowHandle(), Qt::LeftButton, {}, other->geometry().center());
        QCOMPARE(otherClicks, 1);
        // Nothing of the box outlives Execute.
        QVERIFY(shown.isNull());
        QVERIFY(f.mainForm.findChildren<QDialog *>().isEmpty());
    }

    // Deleting the owner while the box is up must end Execute with false and leave no modal widget
    // behind.
    void mainFormGoingWhileTheBoxIsUp() {
        auto *form = new QWidget;
        auto *component = new TLMDAboutDlg(form);
        form->show();
        QTimer::singleShot(0, this, [&] {
            TRY_VERIFY(QApplication::activeModalWidget());
            delete form;
        });
        QCOMPARE(component->Execute(), false);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void okIsTheDefaultButton() {
        AboutFixture f;
        const std::unique_ptr<QDialog> box = f.component.build(&f.mainForm);
        auto *ok = part<QPushButton>(*box, "ok");
        QVERIFY(ok);
        QCOMPARE(ok->text(), QString("OK"));
        QVERIFY(ok->isDefault());
        box->show();
        QVERIFY(waitbudget::windowExposed(box.get()));
        // Bottom right.
        QVERIFY(ok->geometry().right() > box->width() * 3 / 4);
        QVERIFY(ok->geometry().bottom() > box->height() * 3 / 4);
    }

    void closeBoxCloses() {
        AboutFixture f;
        const std::unique_ptr<QDialog> box = f.component.build(&f.mainForm);
        box->show();
        QVERIFY(waitbudget::windowExposed(box.get()));
        QVERIFY(box->close());
        QVERIFY(!box->isVisible());
    }

    // Each pass records the box that Execute put up and closes it, which ends that Execute; two
    // entries, both null afterwards, show that each call built its own box and deleted it.
    void eachExecuteBuildsANewBox() {
        AboutFixture f;
        QList<QPointer<QWidget>> boxes;
        for (int i = 0; i < 2; ++i) {
            QTimer::singleShot(0, this, [&] {
                TRY_VERIFY(QApplication::activeModalWidget());
                boxes << QApplication::activeModalWidget();
                QApplication::activeModalWidget()->close();
            });
            f.component.Execute();
        }
        QCOMPARE(boxes.size(), 2);
        QVERIFY(boxes[0].isNull() && boxes[1].isNull());
        // A changed property shows at the next Execute.
        f.component.setVersion(QStringLiteral("1.8"));
        // The built box is a temporary, deleted at the end of this statement.
        QCOMPARE(part(*f.component.build(&f.mainForm), "version")->text(), QString("1.8"));
    }

    void placement_data() {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QRect>("desktop");
        QTest::addColumn<QPoint>("position");
        // Traced for "centred": x = 100 + (689 - 440) / 2 = 224 and y = 100 + (640 - 300) / 2 =
        // 270. Past the right edge, 700 + 124 = 824 is pulled back to 1024 - 440 = 584; past the
        // bottom, 770 is pulled back to 768 - 300 = 468. Negative results are raised to 0. When
        // the box is larger than the desktop, both limits are broken, and the left and top edges
        // win, giving 0,0.
        const QRect desktop(0, 0, 1024, 768);
        const QSize box(440, 300);
        QTest::newRow("centred") << QRect(100, 100, 689, 640) << box << desktop << QPoint(224, 270);
        QTest::newRow("odd difference rounds down")
            << QRect(0, 0, 441, 301) << box << desktop << QPoint(0, 0);
        QTest::newRow("off the right edge")
            << QRect(700, 100, 689, 640) << box << desktop << QPoint(584, 270);
        QTest::newRow("off the bottom edge")
            << QRect(100, 600, 689, 640) << box << desktop << QPoint(224, 468);
        QTest::newRow("off both") << QRect(900, 700, 689, 640) << box << desktop << QPoint(584, 468);
        QTest::newRow("owner partly off the left")
            << QRect(-600, 100, 689, 640) << box << desktop << QPoint(0, 270);
        QTest::newRow("owner partly above") << QRect(100, -500, 689, 640) << box << desktop << QPoint(224, 0);
        QTest::newRow("box larger than the desktop")
            << QRect(0, 0, 300, 200) << QSize(800, 700) << QRect(0, 0, 640, 480) << QPoint(0, 0);
        // On the wider desktop, 1500 + 124 = 1624 would end at 2064, so it is pulled back to 2048
        // - 440 = 1608.
        QTest::newRow("second screen to the right")
            << QRect(1500, 100, 689, 640) << box << QRect(0, 0, 2048, 768) << QPoint(1608, 270);
    }
    void placement() {
        QFETCH(QRect, owner);
        QFETCH(QSize, box);
        QFETCH(QRect, desktop);
        QFETCH(QPoint, position);
        QCOMPARE(about::boxPosition(owner, box, desktop), position);
    }

    void builtBoxIsPlacedOverTheMainForm() {
        AboutFixture f;
        // The form is narrower than the box but well inside the desktop, so nothing is clamped and
        // the box overhangs the form equally on both sides, which gives the same horizontal
        // centre.
        f.mainForm.setGeometry(50, 40, 400, 500);
        const std::unique_ptr<QDialog> box = f.component.build(&f.mainForm);
        const QRect desktop = f.mainForm.screen()->virtualGeometry();
        QCOMPARE(box->pos(),
                 about::boxPosition(f.mainForm.frameGeometry(), box->frameGeometry().size(), desktop));
        QCOMPARE(box->geometry().center().x(), f.mainForm.geometry().center().x());
    }
};

int main(int argc, char **argv) {
    // Set up before qExec, so every test builds its boxes with the substitutions already in place.
    runtime::Application app(argc, argv);
    runtime::installTypefaceSubstitutions();
    TestAbout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_about.moc"
