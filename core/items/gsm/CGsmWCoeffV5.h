#pragma once
// GSM receiver W coefficients of targets with the V5 formats: one set of 19 complex coefficients
// for the main path (set 0) and one for the diversity path (set 1), exchanged in the V5 RX
// calibration record (see CGsmPathLossV5). The GSM core runs it as "W Coefficient" on V5 targets.
//
// Data file: "W Coefficients" (set 0) and "W Coefficients RXD" (set 1), keys "W image" and
// "W real". A file with either section sets both sets (a missing section reads as zeros).
//
// A download reads both sets back first when a set lacks data (after a failed upload), and
// sends the target's own set in its place.
#include "QuilCoreGsmItems.h"
#include "items/common/ICalItemByL1Operation.h"

class CGsmWCoeffV5 : public ICalItemByL1Operation {
    Q_OBJECT
public:
    static constexpr int kSetCount = QUIL_GSM_V5_PATH_SETS;

    CGsmWCoeffV5();
    ~CGsmWCoeffV5() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyWCoeffSectionExist(TIniFile* file);

    bool IsSetValid(int set) const { return set >= 0 && set < kSetCount && m_isSetValid[set]; }
    const QUIL_GsmWCoefficientV5Set& GetSet(int set) const { return m_sets[set]; }

private:
    // Both sets from the target into cnf (zeroed first); 0 or the device result.
    int ReadSets(QUIL_GsmRxCalV5_Cnf* cnf);

    QUIL_GsmWCoefficientV5Set m_sets[kSetCount] = {};
    QUIL_GsmWCoefficientV5Set m_targetCopy[kSetCount] = {};
    bool m_isSetValid[kSetCount] = {};
};
