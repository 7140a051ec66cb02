#pragma once

#include <QString>

#include <sys/resource.h>

// Real file-system faults for tests, made by the kernel rather than faked.
namespace TestSupport {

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
    rlimit m_before{};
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
