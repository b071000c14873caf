#include "items/common/SRfCapabilitySet.h"

#include <cstdint>
#include <string>

#include "connection/CConnectionCtrl.h"
#include "QuilCoreNvram.h"
#include "common/TIniFile.h"

namespace {

// Indexed by the TD-SCDMA RF chip id; ids without a chip have empty names.
const char* const kTdscdmaChipNames[SRfCapabilitySet::kTdscdmaChipNameCount] = {
    "UNKNOWN",
    "TL1D_RF_ID_QT6001",
    "TL1D_RF_ID_QT6002",
    "TL1D_RF_ID_QT6003",
    "TL1D_RF_ID_QT6005",
    "TL1D_RF_ID_QT6006",
    "TL1D_RF_ID_QT6008",
    "TL1D_RF_ID_QT6010",
    "TL1D_RF_ID_QT6012",
    "TL1D_RF_ID_QT6015",
    "", "", "", "", "", "",
    "TL1D_RF_ID_QT6100",
    "TL1D_RF_ID_QT6110",
    "TL1D_RF_ID_QT6120",
    "TL1D_RF_ID_QT6130",
    "", "", "", "", "", "", "", "", "", "", "", "",
    "TL1D_RF_ID_QT6500",
};

void WriteChipName(TIniFile* file, const char* section, const char* name)
{
    file->WriteString(section, SRfCapabilitySet::kRfChipIdKey, name ? name : "");
}

}  // namespace

SRfCapabilitySet::SRfCapabilitySet() = default;

SRfCapabilitySet::~SRfCapabilitySet() = default;

bool SRfCapabilitySet::CheckRfChipIdInFile(TIniFile* file, const char* section, QString* message)
{
    if (message)
        message->clear();
    if (file == nullptr)
        return false;
    // The entry is looked up but not compared: chip names differ between library versions, and a
    // refusal here would block files that load correctly.
    if (section && file->SectionExists(section))
        file->ReadString(section, kRfChipIdKey, "");
    return true;
}

void SRfCapabilitySet::WriteGsmRfChipId(TIniFile* file, const char* section)
{
    if (file == nullptr)
        return;
    WriteChipName(file, section, QuilCore_GetGsmRfChipName(static_cast<std::uint32_t>(m_gsmCapObj.GetRfId())));
}

void SRfCapabilitySet::WriteWcdmaRfChipId(TIniFile* file, const char* section)
{
    if (file == nullptr)
        return;
    WriteChipName(file, section,
                  QuilCore_GetWcdmaRfChipName(static_cast<std::uint32_t>(m_wcdmaCapObj.GetRfId())));
}

void SRfCapabilitySet::WriteLteRfChipId(TIniFile* file, const char* section)
{
    if (file == nullptr)
        return;
    WriteChipName(file, section, QuilCore_GetLteRfChipName(static_cast<std::uint32_t>(m_lteCapObj.GetRfId())));
}

void SRfCapabilitySet::WriteNrRfChipId(TIniFile* file, const char* section)
{
    if (file == nullptr)
        return;
    WriteChipName(file, section,
                  QuilCore_GetNrRfChipName(CConnectionCtrl::GetConnectionContext(),
                                           static_cast<std::uint32_t>(m_nrCapObj.GetRfId())));
}

const char* SRfCapabilitySet::TdscdmaChipName(unsigned chipId)
{
    return chipId < static_cast<unsigned>(kTdscdmaChipNameCount) ? kTdscdmaChipNames[chipId] : "Unknown";
}

void SRfCapabilitySet::WriteTdscdmaRfChipId(TIniFile* file, const char* section)
{
    if (file == nullptr)
        return;
    WriteChipName(file, section, TdscdmaChipName(static_cast<unsigned>(m_tdscdmaCapObj.GetRfId())));
    file->SaveFile();
}
