#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// An error of the system's own: its message is what the general error report shows.
class ZeigwortError : public std::exception {
public:
    explicit ZeigwortError(QString message)
        : m_message(std::move(message))
        , m_utf8(m_message.toUtf8()) {}

    [[nodiscard]] const QString& Message() const noexcept { return m_message; }
    [[nodiscard]] const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A text that should have been a whole number and is not.
class ConvertError : public ZeigwortError {
public:
    using ZeigwortError::ZeigwortError;
};

// The settings file could not be written.
class SettingsWriteError : public ZeigwortError {
public:
    using ZeigwortError::ZeigwortError;
};
