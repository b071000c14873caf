#pragma once
// A small file system of the test's own (a tmpfs mounted into a temporary folder) that can be
// filled up, so that a test sees what a full disk does to the code under test. Mounting needs
// root (the tests run as root); where it is not allowed IsMounted() is false and Why() says why,
// for GTEST_SKIP.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class CTmpfsVolume {
public:
    explicit CTmpfsVolume(int sizeKiB = 1024)
    {
        if (!m_dir.isValid()) {
            m_why = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(sizeKiB) + "k,mode=0755";
        if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData()) != 0) {
            m_why = QStringLiteral("cannot mount a tmpfs here (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
    }
    ~CTmpfsVolume()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    CTmpfsVolume(const CTmpfsVolume&) = delete;
    CTmpfsVolume& operator=(const CTmpfsVolume&) = delete;

    bool IsMounted() const { return m_mounted; }
    const QString& Why() const { return m_why; }
    QString Path(const QString& name = QString()) const
    {
        return name.isEmpty() ? m_dir.path() : m_dir.path() + QLatin1Char('/') + name;
    }

    // Takes every free block with a filler file; true when the volume is full afterwards.
    bool Fill()
    {
        const int fd = ::open(QFile::encodeName(Path(QStringLiteral(".filler"))).constData(),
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
            if (written < 0 && errno == ENOSPC && chunk > 1) {
                chunk = 1;
                continue;
            }
            break;
        }
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
};
