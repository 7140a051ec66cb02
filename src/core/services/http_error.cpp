/*
 * Builds the two shapes of HttpError: a reply with a status outside 200-299, or a failure where no
 * reply came.
 */
#include "core/services/http_error.h"

// The what() text is built once here, so the pointer it returns lives as long as the error.
HttpError::HttpError(int statusCode, const QString &message, const QJsonValue &body)
    : m_kind(Kind::HttpStatus)
    , m_statusCode(statusCode)
    , m_message(message)
    , m_body(body)
    , m_what(QStringLiteral("HTTP %1: %2").arg(statusCode).arg(message).toStdString())
{
}

// m_statusCode stays empty, so statusCode() is nullopt, and what() gives the message unchanged.
HttpError::HttpError(Kind kind, const QString &message)
    : m_kind(kind)
    , m_message(message)
    , m_body(QJsonValue::Undefined)
    , m_what(message.toStdString())
{
}
