#include "sim/base/CSimDebugLog.h"

#include "sim/base/CSimFiles.h"

#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "QuilOwnFile.h"

bool CSimDebugLog::Open(const QString& path, bool append)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_file.isOpen())
        m_file.close();
    m_path.clear();
    if (path.isEmpty())
        return false;
    // Through the one check of a place another user may reach, from the folder's descriptor:
    // never through a link (one planted where the log goes would have another file appended to
    // or truncated), never into a pipe or another user's file.
    std::string why;
    const int fd = quilfiles::OpenOwnFileIn(QFile::encodeName(path).toStdString(),
                                            O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC), 0600, &why);
    if (fd < 0)
        return false;
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Text | (append ? QIODevice::Append : QIODevice::NotOpen);
    if (!m_file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    m_path = path;
    return true;
}

void CSimDebugLog::Close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_file.isOpen())
        m_file.close();
    m_path.clear();
}

bool CSimDebugLog::IsOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_file.isOpen();
}

QString CSimDebugLog::Path() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_path;
}

void CSimDebugLog::WriteLine(const QString& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_file.isOpen())
        return;
    QByteArray line = QByteArray("[") + CSimFiles::TimeStamp().toUtf8() + "] " + text.toUtf8();
    line.replace('\n', ' ');
    line.append('\n');
    m_file.write(line);
    m_file.flush();
}
