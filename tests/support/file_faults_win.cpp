#include "support/file_faults.h"

// None of the faults can be made here (see the header): the tests that need
// them skip with the reason below.
namespace TestSupport {

QString fileFaultsMissing()
{
    return QStringLiteral("Windows has no file size limit per process nor a small disk of a test's own, "
                          "and under Wine, run as root, read-only files can be written");
}

bool obeyFilePermissions()
{
    return true;
}

FileSizeLimit::FileSizeLimit(qint64)
{
}

FileSizeLimit::~FileSizeLimit() = default;

SmallDisk::SmallDisk(const QString &folder, qint64) : m_folder(folder)
{
}

SmallDisk::~SmallDisk() = default;

bool SmallDisk::fill(qint64)
{
    return false;
}

void SmallDisk::free()
{
}

} // namespace TestSupport
