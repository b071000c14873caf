/*
 * Moves ET records, one per TX mode and LTE band, between the target, memory and the calibration
 * file. QueryModeBands decides which mode and band pairs a transfer touches, and SectionName gives
 * the two file sections, LUT0 and LUT1, that together make up one record. An upload or a load
 * fills m_records and marks the filled slots in m_present; a download sends only marked slots that
 * the target still supports.
 */
#include "items/multirat/CMultiRatEt.h"
#include "items/ItemsLogging.h"

#include <cstring>
#include <memory>

#include <QDebug>

#include "common/TIniFile.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/lte/LteItemValues.h"
#include "items/multirat/EtSections.h"
#include "items/multirat/MultiRatDpdEtTexts.h"
#include "items/multirat/MultiRatIndex.h"
#include "nvram/CCalDataIntegritySentry.h"

// The vector gets its full size here, one slot per mode and band, so Slot can index it before
// anything has been loaded.
CMultiRatEt::CMultiRatEt(unsigned ratIndex)
    : m_ratIndex(ratIndex), m_records(static_cast<std::size_t>(kModes) * kBands)
{
}

CMultiRatEt::~CMultiRatEt() = default;

// For band 3 and lut 0 the name is "LTE BAND3 ETM", the mode's suffix, then " LUT0"; a non-zero
// lut gives LUT1. The mode indexes the suffix table unchecked, so it must be below kModes.
QByteArray CMultiRatEt::SectionName(int mode, int bandIndex, int lut) const
{
    return lte_values::Name(lut == 0 ? "LTE BAND%d ETM%s LUT0" : "LTE BAND%d ETM%s LUT1",
                            static_cast<int>(m_lteCapObj.GetBandByIndex(static_cast<std::uint8_t>(bandIndex))),
                            multirat_dpd_et_texts::kModeSectionSuffixes[mode]);
}

// With allQueries the HRM and filter-mode band sets are requested even if the target lacks those
// modes, and a failed request then fails the whole call. The upload and download pass true, the
// file operations false: without HRM, a failing HRM query stops an upload but not a save.
bool CMultiRatEt::QueryModeBands(SModeBands* sets, bool allQueries)
{
    if (!m_lteCapObj.GetSupportBands(sets->bands[0])) {
        m_message = QLatin1String(multirat_dpd_et_texts::kLteBandsFailed);
        return false;
    }
    std::uint8_t hrm[kBands] = {};
    std::uint8_t filter[kBands] = {};
    const bool hrmMode = m_lteCapObj.IsCapOffset136Set();
    const bool filterMode = m_lteCapObj.IsCapOffset132Set();
    if ((allQueries || hrmMode) && !m_lteCapObj.GetTxSupportBandsEx(hrm)) {
        m_message = QLatin1String(multirat_dpd_et_texts::kHrmBandsFailed);
        return false;
    }
    if ((allQueries || filterMode) && !m_lteCapObj.GetTxSupportBands(filter)) {
        m_message = QLatin1String(multirat_dpd_et_texts::kFilterModeBandsFailed);
        return false;
    }
    // Modes 1 and 2 are narrowed to the LTE bands of mode 0 and stay empty without their
    // capability, whatever the queries returned.
    for (int i = 0; i < kBands; ++i) {
        sets->bands[1][i] = hrmMode && sets->bands[0][i] && hrm[i] != 0;
        sets->bands[2][i] = filterMode && sets->bands[0][i] && filter[i] != 0;
    }
    return true;
}

int CMultiRatEt::UploadFromFlash()
{
    m_message.clear();
    SModeBands sets;
    if (!QueryModeBands(&sets, true))
        return EQuilAppStatusCode_General_Error;
    // Cleared only after the band query has succeeded, so a failed query leaves earlier data
    // usable. If a read fails later, the slots filled so far stay marked.
    std::memset(m_present, 0, sizeof(m_present));
    for (int mode = 0; mode < kModes; ++mode) {
        for (int band = 0; band < kBands; ++band) {
            if (!sets.bands[mode][band])
                continue;
            QUIL_EtReadRequestV1 request{multirat_index::RatMask(m_ratIndex),
                                         m_lteCapObj.GetBandByIndex(static_cast<std::uint8_t>(band)),
                                         static_cast<std::uint16_t>(mode)};
            // Read into a temporary record, so a failed command does not overwrite the slot.
            auto record = std::make_unique<QUIL_EtRecordV1>();
            const int result = QuilCore_MMRF_GetEt(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &request, record.get());
            if (result != 0)
                return FailCommand(result);
            m_records[Slot(mode, band)] = *record;
            m_present[mode][band] = true;
        }
    }
    return EQuilAppStatusCode_Success;
}

int CMultiRatEt::DownloadToFlash()
{
    m_message.clear();
    SModeBands sets;
    if (!QueryModeBands(&sets, true))
        return EQuilAppStatusCode_General_Error;
    CCalDataIntegritySentry sentry;
    for (int mode = 0; mode < kModes; ++mode) {
        for (int band = 0; band < kBands; ++band) {
            // Both conditions are needed: the bands come from the target as it is now, the marks
            // from the last upload or load. With no marked slot the download sends nothing and
            // reports success.
            if (!sets.bands[mode][band] || !m_present[mode][band])
                continue;
            auto request = std::make_unique<QUIL_EtWriteRequestV1>();
            std::memset(request.get(), 0, sizeof(*request));
            request->ratMask = multirat_index::RatMask(m_ratIndex);
            request->band = m_lteCapObj.GetBandByIndex(static_cast<std::uint8_t>(band));
            request->mode = static_cast<std::uint16_t>(mode);
            request->record = m_records[Slot(mode, band)];
            const int result = QuilCore_MMRF_SetEt(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, request.get());
            if (result != 0)
                return FailCommand(result);
        }
    }
    return EQuilAppStatusCode_Success;
}

int CMultiRatEt::ReadFromFile(TIniFile* file)
{
    // Cleared before the first check, so after a failed load there is nothing old left for a
    // download to send.
    std::memset(m_present, 0, sizeof(m_present));
    m_message.clear();
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    if (!multirat_index::Admit(m_ratIndex, multirat_dpd_et_texts::kDpdRatNotSupportedFormat, false, &m_message))
        return EQuilAppStatusCode_Target_RfChipIdMismatch;
    bool bands[kBands] = {};
    if (!m_lteCapObj.GetSupportBands(bands))
        return EQuilAppStatusCode_Target_RfChipIdMismatch;
    // The chip check covers all three modes and both LUTs of each LTE band, even modes the target
    // lacks, and finishes before the first record is changed.
    for (int band = 0; band < kBands; ++band) {
        if (!bands[band])
            continue;
        for (int mode = 0; mode < kModes; ++mode)
            for (int lut = 0; lut < 2; ++lut)
                if (!m_rfCapSet.CheckRfChipIdInFile(file, SectionName(mode, band, lut).constData(), &m_message))
                    return EQuilAppStatusCode_Target_RfChipIdMismatch;
    }
    SModeBands sets;
    if (!QueryModeBands(&sets, false))
        return EQuilAppStatusCode_General_Error;
    for (int mode = 0; mode < kModes; ++mode) {
        for (int band = 0; band < kBands; ++band) {
            const QByteArray lut0 = SectionName(mode, band, 0);
            const QByteArray lut1 = SectionName(mode, band, 1);
            // One of the two sections is enough to load the record. A file with neither for the
            // supported bands still ends in success, with no slot marked.
            if (!sets.bands[mode][band] || (!file->SectionExists(lut0.constData()) && !file->SectionExists(lut1.constData())))
                continue;
            QUIL_EtRecordV1& record = m_records[Slot(mode, band)];
            // Reset first, so values from an earlier load or upload cannot remain where the
            // sections give none.
            record = QUIL_EtRecordV1{};
            et_sections::ReadV1Lut0(file, lut0.constData(), &record);
            et_sections::ReadV1Lut1(file, lut1.constData(), &record);
            m_present[mode][band] = true;
        }
    }
    return EQuilAppStatusCode_Success;
}

int CMultiRatEt::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    if (!multirat_index::Admit(m_ratIndex, multirat_dpd_et_texts::kDpdRatNotSupportedFormat, true, &m_message))
        return EQuilAppStatusCode_General_Error;
    SModeBands sets;
    if (!QueryModeBands(&sets, false))
        return EQuilAppStatusCode_General_Error;
    for (int mode = 0; mode < kModes; ++mode) {
        for (int band = 0; band < kBands; ++band) {
            // Only the band set decides here, not m_present: a supported band that was never
            // filled is written from its initial zero record.
            if (!sets.bands[mode][band])
                continue;
            const QUIL_EtRecordV1& record = m_records[Slot(mode, band)];
            const QByteArray lut0 = SectionName(mode, band, 0);
            qCDebug(lcItemsMultiRat).noquote() << multirat_dpd_et_texts::kEtLut0Log + QString::fromLatin1(lut0);
            // The chip id goes into both sections because the load checks it in each of them
            // separately.
            m_rfCapSet.WriteLteRfChipId(file, lut0.constData());
            et_sections::WriteV1Lut0(file, lut0.constData(), record);
            const QByteArray lut1 = SectionName(mode, band, 1);
            qCDebug(lcItemsMultiRat).noquote() << multirat_dpd_et_texts::kEtLut1Log + QString::fromLatin1(lut1);
            m_rfCapSet.WriteLteRfChipId(file, lut1.constData());
            et_sections::WriteV1Lut1(file, lut1.constData(), record);
        }
    }
    return EQuilAppStatusCode_Success;
}

// Looks through all modes of the LTE bands without asking which modes the target has. It can thus
// return true for a section that ReadFromFile then skips, such as an HRM one on a target without
// HRM.
bool CMultiRatEt::IsAnyEtSectionExist(TIniFile* file)
{
    m_message.clear();
    if (!multirat_index::Admit(m_ratIndex, multirat_dpd_et_texts::kDpdRatNotSupportedFormat, false, &m_message))
        return false;
    bool bands[kBands] = {};
    if (file == nullptr || !m_lteCapObj.GetSupportBands(bands))
        return false;
    for (int band = 0; band < kBands; ++band) {
        if (!bands[band])
            continue;
        for (int mode = 0; mode < kModes; ++mode)
            for (int lut = 0; lut < 2; ++lut)
                if (file->SectionExists(SectionName(mode, band, lut).constData()))
                    return true;
    }
    return false;
}
