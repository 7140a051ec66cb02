/*
 * Builds the user-facing message for an AppError, one line per part: what the program was doing,
 * then why it failed, then, for a server status only, the server's own detail. actionText and
 * causeText map the error's enums to localized strings and return an empty string where they have
 * nothing to add. appErrorText joins the parts with newlines. Server text goes through
 * OutsideText::isolated, so its direction marks cannot reorder the lines around it.
 */
#include "ui/l10n/app_error_text.h"

#include "core/l10n/app_localizations.h"
#include "core/providers/app_error.h"
#include "core/services/outside_text.h"

#include <QStringList>

namespace {

QString actionText(AppError::Action action)
{
    switch (action) {
    case AppError::Action::SignIn: return AppLocalizations::errorSignInFailed();
    case AppError::Action::Load: return AppLocalizations::errorLoadFailed();
    case AppError::Action::Capture:
    case AppError::Action::CreateCard: return AppLocalizations::errorCardCreateFailed();
    case AppError::Action::UpdateCard: return AppLocalizations::errorCardUpdateFailed();
    case AppError::Action::DeleteCard: return AppLocalizations::errorCardDeleteFailed();
    // SignOut yields an empty string here, but appErrorText returns before it ever calls this for
    // a sign-out.
    case AppError::Action::SignOut: break;
    }
    return {};
}

QString unreachableText(HttpError::Kind kind)
{
    switch (kind) {
    case HttpError::Kind::HostNotFound: return AppLocalizations::errorHostNotFound();
    case HttpError::Kind::ConnectionRefused: return AppLocalizations::errorConnectionRefused();
    case HttpError::Kind::Timeout: return AppLocalizations::errorServerUnreachable();
    case HttpError::Kind::Deadline: return AppLocalizations::errorServerTooSlow();
    case HttpError::Kind::Certificate: return AppLocalizations::errorCertificate();
    case HttpError::Kind::Tls: return AppLocalizations::errorSecureConnection();
    case HttpError::Kind::HttpStatus:
    case HttpError::Kind::ConnectionClosed:
    case HttpError::Kind::RedirectRefused:
    case HttpError::Kind::Cancelled:
    case HttpError::Kind::TooLarge:
    case HttpError::Kind::Other: break;
    }
    // Every kind without a message of its own, HttpStatus included, ends up with the generic
    // connection-failed text.
    return AppLocalizations::errorConnectionFailed();
}

QString causeText(const AppError &error)
{
    switch (error.cause) {
    case AppError::Cause::Unreachable: return unreachableText(error.network);
    // A missing status code is passed as 0, so the message still gets a number.
    case AppError::Cause::ServerStatus: return AppLocalizations::errorServerStatus(error.status.value_or(0));
    case AppError::Cause::UnreadableReply: return AppLocalizations::errorUnreadableReply();
    case AppError::Cause::NoListSelected: return AppLocalizations::errorNoListSelected();
    case AppError::Cause::NotSaved:
    case AppError::Cause::Other: break;
    }
    return {};
}

} // namespace

QString appErrorText(const AppError &error)
{
    // A sign-out always happened; only its storing can have failed.
    if (error.action == AppError::Action::SignOut)
        return AppLocalizations::errorSignOutNotStored(OutsideText::isolated(error.detail));
    QStringList lines{actionText(error.action)};
    if (const QString cause = causeText(error); !cause.isEmpty())
        lines << cause;
    // The detail is shown only for a server status. For example, a failed load with status 503 and
    // detail "Maintenance" gives three lines: the load text, the status text and the isolated
    // detail.
    if (error.cause == AppError::Cause::ServerStatus && !error.detail.isEmpty())
        lines << OutsideText::isolated(error.detail);
    return lines.join(QLatin1Char('\n'));
}
