#include "core/services/capture_outbox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QByteArray header = R"({"format":"korvel-notes-outbox","version":1})";
constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Until the disk takes it again, a failed write is tried this often.
constexpr std::chrono::milliseconds defaultRewritePause{15000};

bool ensureFolder(const QString &filePath)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    // Captures are private notes: the folder is the owner's alone.
    return QFile::setPermissions(folder, ownerOnly | QFileDevice::ExeOwner);
}

QString stamp()
{
    return QDateTime::currentDateTimeUtc().toString(u"yyyyMMddHHmmss"_s);
}

// Why `bytes` could not be written to `filePath`, as far as the system lets us tell.
CaptureOutbox::DiskProblem problemWriting(const QString &filePath, qsizetype bytes)
{
    const QFileInfo file(filePath);
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists() || !folder.isWritable() || (file.exists() && (file.isDir() || !file.isWritable())))
        return CaptureOutbox::DiskProblem::NoPermission;
    const QStorageInfo storage(folder.absoluteFilePath());
    // Room for the new file beside the old one, with a little to spare.
    if (storage.isValid() && storage.bytesAvailable() < bytes + 64 * 1024)
        return CaptureOutbox::DiskProblem::DiskFull;
    return CaptureOutbox::DiskProblem::Other;
}

} // namespace

QString CaptureOutbox::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/outbox.jsonl"_L1;
}

CaptureOutbox::CaptureOutbox(QString filePath, QObject *parent) : QObject(parent), m_filePath(std::move(filePath))
{
    m_rewrite.setInterval(defaultRewritePause);
    connect(&m_rewrite, &QTimer::timeout, this, [this] {
        if (save())
            Q_EMIT changed();
    });
}

bool CaptureOutbox::load()
{
    m_captures.clear();
    m_onDisk.clear();
    const QFileInfo info(m_filePath);
    if (!info.exists() && !info.isSymLink())
        return true;
    QFile file(m_filePath);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        // Never written over: what it holds may be the user's only copy.
        putAside(u"unreadable"_s);
        Q_EMIT changed();
        return false;
    }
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
        // An earlier run may have sent it and then failed to write that down.
        if (capture->state == Capture::State::Waiting && capture->cardId.isEmpty())
            capture->state = Capture::State::Uncertain;
        m_captures.append(*capture);
        m_onDisk.insert(capture->id);
    }
    if (file.error() != QFileDevice::NoError)
        damaged = true;
    file.close();
    if (damaged) {
        putAside(u"damaged"_s);
        save();
    }
    Q_EMIT changed();
    return !damaged;
}

// Keeps the file for the user (or support) to look at: a damaged one as a
// copy (what could be read is written anew), an unreadable one moved away.
void CaptureOutbox::putAside(const QString &kind)
{
    const QString aside = m_filePath + u".%1-%2"_s.arg(kind, stamp());
    const bool kept = kind == "damaged"_L1 ? QFile::copy(m_filePath, aside) : QFile::rename(m_filePath, aside);
    if (kept) {
        QFile::setPermissions(aside, QFileInfo(aside).isDir() ? ownerOnly | QFileDevice::ExeOwner : ownerOnly);
        m_setAsidePath = aside;
    } else {
        m_setAsidePath = m_filePath; // left where it is
    }
    Q_EMIT diskStateChanged();
}

void CaptureOutbox::forgetSetAside()
{
    if (m_setAsidePath.isEmpty())
        return;
    m_setAsidePath.clear();
    Q_EMIT diskStateChanged();
}

std::optional<Capture> CaptureOutbox::find(const QString &id) const
{
    const auto it = std::find_if(m_captures.cbegin(), m_captures.cend(), [&](const Capture &c) { return c.id == id; });
    if (it == m_captures.cend())
        return std::nullopt;
    return *it;
}

QList<Capture> CaptureOutbox::notOnDisk() const
{
    QList<Capture> result;
    for (const Capture &capture : m_captures) {
        if (!m_onDisk.contains(capture.id))
            result.append(capture);
    }
    return result;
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
    if (!writeFile()) {
        m_rewrite.start();
        return false;
    }
    m_rewrite.stop();
    m_onDisk.clear();
    for (const Capture &capture : std::as_const(m_captures))
        m_onDisk.insert(capture.id);
    setProblem(DiskProblem::None, {});
    return true;
}

// Replaces the file only once the new one is whole and on disk; any failure
// on the way leaves the old one as it was.
bool CaptureOutbox::writeFile()
{
    QByteArray text = header + '\n';
    for (const Capture &capture : std::as_const(m_captures))
        text += QJsonDocument(capture.toJson()).toJson(QJsonDocument::Compact) + '\n';
    QSaveFile file(m_filePath);
    file.setDirectWriteFallback(false);
    const auto fail = [&](const QString &why) {
        setProblem(problemWriting(m_filePath, text.size()), why);
        return false;
    };
    if (!ensureFolder(m_filePath))
        return fail(u"Could not create the folder %1"_s.arg(QFileInfo(m_filePath).absolutePath()));
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // Before any capture is written: the new file is the owner's alone.
    file.setPermissions(ownerOnly);
    if (file.write(text) != text.size() || !file.flush()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

void CaptureOutbox::setProblem(DiskProblem problem, const QString &text)
{
    if (problem == m_problem && text == m_problemText)
        return;
    m_problem = problem;
    m_problemText = text;
    Q_EMIT diskStateChanged();
}
