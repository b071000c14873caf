#include "Controller/CMultiRatMipi.h"

#include <cstring>
#include <vector>

#include "items/common/CQuilDeviceCall.h"

CMultiRatMipi::CMultiRatMipi() = default;

CMultiRatMipi::~CMultiRatMipi() = default;

// Neither MIPI operation clears the message: a text of an earlier failure stays.
int CMultiRatMipi::UploadFromFlash()
{
    std::vector<std::uint8_t> request(MMRF_MIPI_READ_REQUEST_SIZE, 0);
    request[0] = m_mipiRecord.mipiPort;
    request[1] = m_mipiRecord.rwType;
    request[2] = m_mipiRecord.usid;
    request[4] = static_cast<std::uint8_t>(m_mipiRecord.address & 0xFF);
    request[5] = static_cast<std::uint8_t>(m_mipiRecord.address >> 8);
    std::vector<std::uint8_t> result(MMRF_MIPI_BUFFER_SIZE, 0);
    const int code = QuilCore_MMRF_MipiRead(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, request.data(),
                                            int(request.size()), result.data(), int(result.size()));
    if (code != 0)
        return FailCommand(code);
    std::memcpy(&m_mipiRecord, result.data(), sizeof(m_mipiRecord));
    return EQuilAppStatusCode_Success;
}

int CMultiRatMipi::DownloadToFlash()
{
    std::vector<std::uint8_t> buffer(MMRF_MIPI_BUFFER_SIZE, 0);
    std::memcpy(buffer.data(), &m_mipiRecord, sizeof(m_mipiRecord));
    const int code =
        QuilCore_MMRF_MipiWrite(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, buffer.data(), int(buffer.size()));
    return code != 0 ? FailCommand(code) : EQuilAppStatusCode_Success;
}

int CMultiRatMipi::ReadFromFile(TIniFile*)
{
    return EQuilAppStatusCode_Success;
}

int CMultiRatMipi::WriteToFile(TIniFile*)
{
    return EQuilAppStatusCode_Success;
}
