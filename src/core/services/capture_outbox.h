#pragma once

#include "core/services/capture.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <optional>

// The captures that the server does not have yet, oldest first, kept in a
// file of their own so that they survive quitting, a crash and a restart.
//
// Every change is written at once and atomically (a new file replaces the
// old one only when it is complete and on disk), readable by the owner only.
// One capture per line after a header line, so that even a file cut short by
// something else loses at most its last entry.
//
// A write that fails (disk full, no permission) leaves the old file as it
// was; the change is kept in memory, said (diskProblem()), and written out
// as soon as the disk takes it again.
class CaptureOutbox : public QObject
{
    Q_OBJECT

public:
    enum class DiskProblem { None, DiskFull, NoPermission, Other };

    // The file in the user's data folder.
    static QString defaultFilePath();

    explicit CaptureOutbox(QString filePath = defaultFilePath(), QObject *parent = nullptr);

    QString filePath() const { return m_filePath; }

    // Reads the file. A file that cannot be read, or holds entries that
    // cannot, is kept aside under another name (setAsidePath()) and what
    // could be read of it is used. False when that happened.
    //
    // Captures from an earlier run may have reached the server although the
    // file could not say so any more: they are searched for before they are
    // sent again.
    bool load();

    const QList<Capture> &captures() const { return m_captures; }
    int count() const { return int(m_captures.size()); }
    std::optional<Capture> find(const QString &id) const;

    // Each writes the file before it returns; false when it could not be
    // written (the change is kept in memory and written out later).
    bool add(const Capture &capture);
    bool update(const Capture &capture);
    bool remove(const QString &id);

    // Why the last write failed; None while the file holds every capture.
    DiskProblem diskProblem() const { return m_problem; }
    // The system's words for it.
    QString diskProblemText() const { return m_problemText; }
    // Whether the capture, as it was taken, is in the file.
    bool isOnDisk(const QString &id) const { return m_onDisk.contains(id); }
    // The captures that only this run holds.
    QList<Capture> notOnDisk() const;

    // Where the last load kept an unreadable or damaged file; empty when none.
    QString setAsidePath() const { return m_setAsidePath; }
    // The user has seen it.
    void forgetSetAside();

    // How often a failed write is tried again by itself.
    void setRewritePause(std::chrono::milliseconds pause) { m_rewrite.setInterval(pause); }

Q_SIGNALS:
    void changed();
    // diskProblem() or setAsidePath() changed.
    void diskStateChanged();

private:
    bool save();
    bool writeFile();
    void setProblem(DiskProblem problem, const QString &text);
    void putAside(const QString &kind);

    QString m_filePath;
    QList<Capture> m_captures;
    QSet<QString> m_onDisk;
    DiskProblem m_problem = DiskProblem::None;
    QString m_problemText;
    QString m_setAsidePath;
    QTimer m_rewrite;
};
