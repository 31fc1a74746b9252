// The pattern text against its length: opening a stencil file whose text is 2 MB, against
// QLineEdit::setText of the same text alone; typing at the end of a long text, against a short one.
#include "StencilFile.h"
#include "stencil1.h"
#include "stencil1_ui.h"

#include "designerprocess.h"
#include "median.h"
#include "painted.h"
#include "ratio_reporter.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

QTemporaryDir *workDir = nullptr;

constexpr int longLength = 2 * 1024 * 1024;

QString textOfLength(int length, QChar last) {
    const QString words = QStringLiteral("Tamberlyn Kerf Cut ");
    QString text;
    text.reserve(length);
    while (text.size() < length)
        text += words;
    text.truncate(length - 1);
    text += last;
    return text;
}

// The designer as shown, its open dialog answered with the next of two files that differ in
// their text's last letter, so that every open changes the text; an open ends once the display
// has been drawn. In turn with the floor: QLineEdit::setText of the same texts alone, on a bare
// line edit without a length limit (its default limit would cut the text).
void BM_OpenLongTextFile(benchmark::State &state) {
    TForm1 form;
    Form1 = &form;
    Ui::TForm1 &ui = form.ui();
    PaintCounter painted;
    ui.LMDShapeControl1->installEventFilter(&painted);
    showAndSettle(form, painted);

    QStringList files;
    QStringList texts;
    for (const QChar last : {u'A', u'B'}) {
        StencilSettings settings;
        settings.letterSize = 80;
        settings.blankWidth = 960;
        settings.blankHeight = 289;
        settings.letterSpacing = -5;
        settings.cornerRoundness = 30;
        settings.outlineLetters = 1;
        settings.blankOutline = 1;
        settings.typefaceName = QStringLiteral("DejaVu Sans");
        settings.text = textOfLength(longLength, last);
        texts << settings.text;
        files << workDir->filePath(QStringLiteral("long%1.sten").arg(last));
        writeStencilFile(files.last(), settings);
    }
    int next = 0;
    form.OpenDialog1.setExecuteHook([&](runtime::TFileDialog &dialog) {
        dialog.FileName = files[next];
        return true;
    });
    QLineEdit bare;
    bare.setMaxLength(std::numeric_limits<int>::max());
    // For comparison: a shown line edit of the box's size pays for painting the text too.
    QLineEdit shown;
    shown.setMaxLength(std::numeric_limits<int>::max());
    shown.resize(ui.LMDEdit1->size());
    PaintCounter shownPainted;
    shown.installEventFilter(&shownPainted);
    showAndSettle(shown, shownPainted);

    QElapsedTimer timer;
    qint64 ours = 0;
    qint64 floor = 0;
    qint64 withPaint = 0;
    for (auto _ : state) {
        timer.start();
        bare.setText(texts[next]);
        floor += timer.nsecsElapsed();
        int before = shownPainted.paints;
        timer.start();
        shown.setText(texts[next]);
        processUntilPainted(shownPainted, before);
        withPaint += timer.nsecsElapsed();
        before = painted.paints;
        timer.start();
        form.Button3Click(ui.Button3);
        processUntilPainted(painted, before);
        ours += timer.nsecsElapsed();
        next = 1 - next;
    }
    const double n = double(state.iterations());
    state.counters["open_ms"] = double(ours) / 1e6 / n;
    state.counters["setText_ms"] = double(floor) / 1e6 / n;
    state.counters["shown_ms"] = double(withPaint) / 1e6 / n;
    state.counters["ratio"] = floor > 0 ? double(ours) / double(floor) : 0.0;
    state.counters["ratio_shown"] = withPaint > 0 ? double(ours) / double(withPaint) : 0.0;
    Form1 = nullptr;
}
BENCHMARK(BM_OpenLongTextFile)->Unit(benchmark::kMillisecond)->Iterations(4);

// The designer with its pattern text typed at: the largest blank, 80 pt letters, the text set and
// the caret at its end once the window's first paints are done (they select the whole text).
class TypingWindow {
public:
    explicit TypingWindow(int length) {
        Form1 = &m_form;
        Ui::TForm1 &ui = m_form.ui();
        ui.LMDShapeControl1->installEventFilter(&m_painted);
        // The blank first: its new size uncovers the window's surface, whose paint selects the text.
        ui.ScrollBar1->setValue(80);
        ui.ScrollBar2->setValue(960);
        ui.ScrollBar3->setValue(289);
        showAndSettle(m_form, m_painted);
        ui.LMDEdit1->setText(textOfLength(length, u' '));
        ui.LMDEdit1->setFocus();
        processUntilPainted(m_painted, m_painted.paints);
        QElapsedTimer settling;
        settling.start();
        while (settling.elapsed() < 200)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ui.LMDEdit1->end(false);
        m_length = length;
    }
    ~TypingWindow() { Form1 = nullptr; }

    // One letter typed at the end and taken back, each shown on the screen; the time it took.
    qint64 typeAndTakeBack() {
        QElapsedTimer timer;
        timer.start();
        Form1 = &m_form;
        for (const int key : {int(Qt::Key_X), int(Qt::Key_Backspace)}) {
            const int before = m_painted.paints;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                            key == Qt::Key_X ? QStringLiteral("x") : QString());
            QCoreApplication::sendEvent(m_form.ui().LMDEdit1, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            QCoreApplication::sendEvent(m_form.ui().LMDEdit1, &release);
            processUntilPainted(m_painted, before);
        }
        return timer.nsecsElapsed();
    }

    const QLineEdit *box() { return m_form.ui().LMDEdit1; }

    // The display's redraw of the text as it stands, alone: the pattern's part of a keystroke.
    qint64 redrawDisplay() {
        QElapsedTimer timer;
        timer.start();
        m_form.ui().LMDShapeControl1->repaint();
        return timer.nsecsElapsed();
    }

    // Whether every letter went where it was typed: the text is whole, and the display shows it.
    bool intact() {
        Ui::TForm1 &ui = m_form.ui();
        return ui.LMDEdit1->Text().size() == m_length &&
               ui.LMDShapeControl1->Caption().Caption() == ui.LMDEdit1->Text();
    }

private:
    TForm1 m_form;
    PaintCounter m_painted;
    int m_length = 0;
};

// For comparison: a bare shown line edit of the box's size and face, typed at the same way. What it
// pays for a longer text (laying out and measuring the whole text on every change) is the line
// edit's own, whatever the program around it does.
class BareTyping {
public:
    BareTyping(int length, const QLineEdit &box) {
        m_edit.setMaxLength(std::numeric_limits<int>::max());
        m_edit.setFont(box.font());
        m_edit.resize(box.size());
        m_edit.installEventFilter(&m_painted);
        showAndSettle(m_edit, m_painted);
        m_edit.setText(textOfLength(length, u' '));
        m_edit.setFocus();
        processUntilPainted(m_painted, m_painted.paints);
        m_edit.end(false);
    }

    qint64 typeAndTakeBack() {
        QElapsedTimer timer;
        timer.start();
        for (const int key : {int(Qt::Key_X), int(Qt::Key_Backspace)}) {
            const int before = m_painted.paints;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                            key == Qt::Key_X ? QStringLiteral("x") : QString());
            QCoreApplication::sendEvent(&m_edit, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            QCoreApplication::sendEvent(&m_edit, &release);
            processUntilPainted(m_painted, before);
        }
        return timer.nsecsElapsed();
    }

private:
    QLineEdit m_edit;
    PaintCounter m_painted;
};

// A 2,000-character text against a 20-character one, in turn, taken at the median of the pairs;
// the same for the bare line edit, and for the display's redraw alone.
void BM_TypeAtTheEnd(benchmark::State &state) {
    TypingWindow shortText(20);
    TypingWindow longText(2000);
    BareTyping bareShort(20, *shortText.box());
    BareTyping bareLong(2000, *shortText.box());
    std::vector<double> shortTimes, longTimes, ratios, bareRatios, redrawRatios;
    for (auto _ : state) {
        shortTimes.push_back(double(shortText.typeAndTakeBack()) / 1e6);
        longTimes.push_back(double(longText.typeAndTakeBack()) / 1e6);
        ratios.push_back(longTimes.back() / shortTimes.back());
        const double shortRedraw = double(shortText.redrawDisplay());
        redrawRatios.push_back(double(longText.redrawDisplay()) / shortRedraw);
        const double bareShortMs = double(bareShort.typeAndTakeBack()) / 1e6;
        bareRatios.push_back(double(bareLong.typeAndTakeBack()) / 1e6 / bareShortMs);
    }
    if (!shortText.intact() || !longText.intact())
        state.SkipWithError("a typed letter did not reach the end of the text");
    state.counters["short_ms"] = median(shortTimes);
    state.counters["long_ms"] = median(longTimes);
    state.counters["ratio"] = median(ratios);
    state.counters["bare_ratio"] = median(bareRatios);
    state.counters["redraw_ratio"] = median(redrawRatios);
}
BENCHMARK(BM_TypeAtTheEnd)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv) {
    const DesignerProcess process(argc, argv);
    QTemporaryDir dir;
    workDir = &dir;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    reporter.addCounter("open of a 2 MB text / QLineEdit::setText", "BM_OpenLongTextFile", "ratio", 2.0);
    reporter.addCounter("open of a 2 MB text / shown QLineEdit", "BM_OpenLongTextFile", "ratio_shown", 1.3);
    reporter.addCounter("typing after 2,000 / after 20 characters", "BM_TypeAtTheEnd", "ratio", 2.0);
    reporter.addCounter("typing after 2,000 / after 20 characters, bare line edit", "BM_TypeAtTheEnd",
                        "bare_ratio", 0);
    reporter.addCounter("display redraw after 2,000 / after 20 characters", "BM_TypeAtTheEnd", "redraw_ratio",
                        2.0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
