#include "items/tdscdma/CTdscdmaTpc.h"

#include <QByteArray>
#include <QString>

#include "QuilCoreNvram.h"
#include "items/tdscdma/CTdscdmaBandGroups.h"
#include "common/TIniFile.h"
#include "items/tdscdma/CTdscdmaLists.h"
#include "common/CSupportQueryScope.h"
#include "items/common/CFileOverHeld.h"

namespace {

std::string TdscdmaTpcKey(const char* prefix, const char* name)
{
    return std::string(prefix) + name;
}

std::string TdscdmaTpcKey(const char* prefix, int number)
{
    return std::string(prefix) + std::to_string(number);
}

std::int16_t ReadPower(TIniFile* file, const char* section, const char* key, double defaultValue)
{
    return CTdscdmaLists::DbToFixed16(file->ReadDouble(section, key, defaultValue), CTdscdmaTpc::kPowerScale);
}

std::string PowerText(double value)
{
    return QString::number(value / CTdscdmaTpc::kPowerScale, 'f', CTdscdmaTpc::kPowerDecimals).toStdString();
}

void WritePower(TIniFile* file, const char* section, const char* key, double value)
{
    file->WriteString(section, key, PowerText(value).c_str());
}

}  // namespace

CTdscdmaTpc::CTdscdmaTpc() : CTdscdmaBandGroupItem(tdscdma_item_texts::kTpcSections) {}

CTdscdmaTpc::~CTdscdmaTpc() = default;

bool CTdscdmaTpc::IsAnyTpcSectionExist(TIniFile* file)
{
    return AnySectionOfAHandledBandGroup(file);
}

bool CTdscdmaTpc::HasMaxPaPowerField(int bandIndex)
{
    using namespace tdscdma_item_texts;
    bool exists = false;
    if (CSupportQueryScope::Check("QuilCore_NVRAM_HasField",
                                  QuilCore_NVRAM_HasField(kTxDacLids[bandIndex], kMaxPaPowerField, &exists), QUIL_CORE_NOT_FOUND, QUIL_CORE_DB_NOT_LOADED) != 0)
        return false;
    return exists;
}

std::vector<CNvramLidBuffer*> CTdscdmaTpc::Records(bool onlyValid)
{
    using namespace tdscdma_item_texts;
    const bool clpc = HasClpc();
    std::vector<CNvramLidBuffer*> records;
    for (int band = 0; band < kBandGroupCount; ++band) {
        if (!IsHandled(band) || (onlyValid && !m_isBandValid[band]))
            continue;
        records.push_back(&m_txDacBuffers[band]);
        if (clpc)
            records.push_back(&m_txClpcBuffers[band]);
    }
    return records;
}

int CTdscdmaTpc::InitLidBuffer()
{
    using namespace tdscdma_item_texts;
    const char* found = nullptr;
    int result = CTdscdmaBandGroups::FindFirstLid(kTxDacLids, &found);
    if (result != 0)
        return result;
    const bool clpc = HasClpc();
    for (int band = 0; band < kBandGroupCount; ++band) {
        if (!IsHandled(band) || m_txDacBuffers[band].IsAllocated())
            continue;
        result = m_txDacBuffers[band].Init();
        if (result == 0 && clpc)
            result = m_txClpcBuffers[band].Init();
        if (result != 0)
            return result;
    }
    return 0;
}

int CTdscdmaTpc::DecomposeData()
{
    using namespace tdscdma_item_texts;
    const bool clpc = HasClpc();
    for (int band = 0; band < kBandGroupCount; ++band) {
        if (!IsHandled(band))
            continue;
        int result = QuilCore_NVRAM_DecomposeTdsTxDac(&m_txDac[band], m_txDacBuffers[band].Data(),
                                                      m_txDacBuffers[band].Size());
        if (result == 0 && clpc)
            result = QuilCore_NVRAM_DecomposeTdsTxClpc(&m_txClpc[band], m_txClpcBuffers[band].Data(),
                                                       m_txClpcBuffers[band].Size());
        if (result != 0)
            return result;
    }
    return 0;
}

int CTdscdmaTpc::ComposeData()
{
    using namespace tdscdma_item_texts;
    const bool clpc = HasClpc();
    for (int band = 0; band < kBandGroupCount; ++band) {
        if (!IsHandled(band) || !m_isBandValid[band])
            continue;
        int result =
            QuilCore_NVRAM_ComposeTdsTxDac(&m_txDac[band], m_txDacBuffers[band].Data(), m_txDacBuffers[band].Size());
        if (result == 0 && clpc)
            result = QuilCore_NVRAM_ComposeTdsTxClpc(&m_txClpc[band], m_txClpcBuffers[band].Data(),
                                                     m_txClpcBuffers[band].Size());
        if (result != 0)
            return result;
    }
    return 0;
}

int CTdscdmaTpc::ReadFromFileSingleBand(TIniFile* file, int bandIndex)
{
    using namespace tdscdma_item_texts;
    const char* section = kTpcSections[bandIndex];
    QUIL_TdsTxDacRecord& dac = m_txDac[bandIndex];
    for (int m = 0; m < kPaModeCount; ++m) {
        const char* mode = kPaModeNames[m];
        CTdscdmaLists::ReadUShorts(file, section, TdscdmaTpcKey(kVgaDacKeyPrefix, mode), kFourZeros, dac.vgaDac[m], 4);
        CTdscdmaLists::ReadFixed(file, section, TdscdmaTpcKey(kPowerKeyPrefix, mode), kFourPowerZeros, kPowerScale,
                                 dac.power[m], 4);
        CTdscdmaLists::ReadFixed(file, section, TdscdmaTpcKey(kSubbandPowerCompKeyPrefix, mode), kFifteenPowerZeros,
                                 kPowerScale, dac.subbandPowerComp[m], QUIL_TDS_SUBBANDS);
        CTdscdmaLists::ReadFixed(file, section, TdscdmaTpcKey(kTemperatureCompKeyPrefix, mode), kEightPowerZeros,
                                 kPowerScale, dac.temperatureComp[m], QUIL_TDS_TEMPERATURE_POINTS);
    }
    CTdscdmaLists::ReadUShorts(file, section, kSubbandMaxUarfcnKey, kFifteenZeros, dac.subbandMaxUarfcn,
                               QUIL_TDS_SUBBANDS);
    std::uint16_t* const ranges[2][2] = {{&dac.start1, &dac.end1}, {&dac.start2, &dac.end2}};
    for (int d = 1; d <= 2; ++d) {
        const int defaultValue = d == 1 ? 12 : 24;
        *ranges[d - 1][0] = static_cast<std::uint16_t>(
            file->ReadInteger(section, TdscdmaTpcKey(kStartKeyPrefix, d).c_str(), defaultValue));
        *ranges[d - 1][1] = static_cast<std::uint16_t>(
            file->ReadInteger(section, TdscdmaTpcKey(kEndKeyPrefix, d).c_str(), defaultValue));
    }
    if (IsApcStartEx()) {
        // The unsigned word's reading beyond the signed power a file's text gives (from 1024 dB
        // on) stays as held where the file shows it (CFileOverHeld).
        const std::uint16_t heldUpaOffset = dac.maxVgaDac;
        dac.maxPower = ReadPower(file, section, kMaxPowerOffsetKey, 0.0);
        dac.maxVgaDac = static_cast<std::uint16_t>(ReadPower(file, section, kUpaMaxPowerOffsetKey, 0.0));
        CFileOverHeld::KeepHeld(file, section, kUpaMaxPowerOffsetKey, IsBandHeld(bandIndex) ? &heldUpaOffset : nullptr,
                                PowerText(heldUpaOffset), &dac.maxVgaDac);
    } else {
        dac.maxPower = ReadPower(file, section, kMaxPowerKey, kDefaultMaxPower);
        dac.maxVgaDac = static_cast<std::uint16_t>(file->ReadInteger(section, kMaxVgaDacKey, kDefaultMaxVgaDac));
    }
    if (HasClpc()) {
        QUIL_TdsTxClpcRecord& clpc = m_txClpc[bandIndex];
        for (int p = 0; p < kPdPointCount; ++p)
            clpc.pdPowerComp[p] = ReadPower(file, section, kPdPowerCompKeys[p], 0.0);
        CTdscdmaLists::ReadFixed(file, section, kPdSubbandPowerCompKey, kFifteenPowerZeros, kPowerScale,
                                 clpc.pdSubbandPowerComp, QUIL_TDS_SUBBANDS);
    }
    return EQuilAppStatusCode_Success;
}

int CTdscdmaTpc::WriteToFileSingleBand(TIniFile* file, int bandIndex)
{
    using namespace tdscdma_item_texts;
    const char* section = kTpcSections[bandIndex];
    const QUIL_TdsTxDacRecord& dac = m_txDac[bandIndex];
    m_rfCapSet.WriteTdscdmaRfChipId(file, section);
    for (int m = 0; m < kPaModeCount; ++m)
        CTdscdmaLists::WriteUShorts(file, section, TdscdmaTpcKey(kVgaDacKeyPrefix, kPaModeNames[m]), dac.vgaDac[m], 4);
    for (int m = 0; m < kPaModeCount; ++m)
        CTdscdmaLists::WriteFixed(file, section, TdscdmaTpcKey(kPowerKeyPrefix, kPaModeNames[m]), kPowerScale,
                                  kPowerDecimals, dac.power[m], 4);
    CTdscdmaLists::WriteUShorts(file, section, kSubbandMaxUarfcnKey, dac.subbandMaxUarfcn, QUIL_TDS_SUBBANDS);
    for (int m = 0; m < kPaModeCount; ++m)
        CTdscdmaLists::WriteFixed(file, section, TdscdmaTpcKey(kSubbandPowerCompKeyPrefix, kPaModeNames[m]),
                                  kPowerScale, kPowerDecimals, dac.subbandPowerComp[m], QUIL_TDS_SUBBANDS);
    for (int m = 0; m < kPaModeCount; ++m)
        CTdscdmaLists::WriteFixed(file, section, TdscdmaTpcKey(kTemperatureCompKeyPrefix, kPaModeNames[m]), kPowerScale,
                                  kPowerDecimals, dac.temperatureComp[m], QUIL_TDS_TEMPERATURE_POINTS);
    file->WriteInteger(section, TdscdmaTpcKey(kStartKeyPrefix, 1).c_str(), dac.start1);
    file->WriteInteger(section, TdscdmaTpcKey(kEndKeyPrefix, 1).c_str(), dac.end1);
    file->WriteInteger(section, TdscdmaTpcKey(kStartKeyPrefix, 2).c_str(), dac.start2);
    file->WriteInteger(section, TdscdmaTpcKey(kEndKeyPrefix, 2).c_str(), dac.end2);
    if (HasMaxPaPowerField(bandIndex)) {
        if (IsApcStartEx()) {
            WritePower(file, section, kMaxPowerOffsetKey, dac.maxPower);
            // The word is unsigned on this target: a negative offset comes back as its
            // unsigned reading.
            WritePower(file, section, kUpaMaxPowerOffsetKey, dac.maxVgaDac);
        } else {
            WritePower(file, section, kMaxPowerKey, dac.maxPower);
            file->WriteInteger(section, kMaxVgaDacKey, dac.maxVgaDac);
        }
    }
    if (HasClpc()) {
        const QUIL_TdsTxClpcRecord& clpc = m_txClpc[bandIndex];
        for (int p = 0; p < kPdPointCount; ++p)
            WritePower(file, section, kPdPowerCompKeys[p], clpc.pdPowerComp[p]);
        CTdscdmaLists::WriteFixed(file, section, kPdSubbandPowerCompKey, kPowerScale, kPowerDecimals,
                                  clpc.pdSubbandPowerComp, QUIL_TDS_SUBBANDS);
    }
    return EQuilAppStatusCode_Success;
}
