// The slider marks its thumb while it has the keyboard focus, and only then.
#include "runtime/tscrollbar.h"
#include "waitbudget.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// How many pixels of the focus mark's colour the slider shows inside its thumb.
int markPixels(TScrollBar &slider, const QRect &thumb) {
    const QImage picture = slider.grab().toImage();
    const QRgb mark = slider.palette().color(QPalette::Highlight).darker(125).rgb();
    int count = 0;
    for (int y = thumb.top(); y <= thumb.bottom(); ++y)
        for (int x = thumb.left(); x <= thumb.right(); ++x)
            count += picture.pixel(x, y) == mark;
    return count;
}

} // namespace

class TestScrollBar : public QObject {
    Q_OBJECT
private slots:
    void focusShowsOnTheThumb_data() {
        QTest::addColumn<int>("position");
        QTest::newRow("at the left end") << 10;
        QTest::newRow("in the middle") << 80;
        QTest::newRow("at the right end") << 200;
    }
    void focusShowsOnTheThumb() {
        QFETCH(int, position);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *edit = new QLineEdit(&window);
        auto *slider = new TScrollBar(&window);
        slider->setOrientation(Qt::Horizontal);
        slider->setRange(10, 200);
        slider->setPageStep(1);
        slider->setValue(position);
        slider->setFocusPolicy(Qt::StrongFocus);
        slider->setFixedSize(329, 17);
        layout->addWidget(edit);
        layout->addWidget(slider);
        window.show();
        QVERIFY(waitbudget::windowActive(&window));
        edit->setFocus();
        TRY_VERIFY(edit->hasFocus());
        QVERIFY(slider->focusMark().isEmpty());

        // Tab to the slider: its thumb is outlined.
        QTest::keyClick(edit, Qt::Key_Tab);
        TRY_VERIFY(slider->hasFocus());
        const QRect thumb = slider->focusMark();
        QVERIFY(!thumb.isEmpty());
        QVERIFY(slider->rect().contains(thumb));
        QVERIFY(markPixels(*slider, thumb) >= 2 * (thumb.width() + thumb.height()));

        // A key moves the thumb, and the mark goes with it.
        QTest::keyClick(slider, position == slider->minimum() ? Qt::Key_End : Qt::Key_Home);
        QVERIFY(slider->value() != position);
        const QRect moved = slider->focusMark();
        QVERIFY(markPixels(*slider, moved) >= 2 * (moved.width() + moved.height()));

        // Without the focus, no mark.
        edit->setFocus();
        TRY_VERIFY(!slider->hasFocus());
        QVERIFY(slider->focusMark().isEmpty());
        QCOMPARE(markPixels(*slider, thumb), 0);
    }
};

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    TestScrollBar test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scrollbar.moc"
