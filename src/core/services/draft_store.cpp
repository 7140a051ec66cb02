/*
 * Keeps one quick-add draft per account in a JSON file. load() reads and checks every entry into
 * m_entries; setAccount() picks the entry whose draft is shown; keep() stores the form through
 * _put(), which sets m_waiting and arms the single-shot timer. flush() and _write() then replace
 * the whole file at once through QSaveFile. m_account and m_draft mirror one entry of m_entries,
 * so load() should come before setAccount() for a stored draft to be found.
 */
#include "core/services/draft_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Both must match on load; a file with another format or version is copied aside as unreadable.
const QString format = u"korvel-notes-draft"_s;
constexpr int version = 1;
constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Far above any form's content: a larger file is not one of ours.
constexpr qint64 maxFileSize = 16 * 1024 * 1024;

// False when either the folders cannot be made or their permissions cannot be set, and _write()
// then writes nothing. ExeOwner is needed so that the owner can still enter the folder.
bool ensureFolder(const QString &filePath)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    // Drafts are private notes: the folder is the owner's alone.
    return QFile::setPermissions(folder, ownerOnly | QFileDevice::ExeOwner);
}

QJsonArray toArray(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

// Only strings count; anything else makes the entry unreadable.
std::optional<QStringList> toStringList(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isString())
            return std::nullopt;
        list.append(item.toString());
    }
    return list;
}

// savedAt is written with milliseconds in ISO form, the same form load() parses it with.
QJsonObject toJson(const DraftAccount &account, const QuickAddDraft &draft, const QDateTime &savedAt)
{
    return QJsonObject{
        {u"serverUrl"_s, account.serverUrl},
        {u"userId"_s, account.userId},
        {u"savedAt"_s, savedAt.toString(Qt::ISODateWithMs)},
        {u"boardId"_s, draft.boardId},
        {u"listId"_s, draft.listId},
        {u"title"_s, draft.title},
        {u"description"_s, draft.description},
        {u"labelIds"_s, toArray(draft.labelIds)},
        {u"memberIds"_s, toArray(draft.memberIds)},
    };
}

// A missing key yields an undefined value, so absent fields fail just like fields of the wrong
// type.
bool isText(const QJsonObject &object, const QString &key)
{
    return object.value(key).isString();
}

} // namespace

QString DraftStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/draft.json"_L1;
}

DraftStore::DraftStore(QString filePath, QObject *parent) : QObject(parent), m_filePath(std::move(filePath))
{
    // Single-shot, so the first change after a write decides when the next write happens.
    m_timer.setSingleShot(true);
    m_timer.setInterval(defaultDelay);
    connect(&m_timer, &QTimer::timeout, this, &DraftStore::flush);
    // Quitting writes at once what the delay still holds back.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &DraftStore::flush);
}

DraftStore::~DraftStore()
{
    // The result of the last flush is dropped here; nothing can report a failed write.
    flush();
}

bool DraftStore::load()
{
    // Entries from a previous load are dropped first. A missing file is no error: no drafts, true.
    m_entries.clear();
    QFile file(m_filePath);
    if (!file.exists())
        return true;
    // An oversized or unopenable file leaves root empty, so the loop below adds nothing and the
    // file is set aside.
    bool readable = file.size() <= maxFileSize && file.open(QIODevice::ReadOnly);
    QJsonObject root;
    if (readable) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        // A document that is not an object gives an empty object here, and the loop then finds no
        // drafts.
        root = document.object();
        readable = error.error == QJsonParseError::NoError && document.isObject()
                && root.value(u"format"_s).toString() == format && root.value(u"version"_s).toInt() == version
                && root.value(u"drafts"_s).isArray();
    }
    // Runs on whatever root holds, so entries of a file whose header failed still load if each one
    // is complete on its own.
    for (const QJsonValue &value : root.value(u"drafts"_s).toArray()) {
        const QJsonObject object = value.toObject();
        const std::optional<QStringList> labels = toStringList(object.value(u"labelIds"_s));
        const std::optional<QStringList> members = toStringList(object.value(u"memberIds"_s));
        const bool complete = isText(object, u"serverUrl"_s) && isText(object, u"userId"_s)
                           && isText(object, u"boardId"_s) && isText(object, u"listId"_s)
                           && isText(object, u"title"_s) && isText(object, u"description"_s) && labels && members;
        // One broken entry marks the file for setting aside, but the entries after it still load.
        if (!complete) {
            readable = false;
            continue;
        }
        // savedAt is not checked; text that does not parse gives an invalid QDateTime.
        m_entries.append({
            .account = {object.value(u"serverUrl"_s).toString(), object.value(u"userId"_s).toString()},
            .draft = {.boardId = object.value(u"boardId"_s).toString(),
                      .listId = object.value(u"listId"_s).toString(),
                      .title = object.value(u"title"_s).toString(),
                      .description = object.value(u"description"_s).toString(),
                      .labelIds = *labels,
                      .memberIds = *members},
            .savedAt = QDateTime::fromString(object.value(u"savedAt"_s).toString(), Qt::ISODateWithMs),
        });
    }
    file.close();
    if (!readable) {
        // Kept for the user (or support) to look at; what could not be read
        // is never offered as a draft, what could be stays.
        const QString aside = m_filePath + ".damaged-"_L1
                            + QDateTime::currentDateTimeUtc().toString(u"yyyyMMddHHmmss"_s);
        // The copy's name ends in the UTC time as fourteen digits. A failed copy is ignored; the
        // original stays until the next write replaces it with the entries that loaded.
        if (QFile::copy(m_filePath, aside))
            QFile::setPermissions(aside, ownerOnly);
    }
    return readable;
}

bool DraftStore::setAccount(const DraftAccount &account, Unknown unknown)
{
    if (account == m_account)
        return false;
    // For example, a stored draft under (server A, "") followed by setAccount(A, "u1") moves it to
    // u1 in the branch below and returns false, since the shown draft stays the same.
    const bool sameServer = !account.serverUrl.isEmpty() && account.serverUrl == m_account.serverUrl;
    // Signed in again where the draft was written; whose it is shows soon.
    if (sameServer && account.userId.isEmpty())
        return false;
    // Now it is known who typed while it was not: it is theirs.
    if (sameServer && m_account.userId.isEmpty() && !m_draft.isEmpty()) {
        // Storing an empty draft removes the entry of the unknown user; the same text is then
        // stored under the known account.
        _put(m_account, {});
        m_account = account;
        _put(m_account, m_draft);
        return false;
    }
    // The previous account's waiting changes are written before another draft is shown.
    flush();
    // A known user gets only an exact match; an unknown one gets the newest entry on the server
    // with AssumeLast, or nothing. m_account then takes that entry's user id.
    const Entry *entry = !account.userId.isEmpty()         ? _find(account)
                       : unknown == Unknown::AssumeLast ? _lastOn(account.serverUrl)
                                                        : nullptr;
    m_account = entry ? entry->account : account;
    const QuickAddDraft shown = entry ? entry->draft : QuickAddDraft();
    // Switching between two accounts that both have no draft returns false.
    if (shown == m_draft)
        return false;
    m_draft = shown;
    return true;
}

void DraftStore::keep(const QuickAddDraft &draft)
{
    if (draft == m_draft)
        return;
    m_draft = draft;
    // No one signed in: nobody to keep it for.
    if (!m_account.serverUrl.isEmpty())
        _put(m_account, m_draft);
}

const DraftStore::Entry *DraftStore::_find(const DraftAccount &account) const
{
    const auto it = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                 [&](const Entry &entry) { return entry.account == account; });
    return it == m_entries.cend() ? nullptr : &*it;
}

const DraftStore::Entry *DraftStore::_lastOn(const QString &serverUrl) const
{
    // The search runs backward because _put() appends each changed entry, so the last one on the
    // server is found first.
    const auto it = std::find_if(m_entries.crbegin(), m_entries.crend(),
                                 [&](const Entry &entry) { return entry.account.serverUrl == serverUrl; });
    return it == m_entries.crend() ? nullptr : &*it;
}

void DraftStore::_put(const DraftAccount &account, const QuickAddDraft &draft)
{
    // Removing and then appending keeps at most one entry per account and moves it to the end; an
    // empty draft only removes.
    m_entries.removeIf([&](const Entry &entry) { return entry.account == account; });
    if (!draft.isEmpty())
        m_entries.append({account, draft, QDateTime::currentDateTimeUtc()});
    m_waiting = true;
    // Not restarted by every key: while typing goes on, it is still written
    // once per delay, which bounds what a crash can take.
    if (!m_timer.isActive())
        m_timer.start();
}

bool DraftStore::flush()
{
    // On a failed write m_waiting stays true, so the next flush() tries again, but the timer
    // starts again only with the next _put().
    m_timer.stop();
    if (!m_waiting)
        return true;
    if (!_write())
        return false;
    m_waiting = false;
    return true;
}

bool DraftStore::_write()
{
    if (!ensureFolder(m_filePath))
        return false;
    QJsonArray drafts;
    for (const Entry &entry : std::as_const(m_entries))
        drafts.append(toJson(entry.account, entry.draft, entry.savedAt));
    const QJsonObject root{{u"format"_s, format}, {u"version"_s, version}, {u"drafts"_s, drafts}};
    const QByteArray text = QJsonDocument(root).toJson(QJsonDocument::Compact) + '\n';
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Before any text is written: the new file is the owner's alone.
    file.setPermissions(ownerOnly);
    // A short write or failed flush discards the temporary file and the old file stays as it was;
    // commit() puts the new one in its place.
    if (file.write(text) != text.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
