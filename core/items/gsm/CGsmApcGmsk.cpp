#include "items/gsm/CGsmApcGmsk.h"

#include <cstring>
#include <memory>
#include <vector>

#include "common/TIniFile.h"
#include "items/gsm/CGsmApcTable.h"
#include "nvram/CCalDataIntegritySentry.h"

namespace {

constexpr double kWeightScale = 16384.0;

}  // namespace

CGsmApcGmsk::CGsmApcGmsk()
    // GSM400 has no LID; its record is never initialised.
    : m_records{CNvramLidBuffer(""), CNvramLidBuffer(gsm_item_texts::kApcGmskLids[1]),
                CNvramLidBuffer(gsm_item_texts::kApcGmskLids[2]), CNvramLidBuffer(gsm_item_texts::kApcGmskLids[3]),
                CNvramLidBuffer(gsm_item_texts::kApcGmskLids[4])}
{
}

CGsmApcGmsk::~CGsmApcGmsk() = default;

void CGsmApcGmsk::RefreshBands()
{
    m_gsmCap.GetSupportBands(m_isBandSupported);
}

bool CGsmApcGmsk::IsAnyApcSectionExist(TIniFile* file)
{
    using namespace gsm_item_texts;
    RefreshBands();
    return CGsmApcTable::AnyBandSection(file, kApcGmskSections, m_isBandSupported);
}

std::uint32_t CGsmApcGmsk::LevelWord(int band) const
{
    const SBand& b = m_bands[band];
    const std::uint32_t dcOffset = (b.apcDcOffset & 0x3FFu) << 8;
    if (m_gsmCap.IsApcPackedFormatSupported())
        return (static_cast<std::uint32_t>(b.apcLowestPower) & 0xFFu) | dcOffset | ((b.lowApcDcOffset & 0x3FFu) << 18);
    return static_cast<std::uint32_t>(CGsmApcTable::FirstPowerControlLevel(band)) | dcOffset;
}

void CGsmApcGmsk::FixUpBand(int band)
{
    SBand& b = m_bands[band];
    const std::uint32_t word = b.table.levelWord;
    b.apcDcOffset = static_cast<std::uint16_t>(CGsmApcTable::Bits(word, 8, 10));
    if (m_gsmCap.IsApcPackedFormatSupported()) {
        b.lowApcDcOffset = static_cast<std::uint16_t>(CGsmApcTable::Bits(word, 18, 10));
        b.apcLowestPower = static_cast<std::int32_t>(CGsmApcTable::Bits(word, 0, 8));
    }
    m_heldMaxArfcn[band] = CGsmApcTable::FixUp(band, &b.table);
    const std::uint16_t neutral =
        m_gsmCap.IsApcExtensionSupported() ? CGsmApcTable::kNeutralDb : CGsmApcTable::kNeutralFactor;
    if (m_gsmCap.IsTxCalByTargetCommand())
        m_batteryFilled[band] = CGsmApcTable::FillNeutralIfEmpty(m_battery5x5[band], QUIL_GSM_APC_BATTERY_5X5, neutral);
    else
        m_batteryFilled[band] = CGsmApcTable::FillNeutralIfEmpty(b.table.battery, QUIL_GSM_APC_BATTERY_3X3, neutral);
    CGsmApcTable::RepeatLastPowerLevel(band, &b.table);
}

int CGsmApcGmsk::InitLidBuffer()
{
    using namespace gsm_item_texts;
    RefreshBands();
    for (int band = 1; band < kBandCount; ++band) {
        if (!IsHandled(band) || m_records[band].IsAllocated())
            continue;
        if (const int result = m_records[band].Init())
            return result;
    }
    return 0;
}

int CGsmApcGmsk::ComposeData()
{
    using namespace gsm_item_texts;
    RefreshBands();
    for (int band = 1; band < kBandCount; ++band) {
        if (!IsHandled(band) || !m_isBandPresent[band])
            continue;
        if (const int result = QuilCore_NVRAM_CheckLid(kApcGmskLids[band]))
            return result;
        QUIL_GsmRampTable& table = m_bands[band].table;
        CGsmApcTable::Prepare(band, LevelWord(band), &table, m_heldMaxArfcn[band]);
        QUIL_GsmRampTable held = table;
        CGsmApcTable::HeldBattery(table.battery, QUIL_GSM_APC_BATTERY_3X3, m_batteryFilled[band], held.battery);
        if (const int result =
                QuilCore_NVRAM_ComposeGsmRampTable(&held, m_records[band].Data(), m_records[band].Size()))
            return result;  // the band stays in its prepared form
        CGsmApcTable::Restore(band, &table, m_heldMaxArfcn[band]);
    }
    return 0;
}

int CGsmApcGmsk::DecomposeData()
{
    using namespace gsm_item_texts;
    RefreshBands();
    for (int band = 1; band < kBandCount; ++band) {
        if (!IsHandled(band) || !m_records[band].IsAllocated())
            continue;
        if (const int result = QuilCore_NVRAM_DecomposeGsmRampTable(&m_bands[band].table, m_records[band].Data(),
                                                                    m_records[band].Size()))
            return result;
        FixUpBand(band);
    }
    return 0;
}

int CGsmApcGmsk::UploadByL1()
{
    using namespace gsm_item_texts;
    RefreshBands();
    QUIL_GsmApcL1_ReadReq req{};
    for (int band = 1; band < kBandCount; ++band)
        req.gmskFlags[band - 1] = IsHandled(band) ? 1 : 0;
    // The confirm is large; it lives on the heap, not on the worker's stack.
    auto cnf = std::make_unique<QUIL_GsmApcL1_ReadCnf>();
    std::memset(cnf.get(), 0, sizeof(*cnf));
    if (const int result = QUIL_Rf_GetApcData_r(ConnectionContext(), kUploadTimeoutMs, &req, cnf.get()))
        return FailCommand(result, EMessageForm::ResultPrefixed);
    for (int band = 1; band < kBandCount; ++band) {
        if (!IsHandled(band))
            continue;
        CGsmApcTable::FromL1(cnf->gmsk[band - 1], &m_bands[band].table, m_battery5x5[band]);
        FixUpBand(band);
    }
    return EQuilAppStatusCode_Success;
}

int CGsmApcGmsk::UploadFromFlash()
{
    using namespace gsm_item_texts;
    m_message.clear();
    m_isDataValid = false;
    for (bool& present : m_isBandPresent)
        present = false;
    if (m_gsmCap.IsTxCalByTargetCommand()) {
        if (const int code = UploadByL1())
            return code;
    } else {
        RefreshBands();
        std::vector<CNvramLidBuffer*> records;
        for (int band = 1; band < kBandCount; ++band) {
            if (IsHandled(band))
                records.push_back(&m_records[band]);
        }
        if (const int code = StandardNvramUpload(records, EMessageForm::ResultPrefixed))
            return code;
    }
    m_isDataValid = true;
    for (bool& present : m_isBandPresent)
        present = true;
    return EQuilAppStatusCode_Success;
}

int CGsmApcGmsk::DownloadByL1()
{
    using namespace gsm_item_texts;
    RefreshBands();
    auto req = std::make_unique<QUIL_GsmApcL1_WriteReq>();
    std::memset(req.get(), 0, sizeof(*req));
    req->one = 1;
    for (int band = 1; band < kBandCount; ++band) {
        if (!IsHandled(band) || !m_isBandPresent[band])
            continue;
        QUIL_GsmRampTable& table = m_bands[band].table;
        CGsmApcTable::Prepare(band, LevelWord(band), &table, m_heldMaxArfcn[band]);
        req->gmskFlags[band - 1] = 1;
        std::uint16_t battery[QUIL_GSM_APC_BATTERY_5X5];
        CGsmApcTable::HeldBattery(m_battery5x5[band], QUIL_GSM_APC_BATTERY_5X5, m_batteryFilled[band], battery);
        CGsmApcTable::ToL1(table, battery, &req->gmsk[band - 1]);
        CGsmApcTable::Restore(band, &table, m_heldMaxArfcn[band]);
    }
    CCalDataIntegritySentry sentry;
    if (const int result = QUIL_Rf_SetApcData_r(ConnectionContext(), kUploadTimeoutMs, req.get()))
        return FailCommand(result, EMessageForm::ResultPrefixed);
    return EQuilAppStatusCode_Success;
}

int CGsmApcGmsk::DownloadToFlash()
{
    using namespace gsm_item_texts;
    if (const int code = BeginDownload())
        return code;
    if (m_gsmCap.IsTxCalByTargetCommand())
        return DownloadByL1();
    RefreshBands();
    std::vector<CNvramLidBuffer*> written;
    for (int band = 1; band < kBandCount; ++band) {
        if (IsHandled(band) && m_isBandPresent[band])
            written.push_back(&m_records[band]);
    }
    // The target's records first: a file-only load has never filled the buffers, and the records
    // hold fields beside the ramp table that this item does not own.
    return MergingNvramDownload(written, written, EMessageForm::ResultPrefixed);
}

int CGsmApcGmsk::ReadFromFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    m_message.clear();
    RefreshBands();
    m_isDataValid = false;
    for (bool& present : m_isBandPresent)
        present = false;
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    if (!IsAnyApcSectionExist(file))
        return EQuilAppStatusCode_File_SectionNonExist;
    m_isDataValid = true;
    for (int band = 1; band < kBandCount; ++band) {
        if (!IsHandled(band) || !file->SectionExists(kApcGmskSections[band]))
            continue;
        ReadBand(file, band);
        m_isBandPresent[band] = true;
    }
    return EQuilAppStatusCode_Success;
}

void CGsmApcGmsk::ReadBand(TIniFile* file, int band)
{
    using namespace gsm_item_texts;
    const char* section = kApcGmskSections[band];
    SBand& b = m_bands[band];
    const bool packed = m_gsmCap.IsApcPackedFormatSupported();
    b.apcDcOffset = static_cast<std::uint16_t>(CGsmApcTable::ReadInt(file, section, kApcDcOffsetKey, "0"));
    if (packed) {
        b.lowApcDcOffset = static_cast<std::uint16_t>(CGsmApcTable::ReadInt(file, section, kLowApcDcOffsetKey, "0"));
        b.apcLowestPower = CGsmApcTable::ReadInt(file, section, kApcLowestPowerKey, "0");
    }
    std::int32_t levels[QUIL_GSM_APC_TX_POWER_LEVELS];
    CGsmApcTable::ReadInts(file, section, kTxPowerLevelKey, kZeros16, levels, QUIL_GSM_APC_TX_POWER_LEVELS);
    for (int i = 0; i < QUIL_GSM_APC_TX_POWER_LEVELS; ++i)
        b.table.txPowerLevel[i] = static_cast<std::int16_t>(levels[i]);
    CGsmApcTable::ReadRamps(file, section, &b.table);
    CGsmApcTable::ReadSubbandArfcnAndMid(file, section, &b.table);
    double weights[CGsmApcTable::kFileSubbands];
    CGsmApcTable::ReadDoubles(file, section, kSubbandHighWeightKey, kOnes11, weights, CGsmApcTable::kFileSubbands);
    for (int k = 0; k < CGsmApcTable::kFileSubbands; ++k)
        b.table.subbands[k].highWeight = CGsmApcTable::SaturateU16(weights[k] * kWeightScale + 0.5);
    CGsmApcTable::ReadDoubles(file, section, kSubbandLowWeightKey, kOnes11, weights, CGsmApcTable::kFileSubbands);
    for (int k = 0; k < CGsmApcTable::kFileSubbands; ++k)
        b.table.subbands[k].lowWeight = CGsmApcTable::SaturateU16(weights[k] * kWeightScale + 0.5);
    b.table.subbands[CGsmApcTable::kFileSubbands].highWeight = 0;
    b.table.subbands[CGsmApcTable::kFileSubbands].lowWeight = 0;
    if (m_gsmCap.IsTxCalByTargetCommand())
        CGsmApcTable::ReadBattery(file, section, 5, false, m_battery5x5[band]);
    else
        CGsmApcTable::ReadBattery(file, section, 3, m_gsmCap.IsApcExtensionSupported(), b.table.battery);
    b.table.levelWord = LevelWord(band);
    b.table.txAfcDacOffset = static_cast<std::int16_t>(file->ReadInteger(section, kTxAfcDacOffsetKey, 0));
    CGsmApcTable::RepeatLastPowerLevel(band, &b.table);
}

int CGsmApcGmsk::WriteToFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    if (const int code = BeginWrite(file))
        return code;
    RefreshBands();
    for (int band = 1; band < kBandCount; ++band) {
        CGsmApcTable::RepeatLastPowerLevel(band, &m_bands[band].table);
        if (IsHandled(band))
            WriteBand(file, band);
    }
    return EQuilAppStatusCode_Success;
}

void CGsmApcGmsk::WriteBand(TIniFile* file, int band)
{
    using namespace gsm_item_texts;
    const char* section = kApcGmskSections[band];
    const SBand& b = m_bands[band];
    m_rfCapSet.WriteGsmRfChipId(file, section);
    file->WriteInteger(section, kApcDcOffsetKey, b.apcDcOffset);
    if (m_gsmCap.IsApcPackedFormatSupported()) {
        file->WriteInteger(section, kLowApcDcOffsetKey, b.lowApcDcOffset);
        file->WriteInteger(section, kApcLowestPowerKey, static_cast<std::uint16_t>(b.apcLowestPower));
    }
    std::int32_t levels[QUIL_GSM_APC_TX_POWER_LEVELS];
    for (int i = 0; i < QUIL_GSM_APC_TX_POWER_LEVELS; ++i)
        levels[i] = static_cast<std::uint16_t>(b.table.txPowerLevel[i]);
    CGsmApcTable::WriteInts(file, section, kTxPowerLevelKey, levels, QUIL_GSM_APC_TX_POWER_LEVELS);
    CGsmApcTable::WriteRamps(file, section, b.table);
    CGsmApcTable::WriteSubbandArfcnAndMid(file, section, b.table);
    double weights[CGsmApcTable::kFileSubbands];
    for (int k = 0; k < CGsmApcTable::kFileSubbands; ++k)
        weights[k] = b.table.subbands[k].highWeight / kWeightScale;
    CGsmApcTable::WriteDoubles(file, section, kSubbandHighWeightKey, weights, CGsmApcTable::kFileSubbands);
    for (int k = 0; k < CGsmApcTable::kFileSubbands; ++k)
        weights[k] = b.table.subbands[k].lowWeight / kWeightScale;
    CGsmApcTable::WriteDoubles(file, section, kSubbandLowWeightKey, weights, CGsmApcTable::kFileSubbands);
    if (m_gsmCap.IsTxCalByTargetCommand())
        CGsmApcTable::WriteBattery(file, section, 5, false, m_battery5x5[band]);
    else
        CGsmApcTable::WriteBattery(file, section, 3, m_gsmCap.IsApcExtensionSupported(), b.table.battery);
    file->WriteInteger(section, kTxAfcDacOffsetKey, b.table.txAfcDacOffset);
}
