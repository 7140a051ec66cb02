#pragma once

#include <QString>

#include <stdexcept>

// The server answered a sign-in with its terms step: it gives a token only
// once its terms are accepted with this pending token (valid for a few
// minutes). The token is a secret and stays out of the text form.
class TermsAcceptanceRequired : public std::runtime_error
{
public:
    explicit TermsAcceptanceRequired(const QString &pendingToken)
        : std::runtime_error("Terms acceptance required")
        , m_pendingToken(pendingToken)
    {
    }

    QString pendingToken() const { return m_pendingToken; }

private:
    QString m_pendingToken;
};
