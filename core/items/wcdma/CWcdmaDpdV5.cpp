#include "items/wcdma/CWcdmaDpdV5.h"

#include <algorithm>
#include <cstring>

#include "QuilCoreWcdma.h"

CWcdmaDpdV5::CWcdmaDpdV5() = default;

CWcdmaDpdV5::~CWcdmaDpdV5() = default;

int CWcdmaDpdV5::CheckConfirmation(std::uint32_t word, int count)
{
    return (word & 0xFFFFu) == static_cast<std::uint32_t>(count) && (word >> 16 & 0xFFu) == 1 ? 0 : 1;
}

int CWcdmaDpdV5::ReadDpd(const std::vector<int>& bands)
{
    QUIL_WCDMA_DpdReadReqV3 request{};
    request.ratCode = QUIL_WCDMA_DPD_RAT_CODE;
    request.count = static_cast<std::uint16_t>(bands.size());
    for (std::size_t i = 0; i < bands.size(); ++i)
        request.bands[i] = static_cast<std::uint16_t>(bands[i]);
    auto response = std::make_unique<QUIL_WCDMA_DpdReadCnfV5>();
    std::memset(response.get(), 0, sizeof(*response));
    const int result = QuilCore_WCDMA_GetDpdV5(ConnectionContext(), kTimeoutMs, &request, response.get());
    if (result != 0)
        return FailCommand(result);
    // Status first, then the count.
    std::uint16_t count = 0;
    std::memcpy(&count, response->confirm + 4, 2);
    if (response->confirm[2] != 1 || count != request.count)
        return FailConfirmation();
    return TakeRecords(response->records, std::min<int>(count, QUIL_WCDMA_DPD_V5_RESPONSE_RECORDS), m_v3Records);
}

int CWcdmaDpdV5::WriteDpd(const std::vector<int>& bands)
{
    auto request = std::make_unique<QUIL_WCDMA_DpdWriteReqV5>();
    std::memset(request.get(), 0, sizeof(*request));
    request->ratCode = QUIL_WCDMA_DPD_RAT_CODE;
    request->count = static_cast<std::uint16_t>(bands.size());
    for (std::size_t i = 0; i < bands.size(); ++i)
        request->records[i] = m_v3Records[static_cast<std::size_t>(bands[i] - 1)];
    QUIL_WCDMA_DpdWriteCnf confirm{};
    const int result = QuilCore_WCDMA_SetDpdV5(ConnectionContext(), kTimeoutMs, request.get(), &confirm);
    if (result != 0)
        return FailCommand(result);
    std::uint32_t word = 0;
    std::memcpy(&word, confirm.bytes + 2, 4);
    return CheckConfirmation(word, request->count) == 0 ? EQuilAppStatusCode_Success : FailConfirmation();
}

int CWcdmaDpdV5::ReadTpcUarfcns(const std::vector<int>& bands)
{
    auto response = std::make_unique<QUIL_WCDMA_GroupV5Record>();
    int code = EQuilAppStatusCode_Success;
    // The TPC request names 8 bands: more go in the requests that follow.
    for (std::size_t first = 0; first < bands.size(); first += QUIL_WCDMA_GROUP_V5_BANDS) {
        const std::size_t end = std::min(bands.size(), first + QUIL_WCDMA_GROUP_V5_BANDS);
        QUIL_WCDMA_GroupV5ReadReq request{};
        request.count[2] = static_cast<std::uint8_t>(end - first);
        for (std::size_t i = first; i < end; ++i)
            request.tpcBands[i - first] = static_cast<std::uint8_t>(bands[i]);
        std::memset(response.get(), 0, sizeof(*response));
        const int result = QuilCore_WCDMA_GetGroupV5(ConnectionContext(), kTimeoutMs, &request, response.get());
        if (result != 0)
            return FailCommand(result);
        const int count = std::min<int>(response->head[2], QUIL_WCDMA_GROUP_V5_BANDS);
        if (const int taken = TakeTpcUarfcns(&response->tpc[0][0], count))
            code = taken;
    }
    return code;
}
