/*
 * Sorts a caught failure into an AppError by rethrowing it and matching its type, and renders an
 * AppError as one line for logs. HTTP failures that carry a status keep the server's own words,
 * cut short by bodyText; other failures set only a cause.
 */
#include "core/providers/app_error.h"

#include "core/models/json_reader.h"
#include "core/models/models.h"
#include "core/services/api_exception.h"
#include "core/services/app_settings.h"
#include "core/services/outside_text.h"
#include "core/services/storage_service.h"

#include <QJsonValue>

using namespace Qt::StringLiterals;

namespace {

// What a server said in a refusal, as the user may see it: its message when
// it gave one, a string body as it is, other JSON in compact form. Kept short
// and free of markup: a server may send a whole HTML page or megabytes.
QString bodyText(const QJsonValue &body)
{
    constexpr qsizetype maxChars = 300;
    if (body.isNull() || body.isUndefined())
        return {};
    if (body.isString())
        return OutsideText::bounded(OutsideText::withoutMarkup(body.toString()), maxChars);
    // Only an object with a string "message" takes this branch; an array, or an object without
    // one, falls through to its compact JSON form.
    if (body[u"message"_s].isString())
        return OutsideText::bounded(OutsideText::withoutMarkup(body[u"message"_s].toString()), maxChars);
    return OutsideText::bounded(JsonReader::textForm(body), maxChars);
}

} // namespace

AppError AppError::from(Action action, const std::exception_ptr &failure)
{
    AppError error{.action = action};
    try {
        // Rethrowing the stored exception lets plain catch clauses choose the cause by type;
        // anything unmatched keeps Cause::Other.
        std::rethrow_exception(failure);
    } catch (const HttpError &http) {
        error.network = http.kind();
        // A status means the server did reply, so it wins over the kind: a 503 gives ServerStatus,
        // status 503 and the body's message as detail.
        if (http.statusCode()) {
            error.cause = Cause::ServerStatus;
            error.status = http.statusCode();
            error.detail = bodyText(http.body());
        } else if (http.kind() == HttpError::Kind::TooLarge) {
            error.cause = Cause::UnreadableReply;
        } else if (http.kind() != HttpError::Kind::Cancelled) {
            error.cause = Cause::Unreachable;
        }
    } catch (const ApiException &) {
        error.cause = Cause::UnreadableReply;
    } catch (const JsonTypeError &) {
        error.cause = Cause::UnreadableReply;
    } catch (const UnusableRecord &) {
        error.cause = Cause::UnreadableReply;
    } catch (const SettingsWriteError &) {
        error.cause = Cause::NotSaved;
    } catch (const SettingsDecodeError &) {
        error.cause = Cause::NotSaved;
    } catch (...) {
        // Other stays.
    }
    return error;
}

QString debugText(const AppError &error)
{
    // Both tables are indexed by the enum's underlying value, so they follow the enums'
    // declaration order; a new Action or Cause needs an entry here.
    static const char *const actions[] = {"sign-in", "load", "capture", "create card", "update card",
                                          "delete card", "sign-out"};
    static const char *const causes[] = {"unreachable", "server status", "unreadable reply", "no list selected",
                                         "not saved", "other"};
    QString text = QString::fromLatin1(actions[int(error.action)]) + u": "_s
        + QString::fromLatin1(causes[int(error.cause)]);
    if (error.cause == AppError::Cause::Unreachable)
        text += u" (network failure %1)"_s.arg(int(error.network));
    // Load, ServerStatus, 404, detail "Not found" gives "load: server status 404: Not found".
    if (error.status)
        text += u' ' + QString::number(*error.status);
    if (!error.detail.isEmpty())
        text += u": "_s + error.detail;
    return text;
}
