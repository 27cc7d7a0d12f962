/*
 * Lets tests that run as root meet permission errors, by dropping two capabilities from the
 * thread's effective set and putting them back in the destructor. MakeReadOnly() and
 * MakeWritable() set the permissions such tests run into.
 */
#include "tests/support/FilePermissions.h"

#include <QFile>
#include <QFileInfo>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool CapGet(__user_cap_data_struct (&data)[2])
{
    // Pid 0 means the calling thread; version 3 splits the sets over two 32-bit structs, hence the
    // array of two.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool CapSet(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

ObeyFilePermissions::ObeyFilePermissions()
{
    __user_cap_data_struct data[2]{};
    if (!CapGet(data) || (data[0].effective & kOverrides) == 0)
        return;
    m_effective = data[0].effective;
    // Only the effective set shrinks; the permitted set keeps its bits, without which the
    // destructor could not raise them again.
    data[0].effective &= ~kOverrides;
    m_dropped = CapSet(data);
}

ObeyFilePermissions::~ObeyFilePermissions()
{
    if (!m_dropped)
        return;
    __user_cap_data_struct data[2]{};
    if (CapGet(data)) {
        data[0].effective = m_effective;
        CapSet(data);
    }
}

bool MakeReadOnly(const QString& path)
{
    const QFile::Permissions read =
        QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions search =
        QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    // A folder keeps its search bits, or the files in it could not be reached.
    return QFile::setPermissions(path, QFileInfo(path).isDir() ? read | search : read);
}

bool MakeWritable(const QString& path)
{
    return QFile::setPermissions(path,
                                 QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
}
