#include "common/CSupportQueryScope.h"

#include <mutex>

#include <QByteArray>

namespace {

constexpr int kNotSupported = 4;

thread_local CSupportQueryScope* t_innermost = nullptr;

std::mutex& RememberedMutex()
{
    static std::mutex mutex;
    return mutex;
}

QStringList& RememberedFailures()
{
    static QStringList failures;
    return failures;
}

}  // namespace

CSupportQueryScope::CSupportQueryScope() : m_outer(t_innermost)
{
    t_innermost = this;
}

CSupportQueryScope::~CSupportQueryScope()
{
    t_innermost = m_outer;
}

int CSupportQueryScope::Check(const char* query, int result)
{
    if (result != 0 && result != kNotSupported)
        Record(query, result);
    return result;
}

int CSupportQueryScope::Check(const char* query, int result, int notFound1, int notFound2)
{
    if (result != 0 && result != kNotSupported && result != notFound1 && (notFound2 == 0 || result != notFound2))
        Record(query, result);
    return result;
}

int CSupportQueryScope::CheckSupport(const char* function, int result)
{
    if (result != 0 && result != kNotSupported) {
        const QByteArray probe =
            QByteArrayLiteral("QuilCore_IsFunctionSupported(") + QByteArray(function ? function : "") + ')';
        Record(probe.constData(), result);
    }
    return result;
}

void CSupportQueryScope::Record(const char* query, int result)
{
    const QString text = QString::fromLatin1(query ? query : "query") + QStringLiteral(" failed: ") +
                         QString::number(result);
    {
        std::lock_guard<std::mutex> lock(RememberedMutex());
        if (!RememberedFailures().contains(text))
            RememberedFailures() << text;
    }
    if (t_innermost == nullptr)
        return;
    if (!t_innermost->m_failures.contains(text))
        t_innermost->m_failures << text;
}

QStringList CSupportQueryScope::Remembered()
{
    std::lock_guard<std::mutex> lock(RememberedMutex());
    return RememberedFailures();
}

void CSupportQueryScope::Forget()
{
    std::lock_guard<std::mutex> lock(RememberedMutex());
    RememberedFailures().clear();
}
