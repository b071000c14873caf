#pragma once
// The C2K transmit power control of every supported band class: PA operating levels,
// switching thresholds, PA phase compensation, coupler loss and the TX compensation tables,
// per air interface (1xRTT, EVDO) in the version-1 and older layouts and per PA mode in the
// chip-type-3 layout. The layout follows the C2K capability at every operation; version-1
// targets with the DC-DC capability also keep a DC-DC temperature record per air interface.
//
// Data file: "C2K BC<n> TX 1xRTT" and "C2K BC<n> TX EVDO" (version 1 and older; the older PA
// settings live in the EVDO section), "C2K BC<n> TX" (chip type 3). Only band classes whose
// data were uploaded or read are written.
#include <cstddef>
#include <memory>

#include "common/TZeroedArray.h"
#include "capability/CC2kCapability.h"
#include "items/common/ICalItemByL1Operation.h"
#include "QuilCoreC2k.h"

// One band class's TPC data of the older layout as one record (12712 bytes): the PA settings,
// the coupler losses and, per air interface (1xRTT, EVDO), the PA gain and power-detector
// compensation records.
struct C2kTpcDataV1 {
    QUIL_C2K_TpcPaSettings pa;                // 0
    QUIL_C2K_TpcCouplerLoss coupler;          // 240
    QUIL_C2K_TpcCompRecord paGainComp[2];     // 264, 264 + 3112 r
    QUIL_C2K_TpcCompRecord pdComp[2];         // 6488
};
static_assert(sizeof(C2kTpcDataV1) == 12712, "C2kTpcDataV1 layout");
static_assert(offsetof(C2kTpcDataV1, coupler) == 240, "layout");
static_assert(offsetof(C2kTpcDataV1, paGainComp) == 264, "layout");
static_assert(offsetof(C2kTpcDataV1, pdComp) == 6488, "layout");

// One band class's TPC data of the chip-type-3 layout as one record (1288 bytes): the PA
// settings, the gain compensation per channel, the power-detector compensation per
// temperature, the coupler losses and the coupler-loss compensation per channel.
struct C2kTpcDataV0 {
    QUIL_C2K_TpcPaSettings pa;                   // 0
    QUIL_C2K_TpcSubbandTable channelGainComp;    // 240
    QUIL_C2K_TpcTempTable tempPdComp;            // 752
    QUIL_C2K_TpcCouplerLoss coupler;             // 1008
    QUIL_C2K_TpcPdSubbandTable couplerLossComp;  // 1032
};
static_assert(sizeof(C2kTpcDataV0) == 1288, "C2kTpcDataV0 layout");
static_assert(offsetof(C2kTpcDataV0, channelGainComp) == 240, "layout");
static_assert(offsetof(C2kTpcDataV0, tempPdComp) == 752, "layout");
static_assert(offsetof(C2kTpcDataV0, coupler) == 1008, "layout");
static_assert(offsetof(C2kTpcDataV0, couplerLossComp) == 1032, "layout");

class CC2kTpc : public ICalItemByL1Operation {
public:
    CC2kTpc();
    ~CC2kTpc() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyTpcSectionExist(TIniFile* file);
    bool IsBandValid(int bandClass) const;
    // The version-1 TX records of a band class (1xRTT, EVDO); null outside band classes 0 to 15.
    QUIL_C2K_TpcV1* GetTxDataV3(int bandClass);
    // The version-1 DC-DC temperature records of a band class (1xRTT, EVDO); null outside 0 to 15.
    QUIL_C2K_TpcDcDcV1* GetPaBiasDataV3(int bandClass);
    // The older layout's data of a band class assembled into one record, and written back to
    // the same places; outside band classes 0 to 15 an empty record, and nothing stored.
    C2kTpcDataV1 GetTpcDataV1(int bandClass) const;
    void SetTpcDataV1(int bandClass, const C2kTpcDataV1& data);
    // The same of the chip-type-3 layout.
    C2kTpcDataV0 GetTpcDataV0(int bandClass) const;
    void SetTpcDataV0(int bandClass, const C2kTpcDataV0& data);

    // The PA settings keys as one neutral set, read and written in the file's order.
    struct SPaKeys;

private:
    enum class ELayout { V1, ChipType3, Older };
    struct SStores;

    ELayout Layout() const;
    QByteArray ProbeSection(ELayout layout, int bandClass) const;
    int TransferBand(ELayout layout, int bandClass, bool write);
    // Over what the band holds (`isHeld`) a value whose text is what the Export writes of the
    // held one stays held (CFileOverHeld).
    void ReadBand(TIniFile* file, ELayout layout, int bandClass, bool isHeld);
    void WriteBand(TIniFile* file, ELayout layout, int bandClass);

    bool m_bandValid[CC2kCapability::kBandClassCount] = {};
    TZeroedPtr<SStores> m_stores;  // about 590 kB
    CC2kCapability m_c2kCap;
};
