#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the capture dialog reads of the library's settings file for a chip: the sample-rate and
// graph-scale tables per capture node and system bandwidth, the node bit widths, the show flags
// and the trigger-event and capture-node lists.
class CFftSettings
{
public:
    static constexpr int kBandwidths = 12;
    static constexpr int kRateRows = 9;   // ADC, DLPF, AGCDGC, PKLIM, CIC, DFS, THERMAL, 2X, IQC
    static constexpr int kScaleRows = 8;  // ADC, IQC, DLPF, AGCDGC, PKLIM, CIC, DFS, THERMAL
    // Key suffix of each system bandwidth code.
    static const char* const kBandwidthSuffix[kBandwidths];
    static const char* const kRateRowNames[kRateRows];
    static const char* const kScaleRowNames[kScaleRows];

    // "Settings_VQZ%04X" of the chip ID.
    static std::string ChipSection(unsigned chipId);

    // Loads m_nFFTTOTWIFI and both tables from the INI text. Missing integer keys reset their
    // entries to the defaults; a graph-scale key present with an empty value keeps the entry.
    void GetFFTBWScaleIniSettings(std::string_view ini, unsigned chipId);
    // Loads the remaining keys: bit widths, show flags, trigger events and capture nodes.
    void LoadDialogKeys(std::string_view ini, unsigned chipId);

    int m_nFFTTOTWIFI = 0;
    int m_iFFTBWScale[kRateRows][kBandwidths] = {};
    int m_iGraphScale[kScaleRows][kBandwidths] = {};

    int m_iADCBit = 10, m_iIQCBit = 12, m_iDLPFBit = 14, m_iAGCDGCBit = 14, m_iPKLIMBit = 12, m_iCICBit = 13,
        m_iDFSBit = 14, m_iThermalBit = 8;

    struct SShowFlags
    {
        int capTime = 1, size = 2, capDelay = 2, platform = 1, saveData = 1, golden = 1, event = 1, band = 1,
            trigEvent = -1, trigMode = 2, triggerPhy = 0, captureSource = 0;
    } m_show;
    int m_iGoldenShow = 1;

    // Trigger events from "FFTEvent%d" (empty: the built-in list) and capture nodes from
    // "FFTNode%d" or the node flags.
    std::vector<std::string> m_events;
    std::vector<std::string> m_nodes;

private:
    // Chip section first; -1 there (or missing) falls through to "Settings" with the default.
    static int ReadChipThenGeneral(std::string_view ini, const std::string& chip, const std::string& key, int dflt);
};
