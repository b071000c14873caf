#include "TremoComm/TstLink.h"

#include "TremoComm/IoChannel.h"
#include "TremoComm/Rs232Channel.h"

namespace tremo {

TstLink::~TstLink() { Close(); }

int TstLink::Open(const ConnectParams& params)
{
    bool ok = params.openKind <= 2 && MakeChannel(params);
    if (ok) {
        if (params.mode == 0)
            IoControl(SET_CHANNEL_DISABLE_INIT_SYNC, nullptr, nullptr);
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_channel->SetSink(&m_parser);
        m_parser.SetCallback(params.tstCallback);
        m_parser.m_enabled = true;
    }
    m_opened = ok;
    if (ok)
        m_openKind = params.openKind;
    return ok ? 0 : -1;
}

int TstLink::Start()
{
    if (!m_opened) {
        Close();
        return -1;
    }
    if (m_parser.m_enabled)
        m_parser.StartRx();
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

void TstLink::StopStages()
{
    if (m_parser.m_enabled)
        m_parser.StopRx();
}

}  // namespace tremo
