#pragma once

#include "core/providers/quick_add_draft.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

// Whom a draft belongs to: one user on one server.
struct DraftAccount
{
    QString serverUrl = {};
    // Empty while it is not known yet who is signed in.
    QString userId = {};

    bool operator==(const DraftAccount &) const = default;
};

// The quick-add form's unsent input, kept on disk so that quitting, the end
// of the desktop session, a signal or a crash does not lose it.
//
// The file holds one draft per account; only the draft of the account
// signed in is shown. Changes are written together, at most one write per
// delay while the user types, and at once on flush() (quit, destruction).
// Every write is atomic (a failed one leaves the file as it was) and the
// file and its folder are the owner's alone.
class DraftStore : public QObject
{
    Q_OBJECT

public:
    // The file in the user's data folder, beside the outbox.
    static QString defaultFilePath();
    static constexpr std::chrono::milliseconds defaultDelay{300};

    explicit DraftStore(QString filePath = defaultFilePath(), QObject *parent = nullptr);
    // Writes what is still waiting.
    ~DraftStore() override;

    QString filePath() const { return m_filePath; }
    // How long a change may wait to be written together with the next ones.
    void setDelay(std::chrono::milliseconds delay) { m_timer.setInterval(delay); }

    // Reads the file. One that cannot be read is set aside under another
    // name and ignored: false then, and no draft is offered from it.
    bool load();

    // Who the form is for, as far as known. With `assumeLast` and no user
    // known yet (a stored sign-in before the server has said whose it is),
    // the draft saved last on that server is taken as this sign-in's.
    // True when the draft shown changes.
    enum class Unknown { ShowNothing, AssumeLast };
    bool setAccount(const DraftAccount &account, Unknown unknown = Unknown::ShowNothing);
    // The account the shown draft belongs to.
    const DraftAccount &account() const { return m_account; }

    const QuickAddDraft &draft() const { return m_draft; }
    // The form as it is now, for the account shown; an empty one removes
    // the account's draft. Written after the delay at the latest.
    void keep(const QuickAddDraft &draft);
    // Writes what is waiting now; true when the file holds every draft kept.
    bool flush();
    // Nothing waits to be written.
    bool isSaved() const { return !m_waiting; }

private:
    struct Entry
    {
        DraftAccount account = {};
        QuickAddDraft draft = {};
        QDateTime savedAt = {};
    };

    const Entry *_find(const DraftAccount &account) const;
    const Entry *_lastOn(const QString &serverUrl) const;
    void _put(const DraftAccount &account, const QuickAddDraft &draft);
    bool _write();

    QString m_filePath;
    // Every account's draft, the one changed last at the end.
    QList<Entry> m_entries;
    DraftAccount m_account;
    QuickAddDraft m_draft;
    bool m_waiting = false;
    QTimer m_timer;
};
