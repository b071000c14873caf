#pragma once
// TD-SCDMA RX path loss of up to five band groups, kept in one NVRAM LID per band group and
// converted by the device library (the first form). The second and third forms
// (CTdscdmaPathLossV2, CTdscdmaPathLossV3) move the records with the TD-SCDMA transfer commands
// and share this class's file format. The TD-SCDMA core runs one of them as "RX Path Loss".
//
// A band group takes part when the TD-SCDMA capability supports it (a "handled" band group).
// Data file: one section per band group ("TDSCDMA 1850-1930MHz RX loss", ...), keys "Subband Max
// UARFCN" and, per RX gain mode in use, "Subband RX loss <mode>" (15 values) and "Temperature
// RX loss <mode>" (8 values). With the extended AGC call the file holds dB and the record 1/8 dB.
//
// A download reads the target's records of the band groups it writes before composing, so the
// fields the item does not hold keep the target's values.
#include <string>

#include "QuilCoreTdsItems.h"
#include "capability/CTdscdmaCapability.h"
#include "items/common/CNvramLidBuffer.h"
#include "items/tdscdma/CTdscdmaBandGroupItem.h"
#include "items/tdscdma/CTdscdmaLists.h"
#include "items/tdscdma/TdscdmaItemTexts.h"

class CTdscdmaPathLoss : public CTdscdmaBandGroupItem {
public:
    static constexpr int kLossScale = 8;
    static constexpr int kLossDecimals = 3;

    CTdscdmaPathLoss();
    ~CTdscdmaPathLoss() override;

    int DecomposeData() override;
    int ComposeData() override;
    int InitLidBuffer() override;
    int ReadFromFileSingleBand(TIniFile* file, int bandIndex) override;
    int WriteToFileSingleBand(TIniFile* file, int bandIndex) override;

    bool IsAnyPathLossSectionExist(TIniFile* file);

    const QUIL_TdsPathLossRecord& GetRecord(int band) const { return m_records[band]; }
    // The pages' band relay: stores one band's record; the valid flags stay as they are.
    void SetRecord(int band, const QUIL_TdsPathLossRecord& record) { m_records[band] = record; }

protected:
    // RX gain modes of the first two forms: high, middle, low and, with the capability, ext.
    int ModesInUse() const { return m_tdsCap.IsExtModeSupported() ? 4 : 3; }
    // Read from the cache without a query of its own: the query runs first.
    bool IsAgcEx() const
    {
        m_tdsCap.QueryCapability();
        return m_tdsCap.IsAgcExSupported();
    }

    // The keys of one band group's section for a record with per-mode loss arrays.
    template <typename Record>
    void ReadBandKeys(TIniFile* file, int band, Record& record, int modes)
    {
        using namespace tdscdma_item_texts;
        const char* section = kPathLossSections[band];
        CTdscdmaLists::ReadUShorts(file, section, kSubbandMaxUarfcnKey, kFifteenZeros, record.subbandMaxUarfcn,
                                   QUIL_TDS_SUBBANDS);
        for (int m = 0; m < modes; ++m)
            ReadLosses(file, section, std::string(kSubbandRxLossKeyPrefix) + kGainModeNames[m], kFifteenZeros,
                       record.subbandRxLoss[m], QUIL_TDS_SUBBANDS);
        for (int m = 0; m < modes; ++m)
            ReadLosses(file, section, std::string(kTemperatureRxLossKeyPrefix) + kGainModeNames[m], kEightZeros,
                       record.temperatureRxLoss[m], QUIL_TDS_TEMPERATURE_POINTS);
    }
    template <typename Record>
    void WriteBandKeys(TIniFile* file, int band, const Record& record, int modes)
    {
        using namespace tdscdma_item_texts;
        const char* section = kPathLossSections[band];
        m_rfCapSet.WriteTdscdmaRfChipId(file, section);
        CTdscdmaLists::WriteUShorts(file, section, kSubbandMaxUarfcnKey, record.subbandMaxUarfcn, QUIL_TDS_SUBBANDS);
        for (int m = 0; m < modes; ++m)
            WriteLosses(file, section, std::string(kSubbandRxLossKeyPrefix) + kGainModeNames[m],
                        record.subbandRxLoss[m], QUIL_TDS_SUBBANDS);
        for (int m = 0; m < modes; ++m)
            WriteLosses(file, section, std::string(kTemperatureRxLossKeyPrefix) + kGainModeNames[m],
                        record.temperatureRxLoss[m], QUIL_TDS_TEMPERATURE_POINTS);
    }

    QUIL_TdsPathLossRecord m_records[kBandGroupCount] = {};

private:
    // dB (x 8) with the extended AGC call, else the stored integers.
    void ReadLosses(TIniFile* file, const char* section, const std::string& key, const char* defaultText,
                    std::int16_t* out, int count);
    void WriteLosses(TIniFile* file, const char* section, const std::string& key, const std::int16_t* values,
                     int count);
    std::vector<CNvramLidBuffer*> Records(bool onlyValid) override;

    CNvramLidBuffer m_buffers[kBandGroupCount] = {
        CNvramLidBuffer(tdscdma_item_texts::kPathLossLids[0]), CNvramLidBuffer(tdscdma_item_texts::kPathLossLids[1]),
        CNvramLidBuffer(tdscdma_item_texts::kPathLossLids[2]), CNvramLidBuffer(tdscdma_item_texts::kPathLossLids[3]),
        CNvramLidBuffer(tdscdma_item_texts::kPathLossLids[4])};
};
