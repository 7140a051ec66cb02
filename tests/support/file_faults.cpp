/*
 * Makes real file-system faults on Linux. obeyFilePermissions strips root's permission-bypassing
 * capabilities. FileSizeLimit lowers the soft file size limit while it lives. SmallDisk mounts a
 * size-capped tmpfs; fill() shrinks its free space with a single filler file and free() deletes
 * that file again.
 */
#include "support/file_faults.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>

#include <csignal>
#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace TestSupport {

namespace {
const QString fillerName = QStringLiteral(".filler");
}

QString fileFaultsMissing()
{
    // Empty, because every fault here can be made on this platform.
    return {};
}

bool obeyFilePermissions()
{
    // Permissions already bind a process that is not root.
    if (geteuid() != 0)
        return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    // From the permitted set too: access() checks root against that one.
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        // Version 3 of the interface holds 32 capability bits per array entry, so capability n
        // lives in entry n / 32 at bit n % 32. Once it is gone from the permitted set, the process
        // cannot raise it again.
        data[capability / 32].effective &= ~(1u << (capability % 32));
        data[capability / 32].permitted &= ~(1u << (capability % 32));
        data[capability / 32].inheritable &= ~(1u << (capability % 32));
    }
    return syscall(SYS_capset, &header, data) == 0;
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    // The signal a write past the limit raises would end the test.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes, and the destructor puts the saved value back. The signal stays
    // ignored afterwards.
    m_before = limit.rlim_cur;
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_before);
    setrlimit(RLIMIT_FSIZE, &limit);
}

SmallDisk::SmallDisk(const QString &folder, qint64 bytes) : m_folder(folder)
{
    QDir().mkpath(folder);
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=700";
    // m_mounted records whether the mount succeeded, which needs root; the destructor unmounts
    // only what was mounted.
    m_mounted = mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    // A lazy detach succeeds even while files under the folder are still open.
    if (m_mounted)
        umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

bool SmallDisk::fill(qint64 leftBytes)
{
    QFile filler(QDir(m_folder).filePath(fillerName));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray block(4096, 'x');
    // Each write is flushed so that bytesAvailable sees it. For example, 9000 bytes of room above
    // leftBytes are filled with writes of 4096, 4096 and 808 bytes. A failed write ends the loop.
    while (QStorageInfo(m_folder).bytesAvailable() > leftBytes) {
        const qint64 room = QStorageInfo(m_folder).bytesAvailable() - leftBytes;
        if (filler.write(block.left(qsizetype(std::min<qint64>(room, block.size())))) <= 0 || !filler.flush())
            break;
    }
    return true;
}

void SmallDisk::free()
{
    QFile::remove(QDir(m_folder).filePath(fillerName));
}

} // namespace TestSupport
