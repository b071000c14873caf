#pragma once
// The core of the C2K (CDMA2000) calibration-data items: AFC, RX path loss of the main and the
// diversity path, TX power control, DPD profile, temperature ADC, self-calibration and MEID.
// One path-loss object serves both paths; its path is selected before every call. Beyond the
// frame the core stores a MEID for the console's MEID action, registers the library's C2K
// receive handler while deciding RAT support, and writes the C2K calibration flag after a fully
// successful download. The lists are empty unless the RAT is supported (status 1).
//
// Items plug in by slot (see CRatCore): a slot whose class this tool does not carry yet stays
// empty, its item is not offered, and an operation asked for it reports that nothing was done.
#include <cstdint>

#include <QString>

#include "cores/CRatCore.h"
#include "cores/TCoreInstance.h"

class CC2kMeid;

class CC2kCore : public CRatCore, public TCoreInstance<CC2kCore> {
    Q_OBJECT
public:
    // Bits of the calibration flag word, one per attempted item of a download.
    enum ECalibrationFlagBit : std::uint32_t {
        kFlagTemperatureAdc = 0x01,
        kFlagAfc = 0x02,
        kFlagRxPathLoss = 0x04,
        kFlagTpc = 0x08,
        kFlagSelfCal = 0x10,
    };
    static constexpr std::uint32_t kSelfCalMaxRfId = 27;  // RF chips from this id on have no "Self Cal"

    // The shared download, then the calibration flag of the items it attempted.
    void DownloadToFlashInternal() override;
    void TriggerResetAction() override;
    SRatSupportStatus GetRatSupportStatus() override;
    void InitAllItems() override;
    bool IsItemSupportedByTarget(int index) const override;

    // Stores the MEID in the MEID item for the next download. 0, or -1 with the item's reason
    // in the last message. Runs on the caller's thread and must not overlap a running worker:
    // one that does is a broken contract, logged, and answers -1 without touching the item.
    int SetMeidValue(QString meid);
    // The MEID (at most 14 characters) and ESN (at most 8) the MEID item holds: after a read from
    // the target, or the MEID last set. 0, or -1 with both texts empty. Same thread rule as
    // SetMeidValue.
    int GetMeidValue(QString& meid, QString& esn);

protected:
    CC2kCore();
    CCoreItemSlot* WorkerSlotOf(int index, EOperation operation) const override;
    CCoreItemSlot* ProbeSlotOf(int index) const override;
    bool OffersItems() override;
    QString NoSlotText(int index, const QString& name) const override;
    int RunSlot(int index, EOperation operation, CCoreItemSlot& slot) override;

private:
    void RunDownloadTail();

    CC2kMeid* m_meidItem = nullptr;  // the object of the MEID slot
    std::uint32_t m_calibrationFlagWord = 0;
};
