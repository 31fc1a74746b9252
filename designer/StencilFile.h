#pragma once

#include <QByteArray>
#include <QString>

// The settings a stencil file keeps, in the file's order of lines. The numbers are kept as read:
// the sliders clamp them when they are applied, and a flag other than 0 or 1 leaves its box as it
// is. The default is what an empty file reads.
struct StencilSettings {
    int letterSize = 0;       // ScrollBar1, points
    int blankWidth = 0;       // ScrollBar2, pixels
    int blankHeight = 0;      // ScrollBar3, pixels
    int verticalOffset = 0;   // ScrollBar4, pixels
    int horizontalOffset = 0; // ScrollBar6, pixels
    int letterSpacing = 0;    // ScrollBar7, pixels
    int cornerRoundness = 0;  // ScrollBar5, percent
    int multiline = 0;        // CheckBox1
    int outlineLetters = 0;   // CheckBox2
    int blankOutline = 0;     // CheckBox4
    int baseStrip = 0;        // CheckBox3
    QString typefaceName;     // as read; see typefaceNameToApply
    QString text;

    bool operator==(const StencilSettings &) const = default;

    // Reads the thirteen values by the run time's reading rules; a missing value reads 0 or empty.
    // A bad number on lines 1 to 11 throws EInOutError "Invalid numeric input" (106).
    static StencilSettings fromBytes(const QByteArray &bytes);

    // The file's exact bytes: thirteen lines, each ending with CR LF, texts in UTF-8.
    QByteArray toBytes() const;
};

// The most bytes a stencil file may have (2.5 MiB): room for a pattern text far longer than anyone
// types, and little enough that the text box and the display take it up at once. A larger file
// holds no pattern.
inline constexpr qint64 maxStencilFileSize = 2621440;

// Reads a whole stencil file before returning, so that a caller applies nothing after a failure.
// Throws EInOutError with the run time's codes and texts; a file of more than maxStencilFileSize
// bytes is refused before it is read, with "File too large" naming it.
StencilSettings readStencilFile(const QString &path);

// Writes the settings to path by the run time's writer: a failure keeps the old file as it was,
// atomically except in a folder that takes no new files (runtime/replacefile.h tells that case).
// Throws EInOutError with the run time's codes and texts.
void writeStencilFile(const QString &path, const StencilSettings &settings);

// The typeface a read name sets, as the font's name takes it: an empty name keeps the current
// typeface, a longer one keeps its first 31 characters.
QString typefaceNameToApply(const QString &current, const QString &read);
