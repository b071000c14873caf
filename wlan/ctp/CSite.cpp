#include "wlan/ctp/CSite.h"

#include "wlan/ctp/CSerialOID.h"
#include "wlan/ctp/CVQZxxxx.h"
#include "wlan/ctp/CtpTrace.h"

#include <algorithm>

namespace {

std::string SiteNarrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out.push_back(c < 0x80 ? char(c) : '?');
    return out;
}

}  // namespace

CSite::CSite(const std::string& name, int port, int baudRate, int parity) : m_name(name)
{
    CtpDebug("CSite::CSite   +++");
    if (name == "Serial" || name == "serial" || name == "SERIAL") {
        m_pOID = new CSerialOID(this, port, baudRate, parity);
        m_pOID->OpenRef();
    }
    CtpDebug("CSite::CSite   ---");
}

CSite::~CSite()
{
    CtpDebug("CSite::~CSite   +++");
    // Closing may delete the adapter: take the lists first.
    std::vector<CAdapter*> adapters;
    adapters.swap(m_adapters);
    std::vector<CAdapter*> detached;
    detached.swap(m_detached);
    for (CAdapter* adapter : adapters)
        adapter->CloseDevice();
    for (CAdapter* adapter : detached)
        adapter->CloseDevice();
    if (m_pOID)
        m_pOID->DerefOpen();
    m_pOID = nullptr;
    CtpDebug("CSite::~CSite   ---");
}

int CSite::CreateAdapter(const std::wstring& name, const std::wstring& description)
{
    CtpDebug("CSite::CreateAdapter   +++");
    std::uint32_t chipId = 0;
    if (!m_pOID || !m_pOID->GetChipID(&chipId, name))
        return 0;
    CAdapter* adapter = new CVQZxxxx(name, description, m_pOID, this);
    adapter->OpenDevice();
    m_adapters.push_back(adapter);
    CtpDebug("CSite::CreateAdapter   ---");
    return 1;
}

void CSite::EnumAdapter()
{
    CtpDebug("CSite::EnumAdapter   +++");
    std::vector<CAdapter*> previous;
    previous.swap(m_adapters);
    std::vector<AdapterName> names;
    if (!m_pOID || m_pOID->EnumAdapter(names) == 0 || names.empty()) {
        CtpTrace("Error: No Adapter Found");
        // The adapters no longer listed keep their references until the site goes.
        m_detached.insert(m_detached.end(), previous.begin(), previous.end());
        return;
    }
    CtpTrace("Adapter Name:%s", SiteNarrow(names.front().name).c_str());
    CtpTrace("Adapter DES:%s", SiteNarrow(names.front().description).c_str());
    for (const AdapterName& entry : names) {
        auto found = std::find_if(previous.begin(), previous.end(),
                                  [&](CAdapter* adapter) { return adapter->GetDeviceName() == entry.name; });
        if (found != previous.end()) {
            m_adapters.push_back(*found);
            previous.erase(found);
        } else {
            CreateAdapter(entry.name, entry.description);
        }
    }
    m_detached.insert(m_detached.end(), previous.begin(), previous.end());
    CtpDebug("CSite::EnumAdapter   ---");
}

int CSite::GetAdapterCnt() const
{
    CtpDebug("CSite::GetAdapterCnt");
    CtpTrace("Adapter Count:%d", int(m_adapters.size()));
    return int(m_adapters.size());
}

std::string CSite::GetAdapterName(int index) const
{
    CtpDebug("CSite::GetAdapterName");
    if (index < 0 || index >= int(m_adapters.size())) {
        CtpTrace("Error!:Error Index:%d", index);
        return {};
    }
    return m_adapters[std::size_t(index)]->GetName();
}

CAdapter* CSite::OpenDevice(const std::string& displayName)
{
    CtpDebug("CSite::OpenDevice");
    for (CAdapter* adapter : m_adapters) {
        if (adapter->GetName() == displayName) {
            adapter->OpenDevice();
            return adapter;
        }
    }
    return nullptr;
}

void CSite::CloseDevice(CAdapter* adapter)
{
    CtpDebug("CSite::CloseDevice");
    if (adapter && adapter->GetSite() == this)
        adapter->CloseDevice();
}
