#pragma once

#include <string>
#include <vector>

class CAdapter;
class COID;

// The adapter site of the serial adapter stack: one kind of connection ("Serial" has the UART
// OID channel) with the adapters found on it. It holds one reference on its channel and one on
// each adapter it lists.
class CSite
{
public:
    CSite(const std::string& name, int port, int baudRate, int parity);
    ~CSite();
    CSite(const CSite&) = delete;
    CSite& operator=(const CSite&) = delete;

    void EnumAdapter();
    int GetAdapterCnt() const;
    std::string GetAdapterName(int index) const;
    CAdapter* OpenDevice(const std::string& displayName);
    void CloseDevice(CAdapter* adapter);
    int CreateAdapter(const std::wstring& name, const std::wstring& description);
    const std::string& GetName() const { return m_name; }
    COID* Channel() const { return m_pOID; }
    std::size_t DetachedCount() const { return m_detached.size(); }

private:
    std::string m_name;
    std::vector<CAdapter*> m_adapters;
    std::vector<CAdapter*> m_detached;
    COID* m_pOID = nullptr;
};
