#include "items/gsm/CGsmPathLoss.h"

#include "QuilCoreNvram.h"
#include "common/TIniFile.h"
#include "items/gsm/CGsmRxLossLists.h"
#include "common/CSupportQueryScope.h"

CGsmPathLoss::CGsmPathLoss() = default;

CGsmPathLoss::~CGsmPathLoss() = default;

bool CGsmPathLoss::IsLnaLidKnown()
{
    using namespace gsm_item_texts;
    return CSupportQueryScope::Check("QuilCore_NVRAM_FindLid", QuilCore_NVRAM_FindLid(kLnaPathLossLid), QUIL_CORE_NOT_FOUND, QUIL_CORE_DB_NOT_LOADED) == 0;
}

void CGsmPathLoss::RefreshSupportedBands()
{
    m_gsmCap.GetSupportBands(m_isBandSupported);
}

std::vector<CNvramLidBuffer*> CGsmPathLoss::Records()
{
    std::vector<CNvramLidBuffer*> records = {&m_agcRecord};
    if (IsLnaLidKnown())
        records.push_back(&m_lnaRecord);
    return records;
}

bool CGsmPathLoss::IsAnyPathLossSectionExist(TIniFile* file)
{
    using namespace gsm_item_texts;
    if (file == nullptr)
        return false;
    RefreshSupportedBands();
    return CGsmRxLossLists::AnySupportedSection(file, m_isBandSupported, kRxLossSections);
}

int CGsmPathLoss::InitLidBuffer()
{
    const int result = m_agcRecord.Init();
    if (result != 0)
        return result;
    if (IsLnaLidKnown())
        return m_lnaRecord.Init();
    return 0;
}

int CGsmPathLoss::DecomposeData()
{
    const int result = QuilCore_NVRAM_DecomposeGsmAgcPathLoss(&m_agcTable, m_agcRecord.Data(), m_agcRecord.Size());
    if (result != 0)
        return result;
    if (IsLnaLidKnown())
        return QuilCore_NVRAM_DecomposeGsmLnaPathLoss(&m_lnaTable, m_lnaRecord.Data(), m_lnaRecord.Size());
    return 0;
}

int CGsmPathLoss::ComposeData()
{
    const int result = QuilCore_NVRAM_ComposeGsmAgcPathLoss(&m_agcTable, m_agcRecord.Data(), m_agcRecord.Size());
    if (result != 0)
        return result;
    if (IsLnaLidKnown())
        return QuilCore_NVRAM_ComposeGsmLnaPathLoss(&m_lnaTable, m_lnaRecord.Data(), m_lnaRecord.Size());
    return 0;
}

int CGsmPathLoss::UploadFromFlash()
{
    BeginUpload();
    for (bool& valid : m_isBandValid)
        valid = false;
    int result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, EMessageForm::ResultPrefixed);
    result = ReadRecords(Records());
    if (result != 0)
        return FailCommand(result, EMessageForm::ResultPrefixed);
    result = DecomposeData();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_DecomposeFailed, result, EMessageForm::ResultPrefixed);
    m_isDataValid = true;
    for (bool& valid : m_isBandValid)
        valid = true;
    return EQuilAppStatusCode_Success;
}

int CGsmPathLoss::DownloadToFlash()
{
    using namespace gsm_item_texts;
    if (const int code = BeginDownload())
        return code;
    int result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, EMessageForm::ResultPrefixed);
    result = ReadRecords(Records());
    if (result != 0)
        return FailCommand(result, EMessageForm::ResultPrefixed);
    const bool lna = IsLnaLidKnown();
    result = QuilCore_NVRAM_DecomposeGsmAgcPathLoss(&m_agcTargetCopy, m_agcRecord.Data(), m_agcRecord.Size());
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_DecomposeFailed, result, EMessageForm::ResultPrefixed);
    if (lna) {
        result = QuilCore_NVRAM_DecomposeGsmLnaPathLoss(&m_lnaTargetCopy, m_lnaRecord.Data(), m_lnaRecord.Size());
        if (result != 0)
            return FailWith(EQuilAppStatusCode_NvramDb_DecomposeFailed, result, EMessageForm::ResultPrefixed);
    }
    RefreshSupportedBands();
    // The bands the item does not hold keep the target's values.
    for (int band = 0; band < kBandCount; ++band) {
        if (m_isBandValid[band])
            continue;
        for (int k = 0; k < QUIL_GSM_SUBBAND_COUNT; ++k) {
            QUIL_GsmAgcPathLossEntry& entry = m_agcTable.entries[band][k];
            entry.maxArfcn = m_agcTargetCopy.entries[band][k].maxArfcn;
            entry.loss = m_agcTargetCopy.entries[band][k].loss;
            if (lna)
                m_lnaTable.entries[band][k] = m_lnaTargetCopy.entries[band][k];
        }
    }
    result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, EMessageForm::ResultPrefixed);
    result = ComposeData();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_ComposeFailed, result, EMessageForm::ResultPrefixed);
    result = WriteRecords(Records());
    if (result != 0)
        return FailCommand(result, EMessageForm::ResultPrefixed);
    return EQuilAppStatusCode_Success;
}

void CGsmPathLoss::ReadBand(TIniFile* file, int band)
{
    using namespace gsm_item_texts;
    const char* section = kRxLossSections[band];
    QUIL_GsmAgcPathLossEntry* agc = m_agcTable.entries[band];
    CGsmRxLossLists::ReadArfcns(file, section, agc);
    CGsmRxLossLists::ReadLosses(file, section, kRxLossKey, agc, &QUIL_GsmAgcPathLossEntry::loss);
    if (m_gsmCap.IsRxLossMiddleSupported()) {
        QUIL_GsmLnaPathLossEntry* lna = m_lnaTable.entries[band];
        CGsmRxLossLists::ReadLosses(file, section, kRxLossMiddleKey, lna, &QUIL_GsmLnaPathLossEntry::lossMiddle);
        CGsmRxLossLists::ReadLosses(file, section, kRxLossLowKey, lna, &QUIL_GsmLnaPathLossEntry::lossLow);
    }
}

int CGsmPathLoss::ReadFromFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    m_message.clear();
    RefreshSupportedBands();
    m_isDataValid = false;
    for (bool& valid : m_isBandValid)
        valid = false;
    if (const int code = CheckFile(file))
        return code;
    if (!IsAnyPathLossSectionExist(file))
        return EQuilAppStatusCode_File_SectionNonExist;
    m_isDataValid = true;
    for (int band = 0; band < kBandCount; ++band) {
        if (!m_isBandSupported[band] || !file->SectionExists(kRxLossSections[band]))
            continue;
        ReadBand(file, band);
        m_isBandValid[band] = true;
    }
    return EQuilAppStatusCode_Success;
}

int CGsmPathLoss::WriteToFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    if (const int code = BeginWrite(file))
        return code;
    RefreshSupportedBands();
    const bool middle = m_gsmCap.IsRxLossMiddleSupported();
    for (int band = 0; band < kBandCount; ++band) {
        if (!m_isBandSupported[band])
            continue;
        const char* section = kRxLossSections[band];
        const QUIL_GsmAgcPathLossEntry* agc = m_agcTable.entries[band];
        const QUIL_GsmLnaPathLossEntry* lna = m_lnaTable.entries[band];
        m_rfCapSet.WriteGsmRfChipId(file, section);
        CGsmRxLossLists::WriteArfcns(file, section, agc);
        CGsmRxLossLists::WriteLosses(file, section, kRxLossKey, agc, &QUIL_GsmAgcPathLossEntry::loss, kLossDecimals);
        if (middle) {
            CGsmRxLossLists::WriteLosses(file, section, kRxLossMiddleKey, lna, &QUIL_GsmLnaPathLossEntry::lossMiddle,
                                         kLossDecimals);
            CGsmRxLossLists::WriteLosses(file, section, kRxLossLowKey, lna, &QUIL_GsmLnaPathLossEntry::lossLow,
                                         kLossDecimals);
        }
    }
    return EQuilAppStatusCode_Success;
}
