#pragma once

#include <QString>

#include <stdexcept>

// A failure found by the server client itself ("API not configured",
// "Invalid board data", ...). Its text form is "Exception: " + message, which
// is what the user sees in the error line.
class ApiException : public std::runtime_error
{
public:
    explicit ApiException(const QString &message)
        : std::runtime_error(("Exception: " + message).toStdString())
        , m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};
