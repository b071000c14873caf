#pragma once
// WCDMA DPD data of DPD interface version 3 (and, in CWcdmaDpdV5, version 5): 4596-byte band
// records with 240 path compensation values and 8-bit AM/PM gain tables, and per band the 15
// sub-band maximum UARFCNs of its TPC data: read from the target's TPC records after an upload,
// from the band's TPC section on a load (never written).
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "items/wcdma/CWcdmaDpdV2.h"
#include "items/wcdma/WcdmaBandRecords.h"
#include "QuilCoreWcdma.h"
#include "common/TZeroedArray.h"

class CWcdmaDpdV3 : public CWcdmaDpdV2 {
public:
    using UarfcnTable = std::array<std::uint16_t, QUIL_WCDMA_DPD_SUBBANDS>;

    CWcdmaDpdV3();
    ~CWcdmaDpdV3() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    // The DPD band test for band index + 1.
    bool IsDpdBand(int bandIndex) const { return CWcdmaDpdV2::IsDpdBand(bandIndex + 1); }
    QByteArray GetRecordBytes(int band) const override;
    const UarfcnTable& SubbandUarfcns(int band) const { return m_uarfcns[static_cast<std::size_t>(band - 1)]; }

    // The band's PA profile, the head of its DPD record (band 1 .. 19; another band reads as
    // zeros and stores nothing). The store changes the item's memory only.
    URfTestCmdSetGetDpdTpcPeerV3 GetPaProfile(int band) const;
    void SetPaProfile(int band, const URfTestCmdSetGetDpdTpcPeerV3& profile);
    // The VPA voltage list, queried once when a lookup first needs it.
    void EnsureVpaVoltageList();
    bool IsVpaVoltageListLoaded() const { return m_isVpaListValid; }

protected:
    // What differs between versions 3 and 5: the transfers and their confirmations.
    virtual int ReadDpd(const std::vector<int>& bands);
    virtual int WriteDpd(const std::vector<int>& bands);
    virtual int ReadTpcUarfcns(const std::vector<int>& bands);
    virtual int WriteRoom() const { return QUIL_WCDMA_DPD_V3_WRITE_RECORDS; }

    // The confirmation failure: "QUIL_RESULT = " with the text of result 1.
    int FailConfirmation();
    // The sub-band UARFCNs of TPC band records (band in the first byte).
    int TakeTpcUarfcns(const std::uint8_t* records, int count);
    // The TPC side read through a grouped read command, as many bands per request as it holds.
    template <typename Request, typename Record, typename Read>
    int ReadTpcGroups(const std::vector<int>& bands, int room, Read read);
    // The DPD write through a command of the version, with a count-first confirmation.
    template <typename Request, typename Write, typename Check>
    int WriteDpdWith(const std::vector<int>& bands, Write write, Check confirmationOk);

    TZeroedArray<QUIL_WCDMA_DpdBandV3> m_v3Records;  // 19 bands
    std::array<UarfcnTable, CWcdmaBands::kCount> m_uarfcns{};
};

template <typename Request, typename Record, typename Read>
int CWcdmaDpdV3::ReadTpcGroups(const std::vector<int>& bands, int room, Read read)
{
    auto response = std::make_unique<Record>();
    int code = EQuilAppStatusCode_Success;
    // More bands than one request holds go in the requests that follow.
    for (std::size_t first = 0; first < bands.size(); first += static_cast<std::size_t>(room)) {
        const std::size_t end = std::min(bands.size(), first + static_cast<std::size_t>(room));
        Request request{};
        request.count[2] = static_cast<std::uint8_t>(end - first);
        for (std::size_t i = first; i < end; ++i)
            request.tpcBands[i - first] = static_cast<std::uint8_t>(bands[i]);
        std::memset(response.get(), 0, sizeof(*response));
        const int result = read(ConnectionContext(), kTimeoutMs, &request, response.get());
        if (result != 0)
            return FailCommand(result);
        const int count = std::min<int>(response->head[2], room);
        if (const int taken = TakeTpcUarfcns(&response->tpc[0][0], count))
            code = taken;
    }
    return code;
}

template <typename Request, typename Write, typename Check>
int CWcdmaDpdV3::WriteDpdWith(const std::vector<int>& bands, Write write, Check confirmationOk)
{
    auto request = std::make_unique<Request>();
    std::memset(request.get(), 0, sizeof(*request));
    request->ratCode = QUIL_WCDMA_DPD_RAT_CODE;
    request->count = static_cast<std::uint16_t>(bands.size());
    for (std::size_t i = 0; i < bands.size(); ++i)
        request->records[i] = m_v3Records[static_cast<std::size_t>(bands[i] - 1)];
    QUIL_WCDMA_DpdWriteCnf confirm{};
    const int result = write(ConnectionContext(), kTimeoutMs, request.get(), &confirm);
    if (result != 0)
        return FailCommand(result);
    return confirmationOk(confirm, request->count) ? EQuilAppStatusCode_Success : FailConfirmation();
}
