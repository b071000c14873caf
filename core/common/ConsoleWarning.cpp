#include "common/ConsoleWarning.h"

#include <QSet>

#include <cstdio>
#include <mutex>

void QuilWarnOnConsoleOnce(const QString& key, const QString& text)
{
    static std::mutex mutex;
    static QSet<QString> told;
    std::lock_guard<std::mutex> lock(mutex);
    if (told.contains(key))
        return;
    told.insert(key);
    // Straight to the stream: a message through Qt would go to the very log that failed.
    const QByteArray line = QByteArrayLiteral("Warning: ") + text.toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
    std::fflush(stderr);
}
