#pragma once

#include "core/services/http_error.h"

#include <QString>

#include <exception>
#include <optional>

// What went wrong in the program's core, as kinds and data. The screens word
// it in the user's language; what the server said stays data.
struct AppError
{
    // What the program was doing.
    enum class Action {
        SignIn,
        Load,       // projects, boards, lists or cards
        Capture,    // taking a card from the quick-add form
        CreateCard,
        UpdateCard,
        DeleteCard,
        SignOut,
    };
    // Why it did not work.
    enum class Cause {
        Unreachable,    // no reply came: `network` says why
        ServerStatus,    // the server refused: `status`, and its own words in `detail`
        UnreadableReply, // a reply the program cannot use
        NoListSelected,  // nowhere to put a card
        NotSaved,        // the settings could not be stored; `detail` may name where
        Other,
    };

    Action action = Action::Load;
    Cause cause = Cause::Other;
    HttpError::Kind network = HttpError::Kind::Other;
    std::optional<int> status = {};
    // Shown as data beside the words for the cause; short and free of markup,
    // since a server may send a whole page.
    QString detail = {};

    // The failure behind `failure`, while doing `action`.
    static AppError from(Action action, const std::exception_ptr &failure);

    bool operator==(const AppError &) const = default;
};

// For logs and test output; never shown to the user.
QString debugText(const AppError &error);
