#include "items/multirat/CMultiRatCim3.h"

#include <cstring>
#include <memory>

#include "common/TIniFile.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/lte/LteItemValues.h"
#include "items/multirat/MultiRatDpdEtTexts.h"
#include "items/multirat/MultiRatDpdSections.h"
#include "items/multirat/MultiRatIndex.h"
#include "nvram/CCalDataIntegritySentry.h"

namespace {

// Gain, then frequencies and offsets.
constexpr int kCim3StorageOrder[2] = {1, 0};

}  // namespace

CMultiRatCim3::CMultiRatCim3(unsigned ratIndex)
    : CMultiRatBandPartItem(ratIndex,
                            SLayout{QUIL_MMRF_CIM3_RECORD_SIZE, 2, kCim3StorageOrder, QUIL_MMRF_CIM3_PART_SIZES}, 1)
{
}

int CMultiRatCim3::ReadPartCommand(const QUIL_MmrfBandPartHeader& header, unsigned char* record)
{
    auto answer = std::make_unique<QUIL_MmrfCim3Record>();
    const int result = QuilCore_MMRF_GetCim3(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &header, answer.get());
    if (result == 0)
        std::memcpy(record, answer.get(), sizeof(*answer));
    return result;
}

int CMultiRatCim3::WritePartCommand(const unsigned char* record)
{
    auto request = std::make_unique<QUIL_MmrfCim3Record>();
    std::memcpy(request.get(), record, sizeof(*request));
    return QuilCore_MMRF_SetCim3(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, request.get());
}

bool CMultiRatCim3::QueryBands(bool out[kBands])
{
    return m_lteCapObj.GetCim3SupportBands(out);
}

QByteArray CMultiRatCim3::SectionName(int bandIndex) const
{
    return lte_values::Name("LTE BAND%d CIM3", static_cast<int>(m_lteCapObj.GetBandByIndex(static_cast<std::uint8_t>(bandIndex))));
}

int CMultiRatCim3::UploadFromFlash()
{
    m_message.clear();
    bool bands[kBands] = {};
    if (!QueryBands(bands)) {
        m_message = QLatin1String(multirat_dpd_et_texts::kCim3BandsFailed);
        return EQuilAppStatusCode_General_Error;
    }
    ClearPresent();
    for (int band = 0; band < kBands; ++band) {
        if (!bands[band])
            continue;
        if (const int code = UploadBand(0, band))
            return code;
        m_present[0][band] = true;
    }
    return EQuilAppStatusCode_Success;
}

int CMultiRatCim3::DownloadToFlash()
{
    m_message.clear();
    bool bands[kBands] = {};
    if (!QueryBands(bands)) {
        m_message = QLatin1String(multirat_dpd_et_texts::kCim3BandsFailed);
        return EQuilAppStatusCode_General_Error;
    }
    CCalDataIntegritySentry sentry;
    for (int band = 0; band < kBands; ++band) {
        if (!bands[band] || !m_present[0][band])
            continue;
        if (const int code = DownloadBand(0, band))
            return code;
    }
    return EQuilAppStatusCode_Success;
}

int CMultiRatCim3::ReadFromFile(TIniFile* file)
{
    m_message.clear();
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    ClearPresent();
    // An index above 5 ends the load with its text and 1, another RAT's as a failed check.
    if (!multirat_index::Admit(m_ratIndex, multirat_dpd_et_texts::kDpdRatNotSupportedFormat, true, &m_message))
        return multirat_index::Test(m_ratIndex) == multirat_index::kUnknownIndex
                   ? EQuilAppStatusCode_General_Error
                   : EQuilAppStatusCode_Target_RfChipIdMismatch;
    bool bands[kBands] = {};
    if (!QueryBands(bands))
        return EQuilAppStatusCode_Target_RfChipIdMismatch;
    for (int band = 0; band < kBands; ++band) {
        if (bands[band] && !m_rfCapSet.CheckRfChipIdInFile(file, SectionName(band).constData(), &m_message))
            return EQuilAppStatusCode_Target_RfChipIdMismatch;
    }
    if (!QueryBands(bands)) {
        m_message = QLatin1String(multirat_dpd_et_texts::kCim3BandsFailed);
        return EQuilAppStatusCode_General_Error;
    }
    for (int band = 0; band < kBands; ++band) {
        const QByteArray section = SectionName(band);
        if (!bands[band] || !file->SectionExists(section.constData()))
            continue;
        ResetRow(0, band);
        QUIL_MmrfCim3Frequencies frequencies;
        auto gain = std::make_unique<QUIL_MmrfCim3Gain>();
        multirat_dpd_sections::ReadCim3(file, section.constData(), &frequencies, gain.get());
        std::memcpy(PartPayload(0, band, 0), &frequencies, sizeof(frequencies));
        std::memcpy(PartPayload(0, band, 1), gain.get(), sizeof(*gain));
        m_present[0][band] = true;
    }
    return EQuilAppStatusCode_Success;
}

int CMultiRatCim3::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    if (!multirat_index::Admit(m_ratIndex, multirat_dpd_et_texts::kDpdRatNotSupportedFormat, true, &m_message))
        return EQuilAppStatusCode_General_Error;
    bool bands[kBands] = {};
    if (!QueryBands(bands)) {
        m_message = QLatin1String(multirat_dpd_et_texts::kCim3BandsFailed);
        return EQuilAppStatusCode_General_Error;
    }
    for (int band = 0; band < kBands; ++band) {
        if (!bands[band])
            continue;
        QUIL_MmrfCim3Frequencies frequencies;
        auto gain = std::make_unique<QUIL_MmrfCim3Gain>();
        std::memcpy(&frequencies, PartPayload(0, band, 0), sizeof(frequencies));
        std::memcpy(gain.get(), PartPayload(0, band, 1), sizeof(*gain));
        multirat_dpd_sections::WriteCim3(file, SectionName(band).constData(), frequencies, *gain);
    }
    return EQuilAppStatusCode_Success;
}

bool CMultiRatCim3::IsAnyCim3SectionExist(TIniFile* file)
{
    m_message.clear();
    if (!multirat_index::Admit(m_ratIndex, multirat_dpd_et_texts::kDpdRatNotSupportedFormat, false, &m_message))
        return false;
    bool bands[kBands] = {};
    if (file == nullptr || !QueryBands(bands))
        return false;
    for (int band = 0; band < kBands; ++band)
        if (bands[band] && file->SectionExists(SectionName(band).constData()))
            return true;
    return false;
}
