#pragma once
// One log file of the simulated libraries (the device library's "QUIL_DLL.log", its C2K log,
// the connection manager's own log). Every line is flushed at once.
#include <mutex>

#include <QFile>
#include <QString>

class CSimDebugLog {
public:
    // Opens path, truncating it (fresh) or appending to it (cumulative). False when the file
    // cannot be opened; the log is then off.
    bool Open(const QString& path, bool append);
    void Close();
    bool IsOpen() const;
    QString Path() const;  // empty while off
    void WriteLine(const QString& text);

private:
    mutable std::mutex m_mutex;
    QFile m_file;
    QString m_path;
};
