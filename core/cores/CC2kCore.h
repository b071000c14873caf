#pragma once
// The core of the C2K (CDMA2000) calibration-data items: AFC, RX path loss of the main and the
// diversity path, TX power control, DPD profile, temperature ADC, self-calibration and MEID.
// Beyond the frame it stores a MEID for the console's MEID action, registers the library's C2K
// receive handler while deciding RAT support, and writes the C2K calibration flag after a fully
// successful download.
//
// Items plug in by slot: an item class this tool does not carry yet leaves its slot empty, its
// name is not offered, and an operation asked for it reports that nothing was done.
#include <cstdint>
#include <functional>
#include <memory>

#include <QMap>
#include <QString>

#include "cores/IRfCoreCalDataOperation.h"
#include "cores/TCoreInstance.h"
#include "items/c2k/CC2kMeid.h"
#include "items/common/ICalItemByL1Operation.h"

class CC2kCore : public IRfCoreCalDataOperation, public TCoreInstance<CC2kCore> {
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
    // Empty unless the RAT is supported (status 1).
    QStringList GetAllSupportItem() override;
    QStringList GetSupportItemFromFile(TIniFile* file) override;
    void TriggerResetAction() override;
    SRatSupportStatus GetRatSupportStatus() override;
    void InitAllItems() override;

    // Stores the MEID in the MEID item for the next download. 0, or -1 with the item's reason
    // in the last message.
    int SetMeidValue(QString meid);

    // Whether the target's capability offers item index of the C2K list, whatever this tool
    // carries (GetAllSupportItem also needs the item's object).
    bool IsItemSupportedByTarget(int index);
    bool HasItemObject(int index) const;

protected:
    CC2kCore();
    int RunItem(EOperation operation, const QString& name) override;

private:
    // One item object and what the core needs of it beyond the four operations.
    struct SItemSlot {
        ICalItemByL1Operation* item = nullptr;
        std::function<bool(TIniFile*)> hasSection;  // the item's own section probe
        std::function<void(int)> selectPath;        // the path-loss item's path selector
        std::function<void()> resetData;            // dropped by the core's reset action
    };

    // The slot that serves item index now (the self-calibration object follows the
    // capability structure version); null for an index without any.
    SItemSlot* SlotOf(int index);
    const SItemSlot* SlotOf(int index) const;
    void RunDownloadTail();

    QMap<QString, int> m_itemIndexMap;
    SItemSlot m_afcItem;              // index 0
    SItemSlot m_pathLossItem;         // indexes 1 (main path) and 2 (diversity path)
    SItemSlot m_tpcItem;              // index 3
    SItemSlot m_tadcItem;             // index 5
    SItemSlot m_selfCalItem;          // index 6, capability structure not of version 1
    SItemSlot m_multiRatSelfCalItem;  // index 6, capability structure of version 1
    SItemSlot m_meidSlot;             // index 7
    SItemSlot m_dpdItem;              // index 4
    std::unique_ptr<CC2kMeid> m_meidItem;
    std::uint32_t m_calibrationFlagWord = 0;
};
