#include "items/gsm/CGsmApcEpsk.h"
#include "items/ItemsLogging.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <QDebug>

#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/gsm/CGsmApcTable.h"
#include "nvram/CCalDataIntegritySentry.h"

namespace {

// RF chips whose EPSK data carry the PA Vbias part.
constexpr std::uint32_t kPaVbiasRfIds[] = {0x10000002, 0x20000,    0x200000,   0x2000000,
                                           0x10000000, 0x10000009, 0x1000000D, 0x1000000E};
// On this chip the subband weights are whole numbers kept with an offset of 4.
constexpr std::uint32_t kIntegerWeightRfId = 0x10000007;
constexpr int kIntegerWeightOffset = 4;
constexpr double kEpskFactorScale = 16384.0;
constexpr double kEpskDbScale = 8.0;
constexpr double kEpskDbZero = 4096.0;
constexpr double kGainScale = 32.0;

// trunc(x) as a 64-bit number, saturated into the span of a 16-bit field written unsigned and
// read back signed, then kept in 16 bits.
std::int16_t TruncToShort(double x)
{
    const double t = std::trunc(x);
    if (!(t > -32768.0))
        return INT16_MIN;
    if (t > 65535.0)
        return -1;
    return static_cast<std::int16_t>(static_cast<std::int64_t>(t));
}

}  // namespace

CGsmApcEpsk::CGsmApcEpsk()
    // GSM400 has no LID; its record is never initialised.
    : m_confirm(std::make_unique<QUIL_GsmApcL1_ReadCnf>()),
      m_records{CNvramLidBuffer(""), CNvramLidBuffer(gsm_item_texts::kApcEpskLids[1]),
                CNvramLidBuffer(gsm_item_texts::kApcEpskLids[2]), CNvramLidBuffer(gsm_item_texts::kApcEpskLids[3]),
                CNvramLidBuffer(gsm_item_texts::kApcEpskLids[4])}
{
    std::memset(m_confirm.get(), 0, sizeof(*m_confirm));
}

CGsmApcEpsk::~CGsmApcEpsk() = default;

void CGsmApcEpsk::RefreshBands()
{
    m_gsmCap.GetSupportBands(m_isBandSupported);
}

bool CGsmApcEpsk::IsPaVbiasSupported() const
{
    const std::uint32_t rfId = m_gsmCap.GetRfId();
    for (std::uint32_t id : kPaVbiasRfIds) {
        if (rfId == id)
            return true;
    }
    return m_gsmCap.IsTxPclVersion1();
}

bool CGsmApcEpsk::IsAnyApcSectionExist(TIniFile* file)
{
    using namespace gsm_item_texts;
    RefreshBands();
    return CGsmApcTable::AnyBandSection(file, kApcEpskSections, m_isBandSupported);
}

std::uint32_t CGsmApcEpsk::LevelWord(int band) const
{
    return static_cast<std::uint32_t>(CGsmApcTable::FirstPowerControlLevel(band)) |
           ((m_apcDcOffset[band] & 0x3FFu) << 8) | ((m_interslotLowestDac[band] & 0xFFu) << 18);
}

void CGsmApcEpsk::FixUpBand(int band)
{
    QUIL_GsmRampTable& table = m_tables[band];
    m_apcDcOffset[band] = static_cast<std::uint16_t>(CGsmApcTable::Bits(table.levelWord, 8, 10));
    m_interslotLowestDac[band] = static_cast<std::uint16_t>(CGsmApcTable::Bits(table.levelWord, 18, 8));
    m_heldMaxArfcn[band] = CGsmApcTable::FixUp(band, &table);
    if (IsL1Mode()) {
        m_batteryFilled[band] = CGsmApcTable::FillNeutralIfEmpty(
            m_battery5x5[band], QUIL_GSM_APC_BATTERY_5X5,
            m_gsmCap.IsApcExtensionSupported() ? CGsmApcTable::kNeutralDb : CGsmApcTable::kNeutralFactor);
    } else {
        m_batteryFilled[band] = CGsmApcTable::FillNeutralIfEmpty(
            table.battery, QUIL_GSM_APC_BATTERY_3X3,
            m_gsmCap.IsApcVersion1() ? CGsmApcTable::kNeutralDb : CGsmApcTable::kNeutralFactor);
    }
    CGsmApcTable::RepeatLastPowerLevel(band, &table);
}

int CGsmApcEpsk::InitLidBuffer()
{
    using namespace gsm_item_texts;
    RefreshBands();
    if (!IsL1Mode()) {
        for (int band = 1; band < kBandCount; ++band) {
            if (!IsHandled(band) || m_records[band].IsAllocated())
                continue;
            if (const int result = m_records[band].Init())
                return result;
        }
    }
    if (IsPaVbiasSupported() && !m_special.IsAllocated())
        return m_special.Init();
    return 0;
}

int CGsmApcEpsk::ComposeData()
{
    using namespace gsm_item_texts;
    RefreshBands();
    if (!IsL1Mode()) {
        for (int band = 1; band < kBandCount; ++band) {
            if (!IsHandled(band))
                continue;
            if (const int result = QuilCore_NVRAM_CheckLid(kApcEpskLids[band]))
                return result;
            CGsmApcTable::Prepare(band, LevelWord(band), &m_tables[band], m_heldMaxArfcn[band]);
            QUIL_GsmRampTable held = m_tables[band];
            CGsmApcTable::HeldBattery(m_tables[band].battery, QUIL_GSM_APC_BATTERY_3X3, m_batteryFilled[band],
                                      held.battery);
            if (const int result =
                    QuilCore_NVRAM_ComposeGsmRampTable(&held, m_records[band].Data(), m_records[band].Size()))
                return result;
            CGsmApcTable::Restore(band, &m_tables[band], m_heldMaxArfcn[band]);
        }
    }
    if (!IsPaVbiasSupported())
        return 0;
    if (m_gsmCap.IsTxPclVersion1())
        return QuilCore_NVRAM_ComposeGsmPaVbiasV1(&m_paVbiasV1, m_special.Data(), m_special.Size());
    return QuilCore_NVRAM_ComposeGsmPaVbias(&m_paVbias, m_special.Data(), m_special.Size());
}

int CGsmApcEpsk::DecomposeData()
{
    using namespace gsm_item_texts;
    RefreshBands();
    if (!IsL1Mode()) {
        for (int band = 1; band < kBandCount; ++band) {
            if (!IsHandled(band))
                continue;
            if (const int result = QuilCore_NVRAM_DecomposeGsmRampTable(&m_tables[band], m_records[band].Data(),
                                                                        m_records[band].Size()))
                return result;
            FixUpBand(band);
        }
    }
    if (!IsPaVbiasSupported())
        return 0;
    if (m_gsmCap.IsTxPclVersion1())
        return QuilCore_NVRAM_DecomposeGsmPaVbiasV1(&m_paVbiasV1, m_special.Data(), m_special.Size());
    return QuilCore_NVRAM_DecomposeGsmPaVbias(&m_paVbias, m_special.Data(), m_special.Size());
}

void CGsmApcEpsk::ClearFileFlags()
{
    using namespace gsm_item_texts;
    for (int band = 0; band < kBandCount; ++band)
        m_isBandPresent[band] = m_hasVbiasKey[band] = m_hasGainKey[band] = m_hasVbiasPclKey[band] = false;
    m_isDataValid = false;
    m_isPaVbiasSection = false;
}

int CGsmApcEpsk::UploadFromFlash()
{
    m_message.clear();
    ClearFileFlags();
    m_isDownloadAction = false;
    return ReadFromTarget();
}

int CGsmApcEpsk::DownloadToFlash()
{
    m_isDownloadAction = true;
    if (const int code = BeginDownload())
        return code;
    return ReadFromTarget();
}

int CGsmApcEpsk::ReadFromTarget()
{
    using namespace gsm_item_texts;
    int result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, EMessageForm::ResultPrefixed);
    RefreshBands();
    std::vector<CNvramLidBuffer*> records;
    if (IsL1Mode()) {
        QUIL_GsmApcL1_ReadReq req{};
        bool any = false;
        for (int band = 1; band < kBandCount; ++band) {
            const bool wanted = m_isDownloadAction ? NeedsTargetDcOffset(band) : IsHandled(band);
            req.epskFlags[band - 1] = wanted ? 1 : 0;
            any = any || wanted;
        }
        if (!m_isDownloadAction || any) {
            std::memset(m_confirm.get(), 0, sizeof(*m_confirm));
            result = QUIL_Rf_GetApcData_r(ConnectionContext(), kL1TimeoutMs, &req, m_confirm.get());
            if (result != 0)
                return FailCommand(result, EMessageForm::ResultPrefixed);
        }
    } else {
        for (int band = 1; band < kBandCount; ++band) {
            if (IsHandled(band))
                records.push_back(&m_records[band]);
        }
    }
    if (IsPaVbiasSupported())
        records.push_back(&m_special);
    result = ReadRecords(records);
    if (result != 0)
        return FailCommand(result, EMessageForm::ResultPrefixed);
    return CheckNextActionAfterUploadDone();
}

int CGsmApcEpsk::CheckNextActionAfterUploadDone()
{
    using namespace gsm_item_texts;
    qCDebug(lcItemsGsm).noquote() << QString::fromLatin1(kEpskCheckNextActionLog) +
                              (m_isDownloadAction ? QStringLiteral("true") : QStringLiteral("false"));
    if (m_isDownloadAction) {
        if (IsPaVbiasSupported()) {
            const int result =
                m_gsmCap.IsTxPclVersion1()
                    ? QuilCore_NVRAM_DecomposeGsmPaVbiasV1(&m_targetPaVbiasV1, m_special.Data(), m_special.Size())
                    : QuilCore_NVRAM_DecomposeGsmPaVbias(&m_targetPaVbias, m_special.Data(), m_special.Size());
            if (result != 0)
                return FailWith(EQuilAppStatusCode_NvramDb_DecomposeFailed, result, EMessageForm::ResultPrefixed);
        }
        if (const int result = TakeTargetDcOffsets())
            return FailWith(EQuilAppStatusCode_NvramDb_DecomposeFailed, result, EMessageForm::ResultPrefixed);
        MergeTargetPaVbias();
        return WriteToTarget();
    }
    if (IsL1Mode()) {
        for (int band = 1; band < kBandCount; ++band) {
            if (!IsHandled(band))
                continue;
            CGsmApcTable::FromL1(m_confirm->epsk[band - 1], &m_tables[band], m_battery5x5[band]);
            FixUpBand(band);
        }
    }
    if (const int result = DecomposeData())
        return FailWith(EQuilAppStatusCode_NvramDb_DecomposeFailed, result, EMessageForm::ResultPrefixed);
    for (int band = 0; band < kBandCount; ++band) {
        m_isBandPresent[band] = true;
        m_hasTargetDcOffset[band] = IsHandled(band);
    }
    m_isDataValid = true;
    if (IsPaVbiasSupported()) {
        m_isPaVbiasSection = true;
        for (int band = 0; band < kBandCount; ++band)
            m_hasVbiasKey[band] = m_hasGainKey[band] = m_hasVbiasPclKey[band] = true;
    }
    return EQuilAppStatusCode_Success;
}

bool CGsmApcEpsk::NeedsTargetDcOffset(int band) const
{
    return IsHandled(band) && m_isBandPresent[band] && !m_hasTargetDcOffset[band];
}

int CGsmApcEpsk::TakeTargetDcOffsets()
{
    using namespace gsm_item_texts;
    for (int band = 1; band < kBandCount; ++band) {
        if (!NeedsTargetDcOffset(band))
            continue;
        std::uint32_t word = 0;
        if (IsL1Mode()) {
            word = m_confirm->epsk[band - 1].levelWord;
        } else {
            QUIL_GsmRampTable target{};
            if (const int result =
                    QuilCore_NVRAM_DecomposeGsmRampTable(&target, m_records[band].Data(), m_records[band].Size()))
                return result;
            word = target.levelWord;
        }
        m_apcDcOffset[band] = static_cast<std::uint16_t>(CGsmApcTable::Bits(word, 8, 10));
        m_hasTargetDcOffset[band] = true;
    }
    return 0;
}

void CGsmApcEpsk::MergeTargetPaVbias()
{
    using namespace gsm_item_texts;
    const bool v1 = m_gsmCap.IsTxPclVersion1();
    for (int band = 1; band < kBandCount; ++band) {
        const int g = band - 1;
        if (v1) {
            for (int e = 0; e < QUIL_GSM_PA_VBIAS_ENTRIES_V1; ++e) {
                QUIL_GsmPaVbiasEntryV1& mine = m_paVbiasV1.entries[g][e];
                const QUIL_GsmPaVbiasEntryV1& target = m_targetPaVbiasV1.entries[g][e];
                if (!m_hasVbiasPclKey[band])
                    mine.pcl = target.pcl;
                if (!m_hasVbiasKey[band])
                    mine.vbias = target.vbias;
                if (!m_hasGainKey[band])
                    mine.gain = target.gain;
            }
        } else {
            for (int e = 0; e < QUIL_GSM_PA_VBIAS_ENTRIES; ++e) {
                QUIL_GsmPaVbiasEntry& mine = m_paVbias.entries[g][e];
                const QUIL_GsmPaVbiasEntry& target = m_targetPaVbias.entries[g][e];
                if (!m_hasVbiasPclKey[band])
                    mine.pcl = target.pcl;
                if (!m_hasVbiasKey[band])
                    mine.vbias = target.vbias;
            }
        }
    }
}

int CGsmApcEpsk::WriteToTarget()
{
    using namespace gsm_item_texts;
    RefreshBands();
    if (IsL1Mode()) {
        auto req = std::make_unique<QUIL_GsmApcL1_WriteReq>();
        std::memset(req.get(), 0, sizeof(*req));
        req->one = 1;
        for (int band = 1; band < kBandCount; ++band) {
            if (!IsHandled(band) || !m_isBandPresent[band])
                continue;
            CGsmApcTable::Prepare(band, LevelWord(band), &m_tables[band], m_heldMaxArfcn[band]);
            req->epskFlags[band - 1] = 1;
            std::uint16_t battery[QUIL_GSM_APC_BATTERY_5X5];
            CGsmApcTable::HeldBattery(m_battery5x5[band], QUIL_GSM_APC_BATTERY_5X5, m_batteryFilled[band], battery);
            CGsmApcTable::ToL1(m_tables[band], battery, &req->epsk[band - 1]);
            CGsmApcTable::Restore(band, &m_tables[band], m_heldMaxArfcn[band]);
        }
        CCalDataIntegritySentry sentry;
        if (const int result = QUIL_Rf_SetApcData_r(ConnectionContext(), kL1TimeoutMs, req.get()))
            return FailCommand(result, EMessageForm::ResultPrefixed);
    }
    int result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, EMessageForm::ResultPrefixed);
    result = ComposeData();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_ComposeFailed, result, EMessageForm::ResultPrefixed);
    RefreshBands();
    std::vector<CNvramLidBuffer*> records;
    if (!IsL1Mode()) {
        for (int band = 1; band < kBandCount; ++band) {
            if (IsHandled(band) && m_isBandPresent[band])
                records.push_back(&m_records[band]);
        }
    }
    if (IsPaVbiasSupported() && m_isPaVbiasSection)
        records.push_back(&m_special);
    result = WriteRecords(records);
    if (result != 0)
        return FailCommand(result, EMessageForm::ResultPrefixed);
    return EQuilAppStatusCode_Success;
}

int CGsmApcEpsk::ReadFromFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    m_message.clear();
    ClearFileFlags();
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    if (!IsAnyApcSectionExist(file))
        return EQuilAppStatusCode_File_SectionNonExist;
    const bool hasPaVbias = file->SectionExists(kPaVbiasSection);
    for (int band = 1; band < kBandCount; ++band) {
        if (!IsHandled(band))
            continue;
        if (file->SectionExists(kApcEpskSections[band])) {
            ReadBand(file, band);
            m_isDataValid = true;
            m_isBandPresent[band] = true;
        }
        if (hasPaVbias) {
            m_isPaVbiasSection = true;
            m_hasVbiasPclKey[band] = file->KeyExists(kPaVbiasSection, kVbiasPclKeys[band]);
            m_hasGainKey[band] = file->KeyExists(kPaVbiasSection, kVbiasGainKeys[band]);
            m_hasVbiasKey[band] = file->KeyExists(kPaVbiasSection, kVbiasKeys[band]);
        }
    }
    return EQuilAppStatusCode_Success;
}

void CGsmApcEpsk::ReadPaVbias(TIniFile* file, int band)
{
    using namespace gsm_item_texts;
    const int g = band - 1;
    if (m_gsmCap.IsTxPclVersion1()) {
        const std::string pclText = file->ReadString(kPaVbiasSection, kVbiasPclKeys[band], kVbiasPclDefaultV1);
        std::int32_t pcl[QUIL_GSM_PA_VBIAS_ENTRIES_V1] = {};
        const int n = ParseIntList(pclText.c_str(), pcl, QUIL_GSM_PA_VBIAS_ENTRIES_V1);
        std::int32_t vbias[QUIL_GSM_PA_VBIAS_ENTRIES_V1] = {};
        ParseIntList(file->ReadString(kPaVbiasSection, kVbiasKeys[band], kVbiasDefaultV1).c_str(), vbias, n);
        double gain[QUIL_GSM_PA_VBIAS_ENTRIES_V1] = {};
        ParseDoubleList(file->ReadString(kPaVbiasSection, kVbiasGainKeys[band], kVbiasDefaultV1).c_str(), gain, n);
        for (int e = 0; e < QUIL_GSM_PA_VBIAS_ENTRIES_V1; ++e) {
            QUIL_GsmPaVbiasEntryV1& entry = m_paVbiasV1.entries[g][e];
            const bool used = e < n;
            entry.pcl = static_cast<std::int16_t>(used ? pcl[e] : -1);
            entry.vbias = static_cast<std::uint8_t>(used ? vbias[e] : 0);
            entry.gain = used ? TruncToShort(gain[e] * kGainScale) : 0;
        }
        return;
    }
    std::int32_t pcl[QUIL_GSM_PA_VBIAS_ENTRIES];
    std::int32_t vbias[QUIL_GSM_PA_VBIAS_ENTRIES];
    CGsmApcTable::ReadInts(file, kPaVbiasSection, kVbiasPclKeys[band], kVbiasPclDefault, pcl, QUIL_GSM_PA_VBIAS_ENTRIES);
    CGsmApcTable::ReadInts(file, kPaVbiasSection, kVbiasKeys[band], kVbiasDefault, vbias, QUIL_GSM_PA_VBIAS_ENTRIES);
    for (int e = 0; e < QUIL_GSM_PA_VBIAS_ENTRIES; ++e) {
        m_paVbias.entries[g][e].pcl = static_cast<std::int16_t>(pcl[e]);
        m_paVbias.entries[g][e].vbias = static_cast<std::uint8_t>(vbias[e]);
    }
}

void CGsmApcEpsk::ReadBand(TIniFile* file, int band)
{
    using namespace gsm_item_texts;
    const char* section = kApcEpskSections[band];
    QUIL_GsmRampTable& table = m_tables[band];
    if (IsPaVbiasSupported())
        ReadPaVbias(file, band);
    const bool v1 = m_gsmCap.IsTxPclVersion1();
    if (v1) {
        double levels[QUIL_GSM_APC_TX_POWER_LEVELS];
        CGsmApcTable::ReadDoubles(file, section, kEightLevelTxPowerKey, kZeros16, levels, QUIL_GSM_APC_TX_POWER_LEVELS);
        for (int i = 0; i < QUIL_GSM_APC_TX_POWER_LEVELS; ++i)
            table.txPowerLevel[i] = static_cast<std::int16_t>(CGsmApcTable::SaturateU16(levels[i] * kEpskDbScale));
    } else {
        std::int32_t levels[QUIL_GSM_APC_TX_POWER_LEVELS];
        CGsmApcTable::ReadInts(file, section, kTxPowerLevelKey, kZeros16, levels, QUIL_GSM_APC_TX_POWER_LEVELS);
        for (int i = 0; i < QUIL_GSM_APC_TX_POWER_LEVELS; ++i)
            table.txPowerLevel[i] = static_cast<std::int16_t>(levels[i]);
    }
    CGsmApcTable::ReadRamps(file, section, &table);
    CGsmApcTable::ReadSubbandArfcnAndMid(file, section, &table);
    constexpr int kSubbands = CGsmApcTable::kFileSubbands;
    QUIL_GsmApcSubband& last = table.subbands[kSubbands];
    if (v1) {
        double high[kSubbands];
        double low[kSubbands];
        CGsmApcTable::ReadDoubles(file, section, kEightLevelHighWeightKey, kZeros11, high, kSubbands);
        CGsmApcTable::ReadDoubles(file, section, kEightLevelLowWeightKey, kZeros11, low, kSubbands);
        for (int k = 0; k < kSubbands; ++k) {
            table.subbands[k].highWeight = CGsmApcTable::SaturateU16(high[k] * kEpskDbScale + kEpskDbZero);
            table.subbands[k].lowWeight = CGsmApcTable::SaturateU16(low[k] * kEpskDbScale + kEpskDbZero);
        }
        last.highWeight = last.lowWeight = static_cast<std::uint16_t>(kEpskDbZero);
    } else if (m_gsmCap.GetRfId() == kIntegerWeightRfId) {
        std::int32_t high[kSubbands];
        std::int32_t low[kSubbands];
        CGsmApcTable::ReadInts(file, section, kSubbandHighWeightKey, kOnes11, high, kSubbands);
        CGsmApcTable::ReadInts(file, section, kSubbandLowWeightKey, kOnes11, low, kSubbands);
        for (int k = 0; k < kSubbands; ++k) {
            table.subbands[k].highWeight = static_cast<std::uint16_t>(high[k] + kIntegerWeightOffset);
            table.subbands[k].lowWeight = static_cast<std::uint16_t>(low[k] + kIntegerWeightOffset);
        }
        last.highWeight = last.lowWeight = kIntegerWeightOffset;
    } else {
        double high[kSubbands];
        double low[kSubbands];
        CGsmApcTable::ReadDoubles(file, section, kSubbandHighWeightKey, kOnes11, high, kSubbands);
        CGsmApcTable::ReadDoubles(file, section, kSubbandLowWeightKey, kOnes11, low, kSubbands);
        for (int k = 0; k < kSubbands; ++k) {
            table.subbands[k].highWeight = CGsmApcTable::SaturateU16(high[k] * kEpskFactorScale + 0.5);
            table.subbands[k].lowWeight = CGsmApcTable::SaturateU16(low[k] * kEpskFactorScale + 0.5);
        }
        last.highWeight = last.lowWeight = 0;
    }
    if (IsL1Mode())
        CGsmApcTable::ReadBattery(file, section, 5, true, m_battery5x5[band]);
    else
        CGsmApcTable::ReadBattery(file, section, 3, m_gsmCap.IsApcVersion1(), table.battery);
    table.txAfcDacOffset = static_cast<std::int16_t>(file->ReadInteger(section, kTxAfcDacOffsetKey, 0));
    m_interslotLowestDac[band] = static_cast<std::uint16_t>(file->ReadInteger(section, kInterslotLowestDacKey, 0));
    CGsmApcTable::RepeatLastPowerLevel(band, &table);
}

int CGsmApcEpsk::WriteToFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    if (const int code = BeginWrite(file))
        return code;
    RefreshBands();
    for (int band = 1; band < kBandCount; ++band) {
        if (!IsHandled(band))
            continue;
        CGsmApcTable::RepeatLastPowerLevel(band, &m_tables[band]);
        WriteBand(file, band);
    }
    return EQuilAppStatusCode_Success;
}

void CGsmApcEpsk::WritePaVbias(TIniFile* file, int band)
{
    using namespace gsm_item_texts;
    const int g = band - 1;
    if (m_gsmCap.IsTxPclVersion1()) {
        std::int32_t pcl[QUIL_GSM_PA_VBIAS_ENTRIES_V1];
        std::int32_t vbias[QUIL_GSM_PA_VBIAS_ENTRIES_V1];
        double gain[QUIL_GSM_PA_VBIAS_ENTRIES_V1];
        for (int e = 0; e < QUIL_GSM_PA_VBIAS_ENTRIES_V1; ++e) {
            const QUIL_GsmPaVbiasEntryV1& entry = m_paVbiasV1.entries[g][e];
            pcl[e] = entry.pcl;
            vbias[e] = entry.vbias;
            gain[e] = static_cast<std::uint16_t>(entry.gain) / kGainScale;
        }
        CGsmApcTable::WriteInts(file, kPaVbiasSection, kVbiasPclKeys[band], pcl, QUIL_GSM_PA_VBIAS_ENTRIES_V1);
        CGsmApcTable::WriteInts(file, kPaVbiasSection, kVbiasKeys[band], vbias, QUIL_GSM_PA_VBIAS_ENTRIES_V1);
        CGsmApcTable::WriteDoubles(file, kPaVbiasSection, kVbiasGainKeys[band], gain, QUIL_GSM_PA_VBIAS_ENTRIES_V1);
        return;
    }
    std::int32_t pcl[QUIL_GSM_PA_VBIAS_ENTRIES];
    std::int32_t vbias[QUIL_GSM_PA_VBIAS_ENTRIES];
    for (int e = 0; e < QUIL_GSM_PA_VBIAS_ENTRIES; ++e) {
        pcl[e] = m_paVbias.entries[g][e].pcl;
        vbias[e] = m_paVbias.entries[g][e].vbias;
    }
    CGsmApcTable::WriteInts(file, kPaVbiasSection, kVbiasPclKeys[band], pcl, QUIL_GSM_PA_VBIAS_ENTRIES);
    CGsmApcTable::WriteInts(file, kPaVbiasSection, kVbiasKeys[band], vbias, QUIL_GSM_PA_VBIAS_ENTRIES);
}

void CGsmApcEpsk::WriteBand(TIniFile* file, int band)
{
    using namespace gsm_item_texts;
    const char* section = kApcEpskSections[band];
    const QUIL_GsmRampTable& table = m_tables[band];
    m_rfCapSet.WriteGsmRfChipId(file, section);
    m_rfCapSet.WriteGsmRfChipId(file, kPaVbiasSection);
    if (IsPaVbiasSupported())
        WritePaVbias(file, band);
    const bool v1 = m_gsmCap.IsTxPclVersion1();
    if (v1) {
        double levels[QUIL_GSM_APC_TX_POWER_LEVELS];
        for (int i = 0; i < QUIL_GSM_APC_TX_POWER_LEVELS; ++i)
            levels[i] = static_cast<std::uint16_t>(table.txPowerLevel[i]) / kEpskDbScale;
        CGsmApcTable::WriteDoubles(file, section, kEightLevelTxPowerKey, levels, QUIL_GSM_APC_TX_POWER_LEVELS);
    } else {
        std::int32_t levels[QUIL_GSM_APC_TX_POWER_LEVELS];
        for (int i = 0; i < QUIL_GSM_APC_TX_POWER_LEVELS; ++i)
            levels[i] = static_cast<std::uint16_t>(table.txPowerLevel[i]);
        CGsmApcTable::WriteInts(file, section, kTxPowerLevelKey, levels, QUIL_GSM_APC_TX_POWER_LEVELS);
    }
    CGsmApcTable::WriteRamps(file, section, table);
    CGsmApcTable::WriteSubbandArfcnAndMid(file, section, table);
    constexpr int kSubbands = CGsmApcTable::kFileSubbands;
    if (v1 || m_gsmCap.GetRfId() != kIntegerWeightRfId) {
        double high[kSubbands];
        double low[kSubbands];
        for (int k = 0; k < kSubbands; ++k) {
            high[k] = v1 ? (table.subbands[k].highWeight - kEpskDbZero) / kEpskDbScale
                         : table.subbands[k].highWeight / kEpskFactorScale;
            low[k] = v1 ? (table.subbands[k].lowWeight - kEpskDbZero) / kEpskDbScale
                        : table.subbands[k].lowWeight / kEpskFactorScale;
        }
        CGsmApcTable::WriteDoubles(file, section, v1 ? kEightLevelHighWeightKey : kSubbandHighWeightKey, high, kSubbands);
        CGsmApcTable::WriteDoubles(file, section, v1 ? kEightLevelLowWeightKey : kSubbandLowWeightKey, low, kSubbands);
    } else {
        std::int32_t high[kSubbands];
        std::int32_t low[kSubbands];
        for (int k = 0; k < kSubbands; ++k) {
            high[k] = static_cast<std::int16_t>(table.subbands[k].highWeight - kIntegerWeightOffset);
            low[k] = static_cast<std::int16_t>(table.subbands[k].lowWeight - kIntegerWeightOffset);
        }
        CGsmApcTable::WriteInts(file, section, kSubbandHighWeightKey, high, kSubbands);
        CGsmApcTable::WriteInts(file, section, kSubbandLowWeightKey, low, kSubbands);
    }
    if (IsL1Mode())
        CGsmApcTable::WriteBattery(file, section, 5, true, m_battery5x5[band]);
    else
        CGsmApcTable::WriteBattery(file, section, 3, m_gsmCap.IsApcVersion1(), table.battery);
    file->WriteInteger(section, kTxAfcDacOffsetKey, table.txAfcDacOffset);
    file->WriteInteger(section, kInterslotLowestDacKey, m_interslotLowestDac[band]);
}
