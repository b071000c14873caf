#include "common/TIniFile.h"

#include <mutex>

struct PortableCriticalSection::Impl {
    std::recursive_mutex m_mutex;
};

PortableCriticalSection::PortableCriticalSection() : m_impl(new Impl) {}

PortableCriticalSection::~PortableCriticalSection() = default;

void PortableCriticalSection::Lock()
{
    m_impl->m_mutex.lock();
}

void PortableCriticalSection::Unlock()
{
    m_impl->m_mutex.unlock();
}

bool PortableCriticalSection::TryLock()
{
    return m_impl->m_mutex.try_lock();
}
