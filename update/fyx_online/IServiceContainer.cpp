#include "fyx_online/IServiceContainer.h"

#include "fyx_online/FyxTrace.h"
#include "fyx_online/IService.h"

IServiceContainer::IServiceContainer(IService* service) : m_srv(service)
{
    if (m_srv) {
        DebugPrint("Set srv(0x%08X)\n", TraceId(m_srv));
        m_srv->OnAttach();
    } else {
        DebugPrint("Set srv(NULL)\n");
    }
}

IServiceContainer::~IServiceContainer()
{
    if (m_srv) {
        DebugPrint("Delete srv(0x%08X)\n", TraceId(m_srv));
        delete m_srv;
    }
}

void IServiceContainer::Reset(IService* next)
{
    if (m_srv) {
        DebugPrint("Reset: delete srv(0x%08X)\n", TraceId(m_srv));
        delete m_srv;
    }
    m_srv = next;
    DebugPrint("Reset: set srv(0x%08X)\n", TraceId(m_srv));
    if (m_srv)
        m_srv->OnAttach();
}

int IServiceContainer::Run()
{
    if (!m_srv)
        return 0;
    m_srv->Prepare();
    const int error = m_srv->Invoke();
    const int result = error != 0 ? m_srv->OnFailure(error) : m_srv->OnResult();
    m_srv->OnFinish();
    return result;
}

int IServiceContainer::Cancel()
{
    return m_srv ? m_srv->Cancel() : 0;
}
