#include "TremoComm/MuxLink.h"

#include "TremoComm/IoChannel.h"
#include "TremoComm/LoggingDataAcquiror.h"

namespace tremo {

MuxLink::MuxLink()
{
    for (std::size_t i = 0; i < m_cores.size(); ++i)
        m_demux.SetUpperParser(static_cast<int>(i), &m_cores[i]);
}

MuxLink::~MuxLink()
{
    Close();
    m_demux.ReleaseAcquirer();
}

int MuxLink::Open(const ConnectParams& params)
{
    m_demux.m_enabled = false;
    for (ZhqParserCore& core : m_cores)
        core.m_enabled = false;
    bool ok = false;
    if (params.openKind == 1 || params.openKind == 2) {
        ok = true;
        for (const FrameCallbackSlot& slot : params.zhqCallbacks)
            ok = ok && slot.callback != nullptr;
        ok = ok && MakeChannel(params);
        if (ok) {
            m_acquirer = std::make_shared<LoggingDataAcquiror>();
            std::lock_guard<std::recursive_mutex> guard(m_lock);
            m_channel->SetSink(m_acquirer.get());
            for (std::size_t i = 0; i < m_cores.size(); ++i) {
                m_cores[i].SetCallback(params.zhqCallbacks[i]);
                m_cores[i].m_enabled = true;
            }
            m_demux.SetAcquirer(m_acquirer);
            m_demux.m_enabled = true;
        }
    }
    m_opened = ok;
    if (ok)
        m_openKind = params.openKind;
    return ok ? 0 : -1;
}

int MuxLink::Start()
{
    if (!m_opened) {
        Close();
        return -1;
    }
    m_cores[0].SetSyncFirst(true);
    // The start list: the demultiplexer and parser core 0; the other cores stay without a
    // buffer, so what the demultiplexer hands them is refused.
    if ((m_demux.m_enabled && !m_demux.StartRx()) || (m_cores[0].m_enabled && !m_cores[0].StartRx())) {
        Close();
        return -1;
    }
    if (m_acquirer)
        m_acquirer->StartRx();
    bool opened = false;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        opened = m_channel && m_channel->Open();
    }
    if (!opened) {
        Close();
        return -1;
    }
    return 0;
}

void MuxLink::StopStages()
{
    if (m_demux.m_enabled)
        m_demux.StopRx();
    if (m_cores[0].m_enabled)
        m_cores[0].StopRx();
    if (m_acquirer)
        m_acquirer->StopRx();
}

void MuxLink::AfterClose() { m_acquirer.reset(); }

}  // namespace tremo
