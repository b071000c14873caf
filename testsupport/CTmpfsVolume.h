#pragma once
// A small file system of the test's own (a tmpfs mounted into a temporary folder) that can be
// filled up, so that a test sees what a full disk does to the code under test. Mounting needs
// root (the tests run as root); where it is not allowed IsMounted() is false and Why() says why,
// for GTEST_SKIP.
#include <QString>
#include <QTemporaryDir>

class CTmpfsVolume {
public:
    explicit CTmpfsVolume(int sizeKiB = 1024);
    ~CTmpfsVolume();
    CTmpfsVolume(const CTmpfsVolume&) = delete;
    CTmpfsVolume& operator=(const CTmpfsVolume&) = delete;

    bool IsMounted() const { return m_mounted; }
    const QString& Why() const { return m_why; }
    QString Path(const QString& name = QString()) const
    {
        return name.isEmpty() ? m_dir.path() : m_dir.path() + QLatin1Char('/') + name;
    }

    // Takes every free block with a filler file; true when the volume is full afterwards.
    bool Fill();
    // Mounts the volume again read-only (a folder no one may write, root neither).
    bool MakeReadOnly();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
};
