#pragma once

#include <QJsonValue>
#include <QString>

#include <exception>
#include <optional>
#include <string>

// A failed HTTP request: either a reply outside 200-299 arrived (status code,
// message and decoded body are set), or no reply came at all (no status code;
// kind and message name what went wrong).
class HttpError : public std::exception
{
public:
    enum class Kind {
        HttpStatus,        // a reply arrived with a status outside 200-299
        ConnectionRefused,
        HostNotFound,
        Timeout,           // no progress within the transfer time-out
        Deadline,          // the whole reply did not come within the request's deadline
        ConnectionClosed,  // the connection broke before a whole reply came
        Tls,               // the TLS handshake failed (no TLS there, or no common protocol)
        Certificate,       // the server's certificate was not trusted
        RedirectRefused,   // a redirect to another origin, or too many
        Cancelled,
        TooLarge,          // the reply is larger than the client takes
        Other,
    };

    // A reply arrived.
    HttpError(int statusCode, const QString &message, const QJsonValue &body);
    // No reply came.
    HttpError(Kind kind, const QString &message);

    Kind kind() const { return m_kind; }
    std::optional<int> statusCode() const { return m_statusCode; }
    // The reason phrase for a reply ("Unauthorized"); for no reply, the kind
    // of failure in words ("Connection refused").
    QString message() const { return m_message; }
    // The decoded reply body: undefined when there was no reply or no body,
    // a string when the body was not JSON.
    QJsonValue body() const { return m_body; }

    // "HTTP 401: Unauthorized" or "Connection refused".
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    Kind m_kind;
    std::optional<int> m_statusCode;
    QString m_message;
    QJsonValue m_body;
    std::string m_what;
};
