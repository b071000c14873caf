#pragma once
// TD-SCDMA RX path loss, third form: a longer record with all eight RX gain modes, moved with
// the 8-level path-loss transfer commands. The file format is the first form's with the keys of
// all eight modes, whatever the capability says.
#include "items/tdscdma/CTdscdmaPathLossV2.h"

class CTdscdmaPathLossV3 : public CTdscdmaPathLossV2 {
public:
    CTdscdmaPathLossV3();
    ~CTdscdmaPathLossV3() override;

    // The band groups' flags are set band by band, the item's only once every handled band
    // group was read.
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFileSingleBand(TIniFile* file, int bandIndex) override;
    int WriteToFileSingleBand(TIniFile* file, int bandIndex) override;

    const QUIL_TdsPathLossRecordV3& GetRecordV3(int band) const { return m_recordsV3[band]; }
    void SetRecordV3(int band, const QUIL_TdsPathLossRecordV3& record) { m_recordsV3[band] = record; }

private:
    QUIL_TdsPathLossRecordV3 m_recordsV3[kBandGroupCount] = {};
};
