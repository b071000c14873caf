#pragma once
// TD-SCDMA TX power control of up to five band groups: one TXDAC record per band group and, on
// targets whose TPC format is 1, one TXCLPC (closed-loop) record, kept in NVRAM LIDs and
// converted by the device library. CTdscdmaTpcV3 moves the same records and two power offsets
// with the TD-SCDMA TX transfer commands. The TD-SCDMA core runs one of them as "TPC".
//
// Data file: one section per band group ("TDSCDMA 1850-1930MHz TPC", ...): per PA mode the VGA
// DAC, power, subband and temperature compensation lists, "Subband Max UARFCN", the two ranges
// "START<d>"/"END<d>", the maximum power keys (only where the TXDAC LID has "maxPaPower"; their
// names depend on the extended APC start call) and, with TPC format 1, the PD compensations.
// Powers are kept in 1/32 dB.
//
// A download reads the target's records of the band groups it writes before composing, so the
// fields the item does not hold keep the target's values.
#include <string>

#include "QuilCoreTdsItems.h"
#include "capability/CTdscdmaCapability.h"
#include "items/common/CNvramLidBuffer.h"
#include "items/tdscdma/CTdscdmaBandGroupItem.h"
#include "items/tdscdma/TdscdmaItemTexts.h"

class CTdscdmaTpc : public CTdscdmaBandGroupItem {
public:
    static constexpr int kPowerScale = 32;
    static constexpr int kPowerDecimals = 5;
    static constexpr double kDefaultMaxPower = 23.5;
    static constexpr int kDefaultMaxVgaDac = 3190;

    CTdscdmaTpc();
    ~CTdscdmaTpc() override;

    int DecomposeData() override;
    int ComposeData() override;
    int InitLidBuffer() override;
    int ReadFromFileSingleBand(TIniFile* file, int bandIndex) override;
    int WriteToFileSingleBand(TIniFile* file, int bandIndex) override;
    // Whether the band group's TXDAC LID has the field "maxPaPower".
    virtual bool HasMaxPaPowerField(int bandIndex);

    bool IsAnyTpcSectionExist(TIniFile* file);

    const QUIL_TdsTxDacRecord& GetTxDac(int band) const { return m_txDac[band]; }
    const QUIL_TdsTxClpcRecord& GetTxClpc(int band) const { return m_txClpc[band]; }
    // A page's edit of one band group: stored as it is, the data-valid state unchanged.
    void SetTxDac(int band, const QUIL_TdsTxDacRecord& record) { m_txDac[band] = record; }
    void SetTxClpc(int band, const QUIL_TdsTxClpcRecord& record) { m_txClpc[band] = record; }

protected:
    // These capability answers are read from the cache without a query of their own: the query
    // runs first, so the answer never depends on which accessor happened to run before.
    bool HasClpc() const
    {
        m_tdsCap.QueryCapability();
        return m_tdsCap.GetTpcFormat() == 1;
    }
    bool IsApcStartEx() const
    {
        m_tdsCap.QueryCapability();
        return m_tdsCap.IsApcStartExSupported();
    }

    QUIL_TdsTxDacRecord m_txDac[kBandGroupCount] = {};
    QUIL_TdsTxClpcRecord m_txClpc[kBandGroupCount] = {};

private:
    // TXDAC and, with format 1, TXCLPC record of each handled band group (of those holding
    // data when onlyValid), in band order.
    std::vector<CNvramLidBuffer*> Records(bool onlyValid) override;

    CNvramLidBuffer m_txDacBuffers[kBandGroupCount] = {
        CNvramLidBuffer(tdscdma_item_texts::kTxDacLids[0]), CNvramLidBuffer(tdscdma_item_texts::kTxDacLids[1]),
        CNvramLidBuffer(tdscdma_item_texts::kTxDacLids[2]), CNvramLidBuffer(tdscdma_item_texts::kTxDacLids[3]),
        CNvramLidBuffer(tdscdma_item_texts::kTxDacLids[4])};
    CNvramLidBuffer m_txClpcBuffers[kBandGroupCount] = {
        CNvramLidBuffer(tdscdma_item_texts::kTxClpcLids[0]), CNvramLidBuffer(tdscdma_item_texts::kTxClpcLids[1]),
        CNvramLidBuffer(tdscdma_item_texts::kTxClpcLids[2]), CNvramLidBuffer(tdscdma_item_texts::kTxClpcLids[3]),
        CNvramLidBuffer(tdscdma_item_texts::kTxClpcLids[4])};
};
