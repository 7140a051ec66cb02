#pragma once

#include <QString>

// Real file-system faults for tests, made by the kernel rather than faked.
// Windows makes none of them for a test: it has no file size limit per
// process and mounts no file system for a user, and under Wine, which runs
// as root here, the read-only attribute stops no write. There nothing below
// has an effect, and fileFaultsMissing() says so.
namespace TestSupport {

// Empty where the faults below can be made; otherwise why not, for QSKIP.
QString fileFaultsMissing();

// Makes file permissions apply to this process even when it runs as root
// (which may read and write any file): drops the capabilities that bypass
// them, for good. False when they could not be dropped.
bool obeyFilePermissions();

// While it lives, no file of this process may grow beyond `bytes`: a write
// past it fails with EFBIG, as a write to a full disk fails with ENOSPC.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    unsigned long long m_before = 0;
};

// A small, empty tmpfs mounted on `folder` (created if needed) while it
// lives; a real full disk once `bytes` are used. Needs root.
class SmallDisk
{
public:
    SmallDisk(const QString &folder, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    // Fills it up to the last `leftBytes`.
    bool fill(qint64 leftBytes);
    // Frees what fill() took.
    void free();

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace TestSupport
