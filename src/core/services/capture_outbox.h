#pragma once

#include "core/services/capture.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// The captures that the server does not have yet, oldest first, kept in a
// file of their own so that they survive quitting, a crash and a restart.
//
// Every change is written at once and atomically (a new file replaces the
// old one only when it is complete), readable by the owner only. One capture
// per line after a header line, so that even a file cut short by something
// else loses at most its last entry.
class CaptureOutbox : public QObject
{
    Q_OBJECT

public:
    // The file in the user's data folder.
    static QString defaultFilePath();

    explicit CaptureOutbox(QString filePath = defaultFilePath(), QObject *parent = nullptr);

    QString filePath() const { return m_filePath; }

    // Reads the file; what cannot be read is left in place under another
    // name rather than overwritten. False when the file exists but had to be
    // put aside that way.
    bool load();

    const QList<Capture> &captures() const { return m_captures; }
    int count() const { return int(m_captures.size()); }
    std::optional<Capture> find(const QString &id) const;

    // Each writes the file before it returns; false when it could not be
    // written (the change is kept in memory and written with the next one).
    bool add(const Capture &capture);
    bool update(const Capture &capture);
    bool remove(const QString &id);

Q_SIGNALS:
    void changed();

private:
    bool save();

    QString m_filePath;
    QList<Capture> m_captures;
};
