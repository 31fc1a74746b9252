/*
 * TextFileReader reads a plain file through a descriptor in chunks of up to 64 KiB, or walks a
 * byte array handed over whole. peek and fill feed readInteger, readText and skipLine, and all
 * three stop at a Ctrl-Z byte as if the text ended there. A byte limit is checked against the
 * file's size at open and again against the bytes actually read, so a file that grows afterwards
 * is still caught. TextFileWriter collects lines in memory, each ended by CR LF.
 */
#include "runtime/textfile.h"

#include "runtime/ioerror.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime {

namespace {

// Peek reports this byte as the end, and line scans stop on it.
constexpr int CtrlZ = 26;
// A number token is cut after 32 bytes; the rest stays unread for the next read.
constexpr qsizetype MaxTokenLength = 32;
constexpr qsizetype ChunkSize = 64 * 1024;

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The value of a token, or none when it is not a number by the run time's rules.
std::optional<qint32> parseInteger(QByteArrayView token) {
    // Hex takes a $, x, X, 0x or 0X prefix: "$FF" gives 255, and "$FFFFFFFF" wraps to -1 as a
    // qint32.
    if (token.startsWith('$') || token.startsWith('x') || token.startsWith('X') || token.startsWith("0x") ||
        token.startsWith("0X")) {
        const QByteArrayView digits = token.sliced(token.startsWith('0') ? 2 : 1);
        if (digits.isEmpty())
            return std::nullopt;
        quint64 value = 0;
        for (char c : digits) {
            const int d = hexDigit(c);
            if (d < 0)
                return std::nullopt;
            value = value * 16 + quint64(d);
            // Checked after each digit, so the 64-bit value can never overflow before a too-long
            // number is refused.
            if (value > 0xFFFFFFFFu)
                return std::nullopt;
        }
        return qint32(quint32(value));
    }
    bool negative = false;
    QByteArrayView digits = token;
    if (token.startsWith('+') || token.startsWith('-')) {
        negative = token.startsWith('-');
        digits = token.sliced(1);
    }
    if (digits.isEmpty())
        return std::nullopt;
    // The negative side allows one more: "-2147483648" parses, but "2147483648" is refused.
    const qint64 limit = negative ? 2147483648LL : 2147483647LL;
    qint64 value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > limit)
            return std::nullopt;
    }
    return qint32(negative ? -value : value);
}

} // namespace

// Throws the errno error if the open fails. Also throws when the path is not a regular file, or
// when a set limit is below the file's size; in both cases the descriptor is closed first.
TextFileReader TextFileReader::openFile(const QString &path, qint64 maxBytes) {
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        // Not blocking, so that a pipe without a writer is refused below rather than waited for.
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throw ioErrorFromErrno(errno, path);
    // Only a plain file is a text file: a folder, a pipe or a device (which may never end) is refused.
    struct stat st {};
    // errno is saved before close() can change it. A file that is not regular is reported as
    // EACCES.
    const int statError = ::fstat(fd, &st) == 0 ? 0 : errno;
    if (statError != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw ioErrorFromErrno(statError != 0 ? statError : EACCES, path);
    }
    if (maxBytes != NoLimit && st.st_size > maxBytes) {
        ::close(fd);
        throw fileTooLarge(path, maxBytes);
    }
    return TextFileReader(fd, path, maxBytes);
}

TextFileReader TextFileReader::fromBytes(QByteArray bytes) {
    return TextFileReader(std::move(bytes));
}

TextFileReader::TextFileReader(int fd, QString path, qint64 maxBytes)
    : m_fd(fd), m_path(std::move(path)), m_maxBytes(maxBytes) {}

TextFileReader::TextFileReader(QByteArray bytes) : m_buffer(std::move(bytes)) {}

TextFileReader::~TextFileReader() {
    if (m_fd >= 0)
        ::close(m_fd);
}

// m_fd is cleared before ::close, so even a throw leaves the reader closed; an EINTR from close is
// not reported.
void TextFileReader::close() {
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    m_fd = -1;
    m_buffer.clear();
    m_pos = 0;
    if (::close(fd) != 0 && errno != EINTR)
        throw ioErrorFromErrno(errno, m_path);
}

// Replaces the buffer with the next chunk. Returns false at end of file and for an in-memory
// reader, whose buffer is never refilled.
bool TextFileReader::refill() {
    if (m_fd < 0)
        return false;
    // One byte past the limit at most: enough to tell a file that grew past it.
    qint64 want = ChunkSize;
    if (m_maxBytes != NoLimit)
        want = std::min(want, m_maxBytes - m_taken + 1);
    m_buffer.resize(qsizetype(want));
    ssize_t got;
    do {
        got = ::read(m_fd, m_buffer.data(), size_t(want));
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        const int err = errno;
        m_buffer.clear();
        m_pos = 0;
        throw ioErrorFromErrno(err, m_path);
    }
    m_taken += got;
    if (m_maxBytes != NoLimit && m_taken > m_maxBytes) {
        m_buffer.clear();
        m_pos = 0;
        throw fileTooLarge(m_path, m_maxBytes);
    }
    // Shrinks the buffer to the bytes read; a read of 0 leaves it empty, and fill then reports the
    // end.
    m_buffer.resize(got);
    m_pos = 0;
    return got > 0;
}

bool TextFileReader::fill() {
    return m_pos < m_buffer.size() || refill();
}

// Returns the next byte, 0 to 255, without consuming it, or -1 at the end. A Ctrl-Z also gives -1
// and is left in place, so later reads stop there too.
int TextFileReader::peek() {
    if (!fill())
        return -1;
    const int c = static_cast<unsigned char>(m_buffer.at(m_pos));
    return c == CtrlZ ? -1 : c;
}

// Sets from to the current position and moves m_pos to the next LF or Ctrl-Z in this buffer.
// Returns true when one was found, with m_pos on it.
bool TextFileReader::seekLineEnd(qsizetype &from) {
    const char *data = m_buffer.constData();
    const qsizetype size = m_buffer.size();
    from = m_pos;
    while (m_pos < size && data[m_pos] != '\n' && data[m_pos] != CtrlZ)
        ++m_pos;
    return m_pos < size;
}

qint32 TextFileReader::readInteger() {
    int c;
    // Blanks, control bytes and line ends before the number are skipped. Reaching the end yields 0
    // rather than an error.
    while ((c = peek()) >= 0 && c <= ' ')
        take();
    if (c < 0)
        return 0;
    QByteArray token;
    while (token.size() < MaxTokenLength && (c = peek()) > ' ') {
        token.append(char(c));
        take();
    }
    if (const auto value = parseInteger(token))
        return *value;
    // A token such as "12a" or a bare "-" throws invalid numeric input.
    throw ioError(ioerror::InvalidNumericInput);
}

QByteArray TextFileReader::readText() {
    QByteArray text;
    while (fill()) {
        qsizetype from = 0;
        const bool found = seekLineEnd(from);
        // The part up to the line end, its CRs dropped.
        QByteArrayView part(m_buffer.constData() + from, m_pos - from);
        // Every CR is dropped wherever it stands, so "a\rb" reads as "ab".
        for (qsizetype cr; (cr = part.indexOf('\r')) >= 0; part = part.sliced(cr + 1))
            text.append(part.first(cr));
        text.append(part);
        // The LF is left unconsumed, so further readText calls return empty until skipLine moves
        // past it.
        if (found)
            break;
    }
    return text;
}

void TextFileReader::skipLine() {
    while (fill()) {
        qsizetype from = 0;
        if (seekLineEnd(from)) {
            // A Ctrl-Z is not consumed, so every later line also ends there.
            if (m_buffer.at(m_pos) == '\n')
                take();
            return;
        }
    }
}

void TextFileWriter::writeLine(qint32 value) {
    m_bytes.append(QByteArray::number(value));
    m_bytes.append("\r\n");
}

void TextFileWriter::writeLine(QByteArrayView text) {
    m_bytes.append(text);
    m_bytes.append("\r\n");
}

} // namespace runtime
