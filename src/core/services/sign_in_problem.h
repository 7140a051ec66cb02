#pragma once

#include <exception>

// Why a sign-in did not get through, as far as the user can act on it.
enum class SignInProblem {
    InvalidCredentials,   // the server refused the user name or password
    ServerUnreachable,    // no answer: address unknown, refused, timed out, broken
    ServerTooSlow,        // an answer too slow to come whole within the request's deadline
    SingleSignOnRequired, // the account signs in through single sign-on only
    AdminLoginRequired,   // the server waits for its administrator's first sign-in
    PendingSignInExpired, // the terms were accepted too late
    ServerFailed,         // any other refusal or an answer that made no sense
};

// The problem behind a failure of KorvelApi::login (or acceptTerms, with
// `acceptingTerms`: there a refusal means the pending sign-in ran out).
SignInProblem signInProblem(const std::exception_ptr &failure, bool acceptingTerms = false);
