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
    return WriteDpdWith<QUIL_WCDMA_DpdWriteReqV5>(bands, &QuilCore_WCDMA_SetDpdV5,
                                                  [](const QUIL_WCDMA_DpdWriteCnf& confirm, int count) {
                                                      std::uint32_t word = 0;
                                                      std::memcpy(&word, confirm.bytes + 2, 4);
                                                      return CheckConfirmation(word, count) == 0;
                                                  });
}

int CWcdmaDpdV5::ReadTpcUarfcns(const std::vector<int>& bands)
{
    return ReadTpcGroups<QUIL_WCDMA_GroupV5ReadReq, QUIL_WCDMA_GroupV5Record>(bands, QUIL_WCDMA_GROUP_V5_BANDS,
                                                                              &QuilCore_WCDMA_GetGroupV5);
}
