#pragma once
// The C2K receive path loss of every supported band class, for the main path or the diversity
// path (the path selector, which the C2K core sets before each operation; one object serves
// both paths and keeps their data and flags apart). Three layouts, chosen from the C2K
// capability at every operation: version-1 records per band class and device path, older
// records per band class, device path and power mode (data ids 18 to 23), chip-type-3 subband
// and temperature tables (data ids 7 to 10).
//
// The stores keep the main path and two diversity paths; a target that reports more diversity
// paths is refused with 205 rather than indexed past them.
//
// Data file: "C2K BC<n> RX High Power" and the like (see the section helpers).
#include <cstddef>
#include <memory>

#include "common/TZeroedArray.h"
#include "capability/CC2kCapability.h"
#include "items/common/ICalItemByL1Operation.h"
#include "QuilCoreC2k.h"

// One band class's chip-type-3 RX path loss as one record (2560 bytes): the channel tables of
// the main and the diversity path, then their temperature tables.
struct C2kRxPathLossDataV0 {
    QUIL_C2K_RxSubbandTable channel[2];  // 0: main, 1152: diversity
    QUIL_C2K_RxTempTable temp[2];        // 2304: main, 2432: diversity
};
static_assert(sizeof(C2kRxPathLossDataV0) == 2560, "C2kRxPathLossDataV0 layout");
static_assert(offsetof(C2kRxPathLossDataV0, temp) == 2304, "layout");

class CC2kPathLoss : public ICalItemByL1Operation {
public:
    static constexpr int kDevicePaths = 3;  // main, diversity, second diversity

    explicit CC2kPathLoss(int pathIndex);
    ~CC2kPathLoss() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyPathLossSectionExist(TIniFile* file);
    bool IsBandSectionExist(TIniFile* file, int bandClass);
    int ReadFromFileSingleBand(TIniFile* file, int bandClass);
    int WriteToFileSingleBand(TIniFile* file, int bandClass);

    void SetPathIndex(int pathIndex) { m_pathIndex = pathIndex == 1 ? 1 : 0; }
    int GetPathIndex() const { return m_pathIndex; }
    bool IsPathValid(int pathIndex) const { return m_pathValid[pathIndex == 1 ? 1 : 0]; }
    bool IsBandValid(int pathIndex, int bandClass) const;
    // The version-1 records of a band class (main, diversity, second diversity path), as the
    // temperature-coefficient merge reads and changes them; null outside band classes 0 to 15.
    QUIL_C2K_PathLossV1* GetPathLossDataV3(int bandClass);
    // The older records of a band class: path p's High and Low Power tables at 2 p and 2 p + 1;
    // null outside band classes 0 to 15.
    QUIL_C2K_PathLossOld* GetPathLossDataV1(int bandClass);
    // The chip-type-3 tables of a band class as one record, and written back to the same places;
    // outside band classes 0 to 15 an empty record, and nothing stored.
    C2kRxPathLossDataV0 GetPathLossDataV0(int bandClass) const;
    void SetPathLossDataV0(int bandClass, const C2kRxPathLossDataV0& data);

private:
    enum class ELayout { V1, ChipType3, Older };
    struct SStores;

    ELayout Layout() const;
    bool PassesBandTest(int bandClass) const;
    // The device paths of the current path: [first, last]. 205 (with the message) when the
    // target reports diversity paths the stores do not hold.
    int DevicePaths(ELayout layout, int* first, int* last);
    QByteArray ProbeSection(ELayout layout, int bandClass) const;
    // One band class's records, target direction; the first failing call's result.
    int TransferBand(ELayout layout, int bandClass, int firstPath, int lastPath, bool write);
    void ClearFlagsOfPath();
    // One band's keys; over what the band holds (`isHeld`) a value whose text is what the Export
    // writes of the held one stays held (CFileOverHeld).
    int ReadBandFromFile(TIniFile* file, int bandClass, bool isHeld);

    int m_pathIndex = 0;
    bool m_pathValid[2] = {};
    bool m_bandValid[2][CC2kCapability::kBandClassCount] = {};
    TZeroedPtr<SStores> m_stores;  // about 1.6 MB
    CC2kCapability m_c2kCap;
};
