#pragma once

#include <QString>

#include <exception>

namespace runtime {

// Base of every error the programs raise; the application's error box shows its message.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A failed file operation of the run time's text-file and I/O layer; code is the run-time error code.
class EInOutError : public Exception {
public:
    EInOutError(int code, QString message) : Exception(std::move(message)), m_code(code) {}
    int errorCode() const noexcept { return m_code; }

private:
    int m_code;
};

// A file that cannot be created ("Cannot create file <path>").
class EFCreateError : public Exception {
public:
    using Exception::Exception;
};

// A file that could not be written to the end ("Cannot write file <path>: <reason>").
class EWriteError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be opened for reading ("Cannot open file <path>").
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// A list index outside the list ("List index out of bounds (n)").
class EListError : public Exception {
public:
    using Exception::Exception;
};

// An operation the platform refused, with the operating system's text.
class EOSError : public Exception {
public:
    EOSError(int code, QString message) : Exception(std::move(message)), m_code(code) {}
    int errorCode() const noexcept { return m_code; }

private:
    int m_code;
};

// A control asked for the focus while it cannot take it.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

} // namespace runtime
