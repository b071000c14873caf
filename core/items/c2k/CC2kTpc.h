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
#include <memory>

#include "common/TZeroedArray.h"
#include "capability/CC2kCapability.h"
#include "items/common/ICalItemByL1Operation.h"
#include "QuilCoreC2k.h"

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

    // The PA settings keys as one neutral set, read and written in the file's order.
    struct SPaKeys;

private:
    enum class ELayout { V1, ChipType3, Older };
    struct SStores;

    ELayout Layout() const;
    QByteArray ProbeSection(ELayout layout, int bandClass) const;
    int TransferBand(ELayout layout, int bandClass, bool write);
    void ReadBand(TIniFile* file, ELayout layout, int bandClass);
    void WriteBand(TIniFile* file, ELayout layout, int bandClass);

    bool m_bandValid[CC2kCapability::kBandClassCount] = {};
    TZeroedPtr<SStores> m_stores;  // about 590 kB
    CC2kCapability m_c2kCap;
};
