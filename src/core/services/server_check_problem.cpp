/*
 * Turns a failed server check into a ServerCheckProblem a user can act on, and tells which
 * problems lie in the connection itself. An HTTP status carried by the error decides first, then
 * the error's kind. Any exception that is not an HttpError counts as an answer from something
 * other than a KORVEL server.
 */
#include "core/services/server_check_problem.h"

#include "core/services/http_error.h"

ServerCheckProblem serverCheckProblem(const std::exception_ptr &failure, bool secure)
{
    try {
        // Rethrown only to sort the stored exception by its type, so failure must hold one.
        std::rethrow_exception(failure);
    } catch (const HttpError &error) {
        // Any status means something answered: 503 gives ServerError, 404 gives NotKorvelServer.
        if (const std::optional<int> status = error.statusCode())
            return *status >= 500 ? ServerCheckProblem::ServerError : ServerCheckProblem::NotKorvelServer;
        switch (error.kind()) {
        case HttpError::Kind::HostNotFound: return ServerCheckProblem::HostNotFound;
        case HttpError::Kind::ConnectionRefused: return ServerCheckProblem::ConnectionRefused;
        case HttpError::Kind::Timeout: return ServerCheckProblem::TimedOut;
        case HttpError::Kind::Deadline: return ServerCheckProblem::TooSlow;
        case HttpError::Kind::Certificate: return ServerCheckProblem::Certificate;
        case HttpError::Kind::Tls: return ServerCheckProblem::SecureConnection;
        // A bootstrap description is small; a page that large is something else.
        case HttpError::Kind::TooLarge: return ServerCheckProblem::NotKorvelServer;
        case HttpError::Kind::ConnectionClosed:
            return secure ? ServerCheckProblem::SecureConnection : ServerCheckProblem::ConnectionFailed;
        // These kinds, arriving without a status, end as ConnectionFailed below.
        case HttpError::Kind::HttpStatus:
        case HttpError::Kind::RedirectRefused:
        case HttpError::Kind::Cancelled:
        case HttpError::Kind::Other: break;
        }
        return ServerCheckProblem::ConnectionFailed;
    } catch (...) {
        // An answer that is no bootstrap description.
        return ServerCheckProblem::NotKorvelServer;
    }
}

bool isConnectionProblem(ServerCheckProblem problem)
{
    // True only for the five problems where no connection came about. An unresolved name, an
    // overrun deadline or any answer gives false, since another scheme would not change them.
    switch (problem) {
    case ServerCheckProblem::ConnectionRefused:
    case ServerCheckProblem::TimedOut:
    case ServerCheckProblem::Certificate:
    case ServerCheckProblem::SecureConnection:
    case ServerCheckProblem::ConnectionFailed: return true;
    case ServerCheckProblem::HostNotFound:
    case ServerCheckProblem::TooSlow:
    case ServerCheckProblem::NotKorvelServer:
    case ServerCheckProblem::ServerError: break;
    }
    return false;
}
