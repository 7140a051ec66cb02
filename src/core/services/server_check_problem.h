#pragma once

#include <exception>

// Why the check of a server address failed, in the words a user can act on.
enum class ServerCheckProblem {
    HostNotFound,      // no computer has that name
    ConnectionRefused, // the computer is there, nothing answers at that port
    TimedOut,          // no answer at all
    TooSlow,           // an answer too slow to come whole within the deadline
    Certificate,       // the server's certificate is not trusted
    SecureConnection,  // no secure connection came about (plain HTTP at that port, say)
    NotKorvelServer,   // something answered, but not as a KORVEL server
    ServerError,       // the server answered that it failed
    ConnectionFailed,  // anything else on the way
};

// The problem behind a failure of KorvelApi::checkServer, for an https
// address when `secure`: a connection closed before any answer there is most
// often a server without TLS at that port.
ServerCheckProblem serverCheckProblem(const std::exception_ptr &failure, bool secure);

// Whether the connection itself did not come about, so that a plain HTTP
// address in place of an assumed HTTPS one may fare better.
bool isConnectionProblem(ServerCheckProblem problem);
