#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace runtime {

// Reads a text file by the run time's Read/Readln rules, from a file or from bytes in memory.
// CR LF or a lone LF ends a line; a lone CR ends none. A Ctrl-Z (code 26) acts as the end of the
// file: no read or line skip passes it. Failures throw EInOutError with the run time's codes.
class TextFileReader {
public:
    static constexpr qint64 NoLimit = -1;

    // Opens path for reading; a folder is refused as access denied, as the run time does. A file
    // of more than maxBytes is refused before anything is read, and one that grows past it is
    // never read further than one byte past it: both fail with fileTooLarge (ioerror.h).
    static TextFileReader openFile(const QString &path, qint64 maxBytes = NoLimit);
    static TextFileReader fromBytes(QByteArray bytes);

    TextFileReader(const TextFileReader &) = delete;
    TextFileReader &operator=(const TextFileReader &) = delete;
    ~TextFileReader();

    // Read(f, n): passes over codes 0 to 32 across lines, then takes a token of at most 32
    // characters up to the next such code. Decimal with an optional sign in 32-bit range, or
    // hexadecimal after $, x, X, 0x or 0X up to FFFFFFFF (two's complement). The end of the file
    // before any token reads 0. Anything else throws "Invalid numeric input" (106).
    qint32 readInteger();

    // Read(f, s): the rest of the current line without its line end, CRs dropped; empty at the end.
    QByteArray readText();

    // Readln: skips the rest of the current line and its line end.
    void skipLine();

    // Closes the file, checking the close; reading after it finds the end of the file.
    void close();

private:
    TextFileReader(int fd, QString path, qint64 maxBytes);
    explicit TextFileReader(QByteArray bytes);

    // The next byte, or -1 at the end of the file or at a Ctrl-Z.
    int peek();
    void take() { ++m_pos; }
    // Whether a byte (perhaps a Ctrl-Z) is buffered at the position, reading more when none is.
    bool fill();
    bool refill();
    // Moves the position to the next LF or Ctrl-Z in the buffer, or to its end; true when found.
    bool seekLineEnd(qsizetype &from);

    QByteArray m_buffer;
    qsizetype m_pos = 0;
    int m_fd = -1;
    QString m_path;
    qint64 m_maxBytes = NoLimit;
    qint64 m_taken = 0; // bytes read from the file so far
};

// Builds a text file's bytes by the run time's Writeln rules: every line ends with CR LF.
class TextFileWriter {
public:
    // A decimal number: a minus sign for a negative value, no blanks, no leading zeros.
    void writeLine(qint32 value);
    // A text exactly as given; it must hold no line break.
    void writeLine(QByteArrayView text);

    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

} // namespace runtime
