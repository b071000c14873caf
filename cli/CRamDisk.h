#pragma once
// Dump of the target's RAM disk into a file. No target the console serves offers it, so the
// job never starts and the console reports the step as not supported.
#include <QString>

class CRamDisk {
public:
    bool IsSupported() const { return false; }
    // Refused: false, nothing started.
    bool Start(const QString& dumpPath);
    bool IsRunning() const { return m_isRunning; }

private:
    bool m_isRunning = false;
};
