/*
 * Holds the table of capability sections and answers two questions about it: which section belongs
 * to a RAT name, and whether a key is listed in that section. A caller first gets a section from
 * FindSimCapabilitySection, handles null, and then passes it to SimCapabilityKeyKnown. Both
 * compare whole names without regard to case and search in table order, so a new key only has to
 * be added to its section's list.
 */
#include "sim/base/SimCapabilityKeys.h"

namespace {

// Per [Capability.<RAT>] section, every key its readers take (platform/sim/README.md describes
// each). A reader asks for no other key, and a profile naming another is refused.
const SSimCapabilitySection kSections[] = {
    {"GSM",
     {
        "RfId", "Bands", "Features", "ElnaBands", "MaxCapId", "GainRfCount", "TxPclVersion", "ApcVersion",
        "WCoefficientVersion", "WorldModeRats", "Ex3Bytes", "Ex2Bytes", "TxBytes",
     }},
    {"WCDMA",
     {
        "RfId", "Bands", "RxDiversityBands", "PaDriftBands", "BandIndexes", "ExtBands", "Features",
        "RxPathLossVersion", "DpdVersion", "TadcVersion", "DpdBands", "BaseBytes", "ExtBytes",
             "RxBandCapability",
     }},
    {"MMRF",
     {
        "WorldModeRats", "SelfCalRats", "SelfCalV2Rats", "SelfCalLid", "SelfCalLidV2", "SelfCalNamesCount",
        "Word28Rats", "Word32Rats", "Word36Rats", "Word40Rats", "Word96Rats", "Tadc", "AfcVersion",
        "AfcDacMax", "InitAfcDac", "GpsCoClockVersion", "Features", "TasV7", "TasRats", "TasStates",
        "MipiPorts", "Cmr", "Bytes",
     }},
    {"LTE",
     {
        "RfId", "Bands", "TxBands", "TxBandsEx", "DpdBands", "Cim3Bands", "BandInfoVersion", "CaVersion",
        "EtVersion", "DpdVersion", "Features", "TxCcNum", "MipiBands", "RssiTwoPassBands", "PaBias",
        "Offset232Version", "PrimaryRoutes", "SecondaryRoutes", "DisabledRoutes", "DpdRouteValue",
        "TxCaRoutes", "TxRouteDetails", "RxRouteDetails", "RxGainBands", "V7AptRoutes", "V7Type1Routes",
        "V7Type2Routes", "V7TxDetails", "V7RxDetails", "V7BandMimo", "V7PairedTxRoutes", "DpdBwEntries",
        "EtBwEntries", "DpdBwBytes", "EtBwBytes", "V7AptBlocks", "V7Type1Blocks", "V7Type2Blocks",
        "V7L1Status", "V7HpmGainModes", "V7LpmGainModes", "V7HpmGbgModes", "V7LpmGbgModes", "CaEntry",
        "CaRxSettingType", "CaRxSetting", "CaCombo", "MipiPa", "Bytes", "CaBandInfoBytes", "BandInfoBytes",
        "RxGainBytes", "RxRouteGainTable",
             "V7ReadRouteShift",
     }},
    {"NR",
     {
        "RfId", "RxGainInfoV7", "ModemGeneration", "Bands4x4", "DpdVersion", "EtVersion", "RxGainBands",
        "V7AptRoutes", "V7Type1Routes", "V7Type2Routes", "DpdBwEntries", "EtBwEntries", "DpdBwBytes",
        "EtBwBytes", "V7AptBlocks", "V7Type1Blocks", "V7Type2Blocks", "V7L1Status", "V7HpmGainModes",
        "V7LpmGainModes", "V7HpmGbgModes", "V7LpmGbgModes", "Bytes",
        "V7TxDetails", "V7RxDetails", "V7BandMimo", "V7PairedTxRoutes", "RxGainBytes",
             "V7ReadRouteShift",
     }},
    {"TDSCDMA",
     {
        "OptionFlags", "BandFlags", "TpcFormatVersion", "UbinMode", "PathLossV2", "TpcVersion", "ChipId",
        "RfChipId", "RfBytes",
     }},
    {"C2K",
     {
        "StructVersion", "RfId", "Bands", "RxDiversityBands", "DpdProfileBands", "PathLossWord", "CheckWord",
        "PocSize", "DpdReadStatus", "DpdWriteStatus", "DpdConfirmCount", "V1Bytes", "OldBytes",
     }},
};

}  // namespace

// Gives the table as a vector, so that callers can walk it without knowing the array or its
// length.
const std::vector<SSimCapabilitySection>& SimCapabilitySections()
{
    // Copied from the array once, at the first call, and constant afterwards. That is why the
    // section pointers handed out below stay valid and may be kept.
    static const std::vector<SSimCapabilitySection> sections(std::begin(kSections), std::end(kSections));
    return sections;
}

// The pointer refers to an entry of the shared table, so the caller must not delete it. The whole
// name has to match: "lte" finds LTE, while "LTE2" finds nothing and gives null.
const SSimCapabilitySection* FindSimCapabilitySection(const QString& rat)
{
    for (const SSimCapabilitySection& section : SimCapabilitySections()) {
        if (rat.compare(QLatin1String(section.rat), Qt::CaseInsensitive) == 0)
            return &section;
    }
    return nullptr;
}

// Looks only in the section given, so a key known to one RAT can be unknown to another: "TxBands"
// is found under LTE but not under GSM.
bool SimCapabilityKeyKnown(const SSimCapabilitySection& section, const QString& key)
{
    for (const char* known : section.keys) {
        if (key.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
