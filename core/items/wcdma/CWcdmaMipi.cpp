#include "items/wcdma/CWcdmaMipi.h"

#include <cstring>

#include "items/common/CCalItemConventions.h"
#include "items/common/CQuilDeviceCall.h"

CWcdmaMipi::CWcdmaMipi() = default;

CWcdmaMipi::~CWcdmaMipi() = default;

int CWcdmaMipi::UploadFromFlash()
{
    BeginUpload();
    m_bandValid.fill(false);
    for (int band = 1; band <= CWcdmaBands::kCount; ++band) {
        if (!m_rfCapSet.m_wcdmaCapObj.IsExtBandSupported(band))
            continue;
        const int result = QuilCore_WCDMA_GetMipi(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, band,
                                                  &m_records[static_cast<std::size_t>(band - 1)]);
        if (result != 0)
            return FailCommand(result);
        m_isDataValid = true;
        m_bandValid[static_cast<std::size_t>(band - 1)] = true;
    }
    return EQuilAppStatusCode_Success;
}

int CWcdmaMipi::DownloadToFlash()
{
    m_message.clear();
    if (!m_isDataValid) {
        m_message = QString::fromLatin1(CCalItemConventions::kDataNotValidUploadFirstMessage);
        return EQuilAppStatusCode_General_NotExecuted;
    }
    // The MIPI tables are written without integrity recording.
    for (int band = 1; band <= CWcdmaBands::kCount; ++band) {
        if (!m_bandValid[static_cast<std::size_t>(band - 1)])
            continue;
        const QUIL_WCDMA_MipiRecord& record = m_records[static_cast<std::size_t>(band - 1)];
        QUIL_WCDMA_MipiSetReq request{};
        request.band = static_cast<std::uint16_t>(band);
        request.header0 = record.header0;
        request.header1 = record.header1;
        std::memcpy(request.table, record.table, sizeof(request.table));
        const int result = QuilCore_WCDMA_SetMipi(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &request);
        if (result != 0)
            return FailCommand(result);
    }
    return EQuilAppStatusCode_Success;
}

int CWcdmaMipi::CheckFileOnly(TIniFile* file) const
{
    return file == nullptr ? EQuilAppStatusCode_File_OperateFailed : EQuilAppStatusCode_Success;
}

int CWcdmaMipi::ReadFromFile(TIniFile* file)
{
    return CheckFileOnly(file);
}

int CWcdmaMipi::WriteToFile(TIniFile* file)
{
    return CheckFileOnly(file);
}
