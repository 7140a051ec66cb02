#include "core/services/capture_outbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QByteArray header = R"({"format":"korvel-notes-outbox","version":1})";
constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool ensureFolder(const QString &filePath)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    // Captures are private notes: the folder is the owner's alone.
    return QFile::setPermissions(folder, ownerOnly | QFileDevice::ExeOwner);
}

} // namespace

QString CaptureOutbox::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/outbox.jsonl"_L1;
}

CaptureOutbox::CaptureOutbox(QString filePath, QObject *parent) : QObject(parent), m_filePath(std::move(filePath))
{
}

bool CaptureOutbox::load()
{
    m_captures.clear();
    QFile file(m_filePath);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bool damaged = false;
    bool first = true;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        if (first) {
            first = false;
            if (document.isObject() && document.object().contains("format"_L1))
                continue;
        }
        std::optional<Capture> capture;
        if (error.error == QJsonParseError::NoError && document.isObject())
            capture = Capture::fromJson(document.object());
        if (!capture || find(capture->id)) {
            damaged = true;
            continue;
        }
        m_captures.append(*capture);
    }
    file.close();
    if (damaged) {
        // Keep what could not be read for the user (or support) to look at.
        const QString aside = m_filePath + ".damaged-"_L1 + QDateTime::currentDateTimeUtc().toString(u"yyyyMMddHHmmss"_s);
        QFile::copy(m_filePath, aside);
        QFile::setPermissions(aside, ownerOnly);
        save();
    }
    Q_EMIT changed();
    return !damaged;
}

std::optional<Capture> CaptureOutbox::find(const QString &id) const
{
    const auto it = std::find_if(m_captures.cbegin(), m_captures.cend(), [&](const Capture &c) { return c.id == id; });
    if (it == m_captures.cend())
        return std::nullopt;
    return *it;
}

bool CaptureOutbox::add(const Capture &capture)
{
    m_captures.append(capture);
    const bool saved = save();
    Q_EMIT changed();
    return saved;
}

bool CaptureOutbox::update(const Capture &capture)
{
    const auto it = std::find_if(m_captures.begin(), m_captures.end(), [&](const Capture &c) { return c.id == capture.id; });
    if (it == m_captures.end())
        return false;
    *it = capture;
    const bool saved = save();
    Q_EMIT changed();
    return saved;
}

bool CaptureOutbox::remove(const QString &id)
{
    const qsizetype removed = m_captures.removeIf([&](const Capture &c) { return c.id == id; });
    if (removed == 0)
        return false;
    const bool saved = save();
    Q_EMIT changed();
    return saved;
}

bool CaptureOutbox::save()
{
    if (!ensureFolder(m_filePath))
        return false;
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Before any capture is written: the new file is the owner's alone.
    file.setPermissions(ownerOnly);
    QByteArray text = header + '\n';
    for (const Capture &capture : std::as_const(m_captures))
        text += QJsonDocument(capture.toJson()).toJson(QJsonDocument::Compact) + '\n';
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
