#include "patternfixture.h"

#include "runtime/application.h"
#include "waitbudget.h"

#include <QTest>
#include <QWidget>

namespace {

QString repeated(const QString &words, int length) {
    QString text;
    while (text.size() < length)
        text += words;
    text.truncate(length);
    return text;
}

struct Setting {
    const char *name;
    const char *face;
    int height; // the caption font's Height
    int tracing;
    bool multiLine;
    int style;    // tdOutline or tdNone
    int penWidth; // ShadowDepth
    int posX;
    int posY;
    QSize size;
    int bevel;
};

// The designer's own layouts first, then the corners of each setting: the tracing that piles
// the letters up or spreads them, the smallest and largest letters, offsets, a narrow blank.
const Setting settings[] = {
    {"designed, one line", "Stencil Gothic", -107, 0, false, tdOutline, 0, 0, 0, {960, 144}, 1},
    {"designed, Multiline", "Stencil Gothic", -107, 0, true, tdOutline, 0, 0, 0, {960, 144}, 1},
    {"80 pt, -5, one line", "DejaVu Sans", -107, -5, false, tdOutline, 0, 0, 0, {960, 289}, 1},
    {"80 pt, -5, Multiline", "DejaVu Sans", -107, -5, true, tdOutline, 0, 0, 0, {960, 289}, 1},
    {"10 pt, +7, Multiline", "DejaVu Sans", -13, 7, true, tdOutline, 0, 0, 0, {960, 289}, 1},
    {"200 pt, Multiline", "DejaVu Sans", -267, 0, true, tdOutline, 0, 0, 0, {960, 289}, 1},
    {"-100 piles up, one line", "DejaVu Sans", -107, -100, false, tdOutline, 0, 0, 0, {960, 144}, 1},
    {"-60 wanders, filled", "DejaVu Sans", -107, -60, false, tdNone, 0, 0, 0, {960, 144}, 1},
    {"-60 wanders, Multiline", "DejaVu Sans", -107, -60, true, tdOutline, 0, 0, 0, {960, 289}, 1},
    {"filled, offsets", "Liberation Sans", -60, 3, false, tdNone, 0, 500, 40, {960, 144}, 0},
    {"wide pen", "Nimbus Roman", -107, 2, false, tdOutline, 5, 30, 0, {960, 144}, 1},
    {"wide pen, Multiline", "Nimbus Roman", -80, 0, true, tdOutline, 5, 0, 0, {300, 200}, 1},
    {"narrow blank", "DejaVu Sans", -107, 0, false, tdOutline, 0, 0, 0, {96, 47}, 1},
    {"narrow blank, Multiline", "DejaVu Sans", -107, 0, true, tdNone, 0, 0, 0, {96, 47}, 0},
};

// Texts a user may type, paste or open; the long ones only with the settings that show their
// cost (the one-line and the Multiline 80 pt rows, the pile-up and the wandering ones).
struct Text {
    const char *name;
    QString text;
    bool onlyLongRows;
};

std::vector<Text> texts() {
    return {
        {"Tamberlyn", QStringLiteral("Tamberlyn"), false},
        {"empty", QString(), false},
        {"blanks only", QStringLiteral("    "), false},
        {"leading and trailing blanks", QStringLiteral("  Kerf Cut   "), false},
        {"ligature letters", QStringLiteral("office ffi fl"), false},
        {"tabs", QStringLiteral("Kerf\tCut\t\tX\tTamberlyn Kerf"), false},
        {"line breaks", QStringLiteral("Kerf\r\nCut\rTamberlyn\n\nX"), false},
        {"word wider than the blank", QStringLiteral("TamberlynTamberlynTamberlyn Kerf"), false},
        {"Latin-1, Greek, Cyrillic", QString::fromUtf8("Øre Æblegrød ß Ωμέγα Трафарет"), false},
        {"outside the first plane", QString::fromUtf8("Kerf \U0001D400\U0001D401 \U0001F600 Cut"), false},
        {"character the face lacks", QString::fromUtf8("Kerf \u4E2D\u6587 Cut"), false},
        {"combining mark", QString::fromUtf8("Cafe\u0301 Kerf"), false},
        {"right to left", QString::fromUtf8("Kerf \u05E9\u05DC\u05D5\u05DD Cut"), false},
        {"soft hyphen and controls", QString::fromUtf8("Kerf\u00ADline \u0001\u200B Cut"), false},
        {"200 characters", repeated(QStringLiteral("Tamberlyn Kerf Cut "), 200), false},
        {"2,000 characters", repeated(QStringLiteral("Tamberlyn Kerf Cut "), 2000), true},
        {"2,000 characters, tabs", repeated(QStringLiteral("Kerf\tCut \t"), 2000), true},
        // With the letters pulled together, the tab stops hold them on a few spots.
        {"2,000 characters, letters held at tab stops", repeated(QStringLiteral("a\tb "), 2000), true},
        {"20,000 characters", repeated(QStringLiteral("Tamberlyn Kerf Cut "), 20000), true},
        {"20,000 characters in one word", repeated(QStringLiteral("Tamberlyn"), 20000), true},
        // Laid out whole by Qt: shaped, or with characters of another face; only what shows is outlined.
        {"marks piled on a letter",
         QStringLiteral("Kerf a") + QString(60, QChar(0x0301)) + QStringLiteral(" Cut"), false},
        {"2,000 characters, right to left",
         repeated(QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD Kerf "), 2000), true},
        {"2,000 characters, joined letters",
         repeated(QString::fromUtf8("\u0645\u0631\u062D\u0628\u0627 "), 2000), true},
        {"2,000 characters, marks", repeated(QString::fromUtf8("Cafe\u0301 Kerf\u0323 "), 2000), true},
        {"2,000 characters, another face", repeated(QString::fromUtf8("Kerf \u4E2D\u6587 Cut "), 2000), true},
        {"2,000 characters, script every letter", repeated(QString::fromUtf8("a\u05D0"), 2000), true},
        {"2,000 characters, marks piled high",
         repeated(QStringLiteral("Kerf a") + QString(40, QChar(0x0301)) + QStringLiteral(" "), 2000), true},
    };
}

bool isLongRow(const Setting &s) {
    return s.tracing == -5 || s.tracing <= -60;
}

void design(TLMDShapeControl &display, const Setting &s, const QString &text) {
    designPattern(display, text);
    display.setWidth(s.size.width());
    display.setHeight(s.size.height());
    display.setRoundPercent(30);
    display.Bevel().setWidth(s.bevel);
    display.Caption().setMultiLine(s.multiLine);
    display.Caption().setAlignment(s.multiLine ? agCenter : agTopLeft);
    display.Caption().Font().setName(QString::fromLatin1(s.face));
    display.Caption().Font().setHeight(s.height);
    display.Caption().FontFX().setTracing(s.tracing);
    display.Caption().FontFX().setStyle(TLMDThreeDStyle(s.style));
    display.Caption().FontFX().setShadowDepth(s.penWidth);
    display.Caption().FontFX().setPosX(quint16(s.posX));
    display.Caption().FontFX().setPosY(quint16(s.posY));
}

// The display as the screen shows it: painted by its paint event inside a parent.
QImage screenOf(QWidget &panel, const TLMDShapeControl &display) {
    return panel.grab().toImage().copy(display.geometry()).convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The caption is laid out and outlined only as far as it can show; the pictures are those of
// laying out every character, pixel for pixel, on the screen and in the bitmap.
class TestCaptionCoverage : public QObject {
    Q_OBJECT
private slots:
    void sameAsEveryCharacter_data() {
        QTest::addColumn<int>("setting");
        QTest::addColumn<QString>("text");
        const auto all = texts();
        for (int s = 0; s < int(std::size(settings)); ++s) {
            for (const Text &text : all) {
                if (text.onlyLongRows && !isLongRow(settings[s]))
                    continue;
                QTest::addRow("%s / %s", settings[s].name, text.name) << s << text.text;
            }
        }
    }
    void sameAsEveryCharacter() {
        QFETCH(int, setting);
        QFETCH(QString, text);
        const Setting &s = settings[setting];
        QWidget panel;
        panel.resize(s.size + QSize(40, 40));
        auto *display = new TLMDShapeControl(&panel);
        display->move(20, 20);
        design(*display, s, text);
        panel.show();
        QVERIFY(waitbudget::windowExposed(&panel));

        const QImage bitmap = display->RenderBitmap();
        const QImage screen = screenOf(panel, *display);
        display->setLayOutEveryCharacter(true);
        // The offsets a centred drawing took back stay taken back for the reference too.
        const QImage everyBitmap = display->RenderBitmap();
        const QImage everyScreen = screenOf(panel, *display);
        QCOMPARE(bitmap, everyBitmap);
        QCOMPARE(screen, everyScreen);
    }
};

int main(int argc, char **argv) {
    runtime::Application app(argc, argv);
    runtime::installTypefaceSubstitutions();
    TestCaptionCoverage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_captioncoverage.moc"
