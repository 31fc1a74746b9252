// The area the program's own hints uncover is told apart from an area another window uncovered.
#include "display/HintTrail.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>

namespace {

// A window of the hint kind, as Qt's tool tips are, shown near the given place.
std::unique_ptr<QLabel> hintAt(const QRect &place) {
    auto hint = std::make_unique<QLabel>(QStringLiteral("Change font size"), nullptr, Qt::ToolTip);
    hint->setGeometry(place);
    hint->show();
    return hint;
}

// Where a hint stood when it closed.
QRect placeOfClosedHint(const QRect &place) {
    auto hint = hintAt(place);
    const QRect shown = hint->geometry();
    hint->hide();
    return shown;
}

} // namespace

class TestHintTrail : public QObject {
    Q_OBJECT
private slots:
    void nothingLeftAtFirst() {
        HintTrail trail(nullptr);
        const QRegion asked(100, 100, 50, 20);
        QCOMPARE(trail.notLeftByHints(asked), asked);
    }

    // What a closed hint uncovered is the hint's; the rest of the asked area is not.
    void closedHint() {
        HintTrail trail(nullptr);
        const QRect place = placeOfClosedHint(QRect(200, 300, 109, 20));
        const QRect wider = place.adjusted(-50, 0, 50, 0);
        QCOMPARE(trail.notLeftByHints(wider), QRegion(wider) - place);
    }

    // Each place is repainted once: a later request there is not the hint's.
    void repaintedOnce() {
        HintTrail trail(nullptr);
        const QRect place = placeOfClosedHint(QRect(200, 300, 109, 20));
        const QRect left(place.topLeft(), QSize(50, place.height()));
        QCOMPARE(trail.notLeftByHints(left), QRegion());
        QCOMPARE(trail.notLeftByHints(place), QRegion(left));
    }

    // A hint that moves while shown uncovers its old place.
    void movedHint() {
        HintTrail trail(nullptr);
        auto hint = hintAt(QRect(200, 300, 109, 20));
        const QRect first = hint->geometry();
        hint->move(first.topLeft() + QPoint(200, 0));
        QCOMPARE(trail.notLeftByHints(first), QRegion());
    }

    // Another window shown after the hint may cover the same place: its area is no longer the hint's.
    void otherWindowAfterTheHint() {
        HintTrail trail(nullptr);
        const QRect place = placeOfClosedHint(QRect(200, 300, 109, 20));
        QDialog dialog;
        dialog.setGeometry(150, 250, 300, 200);
        dialog.show();
        dialog.hide();
        QCOMPARE(trail.notLeftByHints(place), QRegion(place));
    }

    // Windows of other kinds leave no trail.
    void otherWindowsLeaveNone() {
        HintTrail trail(nullptr);
        const QRect place(200, 300, 109, 20);
        QWidget popup(nullptr, Qt::Popup);
        popup.setGeometry(place);
        popup.show();
        popup.hide();
        QCOMPARE(trail.notLeftByHints(place), QRegion(place));
    }
};

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    TestHintTrail test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hinttrail.moc"
