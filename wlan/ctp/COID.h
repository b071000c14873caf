#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class CAdapter;
class CSite;

// One adapter as an OID channel reports it.
struct AdapterName
{
    std::wstring name;
    std::wstring description;
};

// The OID channel of the serial adapter stack: an abstract, reference-counted channel through
// which adapters and their site talk to a module. The last DerefOpen deletes it.
class COID
{
public:
    explicit COID(CSite* site);
    virtual ~COID();
    COID(const COID&) = delete;
    COID& operator=(const COID&) = delete;

    // 1 with the chip ID stored, 0 on failure.
    virtual int GetChipID(std::uint32_t* chipId, const std::wstring& adapterName) = 0;
    // Appends the channel's adapters; their count.
    virtual int EnumAdapter(std::vector<AdapterName>& list) = 0;
    // 1 when the module acknowledged the command.
    virtual int SetOID(CAdapter* caller, std::uint32_t oid, const void* payload, std::uint32_t length) = 0;
    // The buffer's contents go out as the query payload and the reply comes back into it.
    virtual int QueryOID(CAdapter* caller, std::uint32_t oid, void* buffer, std::uint32_t length,
                         std::uint32_t* written) = 0;
    // As QueryOID with the reply in a separate output buffer of outputLength bytes.
    virtual int QueryOIDRxStat(CAdapter* caller, std::uint32_t oid, const void* input, std::uint32_t inputLength,
                               std::uint32_t* written, void* output, std::uint32_t outputLength) = 0;

    void OpenRef();
    void DerefOpen();
    int RefCount() const { return m_referCnt; }
    CSite* Site() const { return m_pSite; }

private:
    CSite* m_pSite;
    std::atomic<int> m_referCnt {0};
};
