#include "items/multirat/CMultiRatDpdModeItem.h"

#include "common/TIniFile.h"
#include "items/lte/LteItemValues.h"
#include "items/multirat/MultiRatDpdEtTexts.h"
#include "items/multirat/MultiRatIndex.h"
#include "nvram/CCalDataIntegritySentry.h"

CMultiRatDpdModeItem::CMultiRatDpdModeItem(unsigned ratIndex, const SLayout& layout, const char* sectionFormat,
                                           const char* hrmWriteMessage)
    : CMultiRatBandPartItem(ratIndex, layout, kModes), m_sectionFormat(sectionFormat), m_hrmWriteMessage(hrmWriteMessage)
{
}

QByteArray CMultiRatDpdModeItem::SectionName(int bandIndex, int mode) const
{
    return lte_values::Name(m_sectionFormat,
                            static_cast<int>(m_lteCapObj.GetBandByIndex(static_cast<std::uint8_t>(bandIndex))),
                            multirat_dpd_et_texts::kModeSectionSuffixes[mode]);
}

bool CMultiRatDpdModeItem::QueryDpdBands(bool out[kBands])
{
    return m_lteCapObj.GetDpdSupportBands(out);
}

bool CMultiRatDpdModeItem::QueryModeBands(int mode, const bool dpd[kBands], bool out[kBands])
{
    std::uint8_t modeBands[kBands] = {};
    if (mode == 1 && !m_lteCapObj.GetTxSupportBandsEx(modeBands))
        return false;
    if (mode == 2 && !m_lteCapObj.GetTxSupportBands(modeBands))
        return false;
    for (int i = 0; i < kBands; ++i)
        out[i] = dpd[i] && (mode == 0 || modeBands[i] != 0);
    return true;
}

CMultiRatDpdModeItem::EModeSet CMultiRatDpdModeItem::ModeSet(int mode, const bool dpd[kBands], bool out[kBands],
                                                          const char* hrmFailure)
{
    if ((mode == 1 && !m_lteCapObj.IsCapOffset136Set()) || (mode == 2 && !m_lteCapObj.IsCapOffset132Set()))
        return kModeAbsent;
    if (QueryModeBands(mode, dpd, out))
        return kModeBands;
    m_message = QLatin1String(mode == 1 ? hrmFailure : multirat_dpd_et_texts::kFilterModeBandsFailed);
    return kModeFailed;
}

bool CMultiRatDpdModeItem::QueryTransferBands(SModeBands* sets)
{
    if (!QueryDpdBands(sets->bands[0])) {
        m_message = QLatin1String(multirat_dpd_et_texts::kDpdBandsFailed);
        return false;
    }
    if (m_lteCapObj.IsCapOffset136Set() && !QueryModeBands(1, sets->bands[0], sets->bands[1])) {
        m_message = QLatin1String(multirat_dpd_et_texts::kHrmBandsFailed);
        return false;
    }
    if (m_lteCapObj.IsCapOffset132Set() && !QueryModeBands(2, sets->bands[0], sets->bands[2])) {
        m_message = QLatin1String(multirat_dpd_et_texts::kFilerModeBandsFailed);
        return false;
    }
    return true;
}

bool CMultiRatDpdModeItem::RatServed(bool messageForUnknown)
{
    return multirat_index::Admit(m_ratIndex, multirat_dpd_et_texts::kDpdRatNotSupportedFormat, messageForUnknown,
                                 &m_message);
}

int CMultiRatDpdModeItem::UploadFromFlash()
{
    m_message.clear();
    m_isDataValid = false;
    SModeBands sets;
    if (!QueryTransferBands(&sets))
        return EQuilAppStatusCode_General_Error;
    ClearPresent();
    for (int mode = 0; mode < kModes; ++mode) {
        for (int band = 0; band < kBands; ++band) {
            if (!sets.bands[mode][band])
                continue;
            if (const int code = UploadBand(mode, band))
                return code;
            m_present[mode][band] = true;
            m_isDataValid = true;
        }
    }
    return EQuilAppStatusCode_Success;
}

int CMultiRatDpdModeItem::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    SModeBands sets;
    if (!QueryTransferBands(&sets))
        return EQuilAppStatusCode_General_Error;
    CCalDataIntegritySentry sentry;
    for (int mode = 0; mode < kModes; ++mode) {
        for (int band = 0; band < kBands; ++band) {
            if (!sets.bands[mode][band] || !m_present[mode][band])
                continue;
            if (const int code = DownloadBand(mode, band))
                return code;
        }
    }
    return EQuilAppStatusCode_Success;
}

int CMultiRatDpdModeItem::ReadFromFile(TIniFile* file)
{
    m_message.clear();
    m_isDataValid = false;
    ClearPresent();
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    if (!RatServed(false))
        return EQuilAppStatusCode_File_SectionNonExist;
    bool dpd[kBands] = {};
    if (!QueryDpdBands(dpd))
        return EQuilAppStatusCode_File_SectionNonExist;
    if (!IsAnySectionExist(file))
        return EQuilAppStatusCode_File_SectionNonExist;

    // Verify pass: every section this target could hold must be of its RF chip.
    if (!QueryDpdBands(dpd)) {
        m_message = QLatin1String(multirat_dpd_et_texts::kDpdBandsVerifyFailed);
        return EQuilAppStatusCode_Target_RfChipIdMismatch;
    }
    for (int band = 0; band < kBands; ++band) {
        if (!dpd[band])
            continue;
        for (int mode = 0; mode < kModes; ++mode) {
            if (!m_rfCapSet.CheckRfChipIdInFile(file, SectionName(band, mode).constData(), &m_message))
                return EQuilAppStatusCode_Target_RfChipIdMismatch;
        }
    }

    if (!QueryDpdBands(dpd)) {
        m_message = QLatin1String(multirat_dpd_et_texts::kDpdBandsFailed);
        return EQuilAppStatusCode_General_Error;
    }
    for (int mode = 0; mode < kModes; ++mode) {
        bool bands[kBands] = {};
        const EModeSet set = ModeSet(mode, dpd, bands, multirat_dpd_et_texts::kHrmBandsFailed);
        if (set == kModeFailed)
            return EQuilAppStatusCode_General_Error;
        if (set == kModeAbsent)
            continue;
        for (int band = 0; band < kBands; ++band) {
            const QByteArray section = SectionName(band, mode);
            if (!bands[band] || !file->SectionExists(section.constData()))
                continue;
            ResetRow(mode, band);
            ReadSection(file, section.constData(), mode, band);
            m_isDataValid = true;
            m_present[mode][band] = true;
        }
    }
    return EQuilAppStatusCode_Success;
}

int CMultiRatDpdModeItem::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    if (!RatServed(true))
        return EQuilAppStatusCode_General_Error;
    bool dpd[kBands] = {};
    if (!QueryDpdBands(dpd)) {
        m_message = QLatin1String(multirat_dpd_et_texts::kDpdBandsFailed);
        return EQuilAppStatusCode_General_Error;
    }
    for (int mode = 0; mode < kModes; ++mode) {
        bool bands[kBands] = {};
        const EModeSet set = ModeSet(mode, dpd, bands, m_hrmWriteMessage);
        if (set == kModeFailed)
            return EQuilAppStatusCode_General_Error;
        if (set == kModeAbsent)
            continue;
        for (int band = 0; band < kBands; ++band) {
            if (!bands[band])
                continue;
            const QByteArray section = SectionName(band, mode);
            m_rfCapSet.WriteLteRfChipId(file, section.constData());
            WriteSection(file, section.constData(), mode, band);
        }
    }
    return EQuilAppStatusCode_Success;
}

bool CMultiRatDpdModeItem::IsAnySectionExist(TIniFile* file)
{
    m_message.clear();
    if (!RatServed(false))
        return false;
    bool dpd[kBands] = {};
    if (file == nullptr || !QueryDpdBands(dpd))
        return false;
    for (int band = 0; band < kBands; ++band) {
        if (!dpd[band])
            continue;
        for (int mode = 0; mode < kModes; ++mode)
            if (file->SectionExists(SectionName(band, mode).constData()))
                return true;
    }
    return false;
}
