/*
 * Reads a PDF back through the poppler command-line tools: pdfinfo for page count and size,
 * pdfimages to list or extract the embedded images, pdftoppm to rasterise the first page. Every
 * tool goes through run, so one that fails gives empty output and the readers return zeros, an
 * empty list or a null image.
 */
#include "pdf_probe.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

namespace pdfprobe {
namespace {

QString run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    // Waits at most 30 seconds; a timeout, a crash or a nonzero exit all give an empty string.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

Info info(const QString &pdf) {
    Info result;
    const QString out = run("pdfinfo", {pdf});
    const auto pages =
        QRegularExpression(R"(^Pages:\s+(\d+))", QRegularExpression::MultilineOption).match(out);
    if (pages.hasMatch())
        result.pages = pages.captured(1).toInt();
    const auto size =
        QRegularExpression(R"(^Page size:\s+([\d.]+) x ([\d.]+) pts)", QRegularExpression::MultilineOption)
            .match(out);
    if (size.hasMatch())
        result.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    return result;
}

QList<Image> images(const QString &pdf) {
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    QList<Image> result;
    const QStringList lines = run("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
    // Starting at 2 skips the column header and the dashed rule under it; the type test drops
    // masks and soft masks.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(' ', Qt::SkipEmptyParts);
        if (f.size() < 14 || f[2] != "image")
            continue;
        result.append({f[0].toInt(), f[3].toInt(), f[4].toInt(), f[8], f[12].toInt(), f[13].toInt()});
    }
    return result;
}

QList<QImage> extractImages(const QString &pdf, const QString &workDir) {
    const QString prefix = workDir + "/extracted";
    run("pdfimages", {"-png", pdf, prefix});
    QList<QImage> result;
    const QDir dir(workDir);
    // Sorted by name, the files come in pdfimages' own numbering; each is removed so a later call
    // in the same folder reads only its own.
    for (const QString &name : dir.entryList({"extracted-*.png"}, QDir::Files, QDir::Name)) {
        result.append(QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32));
        QFile::remove(dir.filePath(name));
    }
    return result;
}

QImage rasterAt96(const QString &pdf, const QString &workDir) {
    const QString prefix = workDir + "/raster";
    run("pdftoppm", {"-r", "96", "-png", "-singlefile", "-f", "1", "-l", "1", pdf, prefix});
    QImage image(prefix + ".png");
    QFile::remove(prefix + ".png");
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace pdfprobe
