// Export BMP as the user runs it (render, strip, write) against writing the same picture alone.
#include "stencil1.h"
#include "stencil1_ui.h"

#include "runtime/application.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

TForm1 *window = nullptr;
QTemporaryDir *workDir = nullptr;

// The largest blank with the base strip; the dialog and the overwrite question answer at once.
void BM_ExportBmp(benchmark::State &state) {
    const QString target = workDir->filePath("sign");
    for (auto _ : state)
        window->Button2Click(window->ui().Button2);
    state.counters["file_bytes"] = double(QFileInfo(target + ".bmp").size());
}
BENCHMARK(BM_ExportBmp)->Unit(benchmark::kMillisecond);

// The floor: the same picture written as a BMP by Qt alone.
void BM_QImageBmpFloor(benchmark::State &state) {
    const QImage picture = window->ui().Image11->image();
    const QString target = workDir->filePath("floor.bmp");
    for (auto _ : state)
        benchmark::DoNotOptimize(picture.save(target, "BMP"));
    state.counters["file_bytes"] = double(QFileInfo(target).size());
}
BENCHMARK(BM_QImageBmpFloor)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration)
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto full = times_.find("BM_ExportBmp");
        const auto floor = times_.find("BM_QImageBmpFloor");
        if (full != times_.end() && floor != times_.end() && floor->second > 0)
            std::printf("Export BMP / QImage BMP floor: %.2f\n", full->second / floor->second);
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    runtime::Application app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    app.setTitle(QStringLiteral("Marlwick Kerfline"));
    app.messages().setAnswerer([](const runtime::MessageRequest &) { return QMessageBox::Yes; });
    QTemporaryDir dir;
    workDir = &dir;
    TForm1 form;
    Form1 = &form;
    window = &form;
    const QString target = dir.filePath("sign");
    form.SaveDialog1.setExecuteHook([target](runtime::TFileDialog &dialog) {
        dialog.FileName = target;
        return true;
    });
    form.ui().ScrollBar3->setValue(289);
    form.ui().CheckBox3->setChecked(true);
    // One export first, so the floor has the output image to write.
    form.Button2Click(form.ui().Button2);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    app.messages().clearAnswerer();
    return 0;
}
