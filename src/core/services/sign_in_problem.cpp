/*
 * Maps a failed sign-in or terms acceptance to a SignInProblem. An error with an HTTP status goes
 * to refusal, which reads the status and, for 403, the body's "message" text. Errors without a
 * status are sorted by kind, and any other exception is ServerFailed.
 */
#include "core/services/sign_in_problem.h"

#include "core/services/http_error.h"

#include <QJsonObject>

namespace {

SignInProblem refusal(const HttpError &error, bool acceptingTerms)
{
    // Only called once a status is known to be present, so the dereference holds.
    const int status = *error.statusCode();
    // With acceptingTerms, a 401 means the pending sign-in ran out, not that the credentials were
    // wrong.
    if (status == 401)
        return acceptingTerms ? SignInProblem::PendingSignInExpired : SignInProblem::InvalidCredentials;
    if (status == 403) {
        const QString message = error.body().toObject().value(QLatin1String("message")).toString();
        // Compared exactly; a 403 with any other message falls through to ServerFailed.
        if (message == QLatin1String("Use single sign-on"))
            return SignInProblem::SingleSignOnRequired;
        if (message == QLatin1String("Admin login required to initialize instance"))
            return SignInProblem::AdminLoginRequired;
    }
    // Gateways answer for a server that is down or not answering.
    if (status == 502 || status == 503 || status == 504)
        return SignInProblem::ServerUnreachable;
    return SignInProblem::ServerFailed;
}

} // namespace

SignInProblem signInProblem(const std::exception_ptr &failure, bool acceptingTerms)
{
    try {
        std::rethrow_exception(failure);
    } catch (const HttpError &error) {
        if (error.statusCode())
            return refusal(error, acceptingTerms);
        switch (error.kind()) {
        case HttpError::Kind::ConnectionRefused:
        case HttpError::Kind::HostNotFound:
        case HttpError::Kind::Timeout:
        case HttpError::Kind::ConnectionClosed:
            return SignInProblem::ServerUnreachable;
        case HttpError::Kind::Deadline:
            return SignInProblem::ServerTooSlow;
        default:
            return SignInProblem::ServerFailed;
        }
    } catch (...) {
        return SignInProblem::ServerFailed;
    }
}
