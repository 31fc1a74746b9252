// Open against the size of the file: the largest stencil file against one of an eighth of its size,
// in turn; and the Open of a short file right after the largest, against the same Open after a
// short one. Each Open is timed from the command until the window has shown the pattern.
#include "StencilFile.h"
#include "stencil1.h"
#include "stencil1_ui.h"

#include "designerprocess.h"
#include "median.h"
#include "painted.h"
#include "ratio_reporter.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

QTemporaryDir *workDir = nullptr;

// A stencil file of exactly size bytes: the start-up settings with a pattern text of words that
// fills the rest and ends in last, so that two files of one size differ in their text.
QString fileOfSize(qint64 size, char last) {
    StencilSettings settings;
    settings.letterSize = 80;
    settings.blankWidth = 960;
    settings.blankHeight = 144;
    settings.outlineLetters = 1;
    settings.blankOutline = 1;
    settings.typefaceName = QStringLiteral("Stencil Gothic");
    const qsizetype room = size - settings.toBytes().size();
    QByteArray text = QByteArray("Tamberlyn Kerf Cut ").repeated(int(room / 19) + 1).left(room - 1) + last;
    settings.text = QString::fromLatin1(text);
    const QString path = workDir->filePath(QStringLiteral("%1%2.sten").arg(size).arg(last));
    writeStencilFile(path, settings);
    return path;
}

// The designer as shown, its open dialog answered with the file asked for.
class OpeningWindow {
public:
    OpeningWindow() {
        Form1 = &m_form;
        m_form.ui().LMDShapeControl1->installEventFilter(&m_painted);
        showAndSettle(m_form, m_painted);
        m_form.OpenDialog1.setExecuteHook([this](runtime::TFileDialog &dialog) {
            dialog.FileName = m_next;
            return true;
        });
    }
    ~OpeningWindow() { Form1 = nullptr; }

    // One Open of the file, until the display has drawn its pattern; the time it took.
    double open(const QString &path) {
        m_next = path;
        const int before = m_painted.paints;
        QElapsedTimer timer;
        timer.start();
        m_form.Button3Click(m_form.ui().Button3);
        processUntilPainted(m_painted, before);
        return double(timer.nsecsElapsed()) / 1e6;
    }

private:
    TForm1 m_form;
    PaintCounter m_painted;
    QString m_next;
};

// Each timed Open replaces a text of its own size, so that it pays for its own text alone.
void BM_OpenLargestAgainstAnEighth(benchmark::State &state) {
    OpeningWindow window;
    const QString largest[] = {fileOfSize(maxStencilFileSize, 'A'), fileOfSize(maxStencilFileSize, 'B')};
    const QString eighth[] = {fileOfSize(maxStencilFileSize / 8, 'A'),
                              fileOfSize(maxStencilFileSize / 8, 'B')};
    std::vector<double> largestTimes, eighthTimes, ratios;
    for (auto _ : state) {
        window.open(largest[0]);
        largestTimes.push_back(window.open(largest[1]));
        window.open(eighth[0]);
        eighthTimes.push_back(window.open(eighth[1]));
        ratios.push_back(largestTimes.back() / eighthTimes.back());
    }
    state.counters["largest_ms"] = median(largestTimes);
    state.counters["eighth_ms"] = median(eighthTimes);
    state.counters["ratio"] = median(ratios);
}
BENCHMARK(BM_OpenLargestAgainstAnEighth)->Unit(benchmark::kMillisecond)->Iterations(5);

// A short file opened after the largest, against the same file opened after a short one: what
// the text it replaces leaves behind.
void BM_OpenShortAfterTheLargest(benchmark::State &state) {
    OpeningWindow window;
    const QString largest = fileOfSize(maxStencilFileSize, 'A');
    const QString shortFiles[] = {fileOfSize(200, 'A'), fileOfSize(200, 'B')};
    std::vector<double> afterLargest, afterShort, ratios;
    for (auto _ : state) {
        window.open(largest);
        afterLargest.push_back(window.open(shortFiles[0]));
        afterShort.push_back(window.open(shortFiles[1]));
        ratios.push_back(afterLargest.back() / afterShort.back());
    }
    state.counters["after_largest_ms"] = median(afterLargest);
    state.counters["after_short_ms"] = median(afterShort);
    state.counters["ratio"] = median(ratios);
}
BENCHMARK(BM_OpenShortAfterTheLargest)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv) {
    const DesignerProcess process(argc, argv);
    QTemporaryDir dir;
    workDir = &dir;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    reporter.addCounter("open of the largest file / of an eighth of it", "BM_OpenLargestAgainstAnEighth",
                        "ratio", 10.0);
    reporter.addCounter("open of a short file after the largest / after a short one",
                        "BM_OpenShortAfterTheLargest", "ratio", 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
