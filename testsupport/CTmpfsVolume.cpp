/*
 * Mounts a small tmpfs over a temporary folder, so that tests can meet a full or read-only disk
 * for real. Mounting needs privileges the process may lack; the constructor then keeps the reason
 * in m_why and leaves m_mounted false.
 */
#include "testsupport/CTmpfsVolume.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

CTmpfsVolume::CTmpfsVolume(int sizeKiB)
{
    if (!m_dir.isValid()) {
        m_why = QString::fromUtf8("no temporary folder");
        return;
    }
    // For 64 this gives "size=64k,mode=0755".
    const QByteArray options = "size=" + QByteArray::number(sizeKiB) + "k,mode=0755";
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) != 0) {
        m_why = QString::fromUtf8("cannot mount a tmpfs here (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
}

CTmpfsVolume::~CTmpfsVolume()
{
    // MNT_DETACH unmounts even while files are open. This runs before m_dir is destroyed, so the
    // mount no longer covers the folder by then.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool CTmpfsVolume::Fill()
{
    const int fd = ::open(QFile::encodeName(Path(QString::fromUtf8(".filler"))).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    char block[4096];
    std::memset(block, 'F', sizeof block);
    // Whole blocks first, then single bytes into what the last block left.
    std::size_t chunk = sizeof block;
    for (;;) {
        const ssize_t written = ::write(fd, block, chunk);
        if (written > 0)
            continue;
        if (written < 0 && errno == EINTR)
            continue;
        // No room for a block can still leave room for less, so only ENOSPC on a single byte ends
        // the loop.
        if (written < 0 && errno == ENOSPC && chunk > 1) {
            chunk = 1;
            continue;
        }
        break;
    }
    // Read before close, which may change errno.
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

bool CTmpfsVolume::MakeReadOnly()
{
    // A remount sets the flags anew, so nosuid and nodev are repeated.
    return m_mounted && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                                MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}
