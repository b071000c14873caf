#pragma once
// GSM EPSK transmit power control (APC): per band GSM850 to PCS1900 the ramp table of the GMSK
// item's layout with the band's APC dc offset and inter-slot lowest DAC in its level word, and
// on targets that have it the PA Vbias part of the RF special coefficients (older layout: 8
// entries of PCL and Vbias per band; version-1 layout: 16 entries with a gain). The GSM core runs
// it as "EPSK Level, Ramp".
//
// Like the GMSK item it works by NVRAM LIDs or, on targets that take their TX calibration by L1
// commands, by the EPSK half of the L1 APC commands.
//
// Data file: one section per supported band ("EPSK GSM900 level, ramp", ...) and the shared
// section "PA Vbias".
//
// A download first reads the target's records (the read step of an upload), keeps the target's
// PA Vbias values of the keys the file did not give, and only then composes and writes. The
// file holds no APC dc offset: a band whose dc offset the item never read from the target takes
// the target's current one in that read step (in L1 mode by an APC read of just those bands), so
// a download after a file-only load does not clear it.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "QuilCoreGsmTxItems.h"
#include "capability/CGsmCapability.h"
#include "items/common/CNvramLidBuffer.h"
#include "items/common/ICalItemByNvramOperation.h"
#include "items/gsm/GsmItemTexts.h"

class CGsmApcEpsk : public ICalItemByNvramOperation {
public:
    static constexpr int kBandCount = gsm_item_texts::kBandCount;
    static constexpr int kL1TimeoutMs = 10000;

    CGsmApcEpsk();
    ~CGsmApcEpsk() override;

    int DecomposeData() override;
    int ComposeData() override;
    int InitLidBuffer() override;
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyApcSectionExist(TIniFile* file);
    // What follows a read step: the end of an upload, or the merge and write of a download.
    int CheckNextActionAfterUploadDone();
    // The RF chip or the TX PCL version calls for the PA Vbias data.
    bool IsPaVbiasSupported() const;

    const QUIL_GsmRampTable& Table(int band) const { return m_tables[band]; }
    // The RF test pages' ramp table of one band (0 to 4) for the next download or save; whether
    // the item holds data read from the target or a file stays as it was.
    void SetTable(int band, const QUIL_GsmRampTable& table) { m_tables[band] = table; }
    std::uint16_t ApcDcOffset(int band) const { return m_apcDcOffset[band]; }
    std::uint16_t InterslotLowestDac(int band) const { return m_interslotLowestDac[band]; }
    const QUIL_GsmPaVbias& PaVbias() const { return m_paVbias; }
    const QUIL_GsmPaVbiasV1& PaVbiasV1() const { return m_paVbiasV1; }
    const std::uint16_t* Battery5x5(int band) const { return m_battery5x5[band]; }
    // The RF test pages' values of one band (0 to 4) for the next download or save: the inter-slot
    // lowest DAC, the version-1 PA Vbias entries of a PA Vbias band (0 GSM850 to 3 PCS1900) and
    // the 25 values of the 5x5 battery compensation; the valid state stays.
    void SetInterslotLowestDac(int band, std::uint16_t dac) { m_interslotLowestDac[band] = dac; }
    void SetPaVbiasV1Band(int paBand, const QUIL_GsmPaVbiasEntryV1 (&entries)[QUIL_GSM_PA_VBIAS_ENTRIES_V1])
    {
        std::copy(entries, entries + QUIL_GSM_PA_VBIAS_ENTRIES_V1, m_paVbiasV1.entries[paBand]);
    }
    void SetBattery5x5(int band, const std::uint16_t* values)
    {
        std::copy(values, values + QUIL_GSM_APC_BATTERY_5X5, m_battery5x5[band]);
    }
    bool IsBandPresent(int band) const { return m_isBandPresent[band]; }
    bool IsPaVbiasSectionRead() const { return m_isPaVbiasSection; }

private:
    void RefreshBands();
    bool IsHandled(int band) const { return band > 0 && m_isBandSupported[band]; }
    bool IsL1Mode() const { return m_gsmCap.IsTxCalByTargetCommand(); }
    std::uint32_t LevelWord(int band) const;
    void FixUpBand(int band);
    int ReadFromTarget();
    int WriteToTarget();
    void MergeTargetPaVbias();
    // Whether a band to be written lacks the dc offset of the target.
    bool NeedsTargetDcOffset(int band) const;
    int TakeTargetDcOffsets();
    void ClearFileFlags();
    void ReadBand(TIniFile* file, int band);
    void ReadPaVbias(TIniFile* file, int band);
    void WriteBand(TIniFile* file, int band);
    void WritePaVbias(TIniFile* file, int band);

    std::uint16_t m_apcDcOffset[kBandCount] = {};
    std::uint16_t m_interslotLowestDac[kBandCount] = {};
    QUIL_GsmRampTable m_tables[kBandCount] = {};
    QUIL_GsmPaVbias m_paVbias{};
    QUIL_GsmPaVbiasV1 m_paVbiasV1{};
    std::uint16_t m_battery5x5[kBandCount][QUIL_GSM_APC_BATTERY_5X5] = {};
    // The neutral value the band's battery table was filled with at its last read from the
    // target (it held zeros), else 0.
    std::uint16_t m_batteryFilled[kBandCount] = {};
    // The subbands whose max ARFCN the handset held as 0x7FFF (CGsmApcTable::FixUp).
    std::uint16_t m_heldMaxArfcn[kBandCount] = {};
    std::unique_ptr<QUIL_GsmApcL1_ReadCnf> m_confirm;
    CNvramLidBuffer m_records[kBandCount];
    QUIL_GsmPaVbias m_targetPaVbias{};
    CNvramLidBuffer m_special{gsm_item_texts::kRfSpecialCoefLid};
    QUIL_GsmPaVbiasV1 m_targetPaVbiasV1{};
    bool m_isBandPresent[kBandCount] = {};
    bool m_isPaVbiasSection = false;
    bool m_hasVbiasKey[kBandCount] = {};
    bool m_hasGainKey[kBandCount] = {};
    bool m_hasVbiasPclKey[kBandCount] = {};
    bool m_isDownloadAction = false;
    bool m_hasTargetDcOffset[kBandCount] = {};
    bool m_isBandSupported[kBandCount] = {};
    CGsmCapability m_gsmCap;
};
