#pragma once
// CIM3 data of the older multi-RAT interface, per LTE band: subband frequencies, measurement
// offsets and a gain table, in two parts kept in the order gain, frequencies; one section
// "LTE BAND%d CIM3" per band (without "RF Chip ID"). It has no data-valid flag: a download writes
// the bands present, none right after construction.
#include "items/multirat/CMultiRatBandPartItem.h"

class CMultiRatCim3 : public CMultiRatBandPartItem {
public:
    explicit CMultiRatCim3(unsigned ratIndex);

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;
    bool IsAnyCim3SectionExist(TIniFile* file);

protected:
    int ReadPartCommand(const QUIL_MmrfBandPartHeader& header, unsigned char* record) override;
    int WritePartCommand(const unsigned char* record) override;

private:
    bool QueryBands(bool out[kBands]);
    QByteArray SectionName(int bandIndex) const;
};
