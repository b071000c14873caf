#include "items/wcdma/CWcdmaDpdV3.h"
#include "items/ItemsLogging.h"

#include <algorithm>
#include <cstring>

#include <QDebug>

#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/wcdma/WcdmaItemTexts.h"
#include "nvram/CCalDataIntegritySentry.h"
#include "QuilCoreWcdma.h"

namespace {

// Offset of the power detector sub-band table's maximum UARFCNs in a TPC band record; one entry
// every 6 bytes.
constexpr int kTpcPdUarfcnOffset = 588;
constexpr int kTpcPdUarfcnStride = 6;

}  // namespace

CWcdmaDpdV3::CWcdmaDpdV3() : m_v3Records(CWcdmaBands::kCount) {}

CWcdmaDpdV3::~CWcdmaDpdV3() = default;

QByteArray CWcdmaDpdV3::GetRecordBytes(int band) const
{
    if (band < 1 || band > CWcdmaBands::kCount)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(&m_v3Records[static_cast<std::size_t>(band - 1)]),
                      sizeof(QUIL_WCDMA_DpdBandV3));
}

URfTestCmdSetGetDpdTpcPeerV3 CWcdmaDpdV3::GetPaProfile(int band) const
{
    URfTestCmdSetGetDpdTpcPeerV3 profile{};
    if (!CWcdmaBands::IsBand(band))
        return profile;
    profile = m_v3Records[static_cast<std::size_t>(band - 1)].head;
    for (const std::int16_t value : profile.tempOffset[0])
        qCDebug(lcItemsWcdma).noquote() << "CWcdmaDpdV3 GetPaProfile " << value;
    return profile;
}

void CWcdmaDpdV3::SetPaProfile(int band, const URfTestCmdSetGetDpdTpcPeerV3& profile)
{
    if (!CWcdmaBands::IsBand(band))
        return;
    QUIL_WCDMA_DpdBandHead& head = m_v3Records[static_cast<std::size_t>(band - 1)].head;
    head = profile;
    for (const std::int16_t value : head.tempOffset[0])
        qCDebug(lcItemsWcdma).noquote() << "CWcdmaDpdV3 SetPaProfile paH" << value;
}

void CWcdmaDpdV3::EnsureVpaVoltageList()
{
    if (m_isVpaListValid)
        return;
    // A target that cannot tell is asked again by the next lookup.
    m_isVpaListValid = GetVpaVoltagePairStringList(nullptr);
}

int CWcdmaDpdV3::FailConfirmation()
{
    m_message = CQuilDeviceCall::ResultMessage(1);
    return EQuilAppStatusCode_General_Error;
}

int CWcdmaDpdV3::TakeTpcUarfcns(const std::uint8_t* records, int count)
{
    using namespace wcdma_texts;
    int code = EQuilAppStatusCode_Success;
    for (int k = 0; k < count; ++k) {
        const std::uint8_t* record = records + k * QUIL_WCDMA_TPC_L1_BAND_RECORD_SIZE;
        const int band = record[0];
        if (band < 1 || band > CWcdmaBands::kCount) {
            m_message = QString::fromLatin1(kBandOutOfRange).arg(band);
            qCDebug(lcItemsWcdma).noquote() << "CWcdmaDpd::UploadFromFlash" << m_message;
            code = EQuilAppStatusCode_General_Error;
            continue;
        }
        UarfcnTable& table = m_uarfcns[static_cast<std::size_t>(band - 1)];
        for (int i = 0; i < QUIL_WCDMA_DPD_SUBBANDS; ++i)
            std::memcpy(&table[static_cast<std::size_t>(i)], record + kTpcPdUarfcnOffset + i * kTpcPdUarfcnStride, 2);
    }
    return code;
}

int CWcdmaDpdV3::ReadDpd(const std::vector<int>& bands)
{
    QUIL_WCDMA_DpdReadReqV3 request{};
    request.ratCode = QUIL_WCDMA_DPD_RAT_CODE;
    request.count = static_cast<std::uint16_t>(bands.size());
    for (std::size_t i = 0; i < bands.size(); ++i)
        request.bands[i] = static_cast<std::uint16_t>(bands[i]);
    auto response = std::make_unique<QUIL_WCDMA_DpdReadCnfV3>();
    std::memset(response.get(), 0, sizeof(*response));
    const int result = QuilCore_WCDMA_GetDpdV3(ConnectionContext(), kTimeoutMs, &request, response.get());
    if (result != 0)
        return FailCommand(result);
    std::uint16_t count = 0;
    std::memcpy(&count, response->confirm + 2, 2);
    if (count != request.count || response->confirm[4] != 1)
        return FailConfirmation();
    return TakeRecords(response->records, std::min<int>(count, QUIL_WCDMA_DPD_V3_RESPONSE_RECORDS), m_v3Records);
}

int CWcdmaDpdV3::WriteDpd(const std::vector<int>& bands)
{
    return WriteDpdWith<QUIL_WCDMA_DpdWriteReqV3>(bands, &QuilCore_WCDMA_SetDpdV3,
                                                  [](const QUIL_WCDMA_DpdWriteCnf& confirm, int count) {
                                                      std::uint16_t confirmed = 0;
                                                      std::memcpy(&confirmed, confirm.bytes + 2, 2);
                                                      return confirmed == count && confirm.bytes[4] == 1;
                                                  });
}

int CWcdmaDpdV3::ReadTpcUarfcns(const std::vector<int>& bands)
{
    return ReadTpcGroups<QUIL_WCDMA_GroupV3ReadReq, QUIL_WCDMA_GroupV3Record>(bands, QUIL_WCDMA_GROUP_V3_BANDS,
                                                                              &QuilCore_WCDMA_GetGroupV3);
}

int CWcdmaDpdV3::UploadFromFlash()
{
    m_message.clear();
    ClearBandFlags();
    const std::vector<int> bands = DpdBands();
    int code = ReadDpd(bands);
    if (code != EQuilAppStatusCode_Success && !AnyBandValid())
        return code;
    // The TPC side read keeps the DPD data and flags whatever it answers.
    if (const int tpc = ReadTpcUarfcns(bands))
        return tpc;
    return code;
}

int CWcdmaDpdV3::DownloadToFlash()
{
    m_message.clear();
    if (!AnyBandValid())
        return RefuseInvalidData();
    CCalDataIntegritySentry sentry;
    for (const std::vector<int>& batch : WriteBatches(WriteRoom()))
        if (const int code = WriteDpd(batch))
            return code;
    return EQuilAppStatusCode_Success;
}

int CWcdmaDpdV3::ReadFromFile(TIniFile* file)
{
    using namespace wcdma_texts;
    const auto held = m_bandValid;
    if (const int code = BeginFileRead(file))
        return code;
    for (int band : CWcdmaDpdV2::DpdBands()) {
        if (!file->SectionExists(SectionOf(band).constData()))
            continue;
        qCDebug(lcItemsWcdma).noquote() << "CWcdmaDpdV3::ReadFromFile band " << band;
        if (const int code = ReadRecordKeys(file, band, &m_v3Records[static_cast<std::size_t>(band - 1)],
                                              held[static_cast<std::size_t>(band - 1)]))
            return code;
        const QByteArray tpcSection = QString::fromLatin1(kDpdTpcSection).arg(band).toLatin1();
        const std::string text = file->ReadString(tpcSection.constData(), kDpdTpcUarfcnKey, kDpdTpcUarfcnDefault);
        std::int32_t values[QUIL_WCDMA_DPD_SUBBANDS] = {};
        ParseIntListAtoi(text.c_str(), values, QUIL_WCDMA_DPD_SUBBANDS - 1);
        UarfcnTable& table = m_uarfcns[static_cast<std::size_t>(band - 1)];
        for (int i = 0; i < QUIL_WCDMA_DPD_SUBBANDS; ++i) {
            table[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(values[i]);
            qCDebug(lcItemsWcdma).noquote() << "CWcdmaDpdV3::ReadFromFile sub-band max UARFCN" << i << table[static_cast<std::size_t>(i)];
        }
        m_bandValid[static_cast<std::size_t>(band - 1)] = true;
        m_isDataValid = true;
    }
    return EQuilAppStatusCode_Success;
}

int CWcdmaDpdV3::WriteToFile(TIniFile* file)
{
    m_message.clear();
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    for (int band : CWcdmaDpdV2::DpdBands())
        if (IsBandValid(band))
            if (const int code = WriteRecordKeys(file, m_v3Records[static_cast<std::size_t>(band - 1)]))
                return code;
    return EQuilAppStatusCode_Success;
}
