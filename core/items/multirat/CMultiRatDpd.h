#pragma once
// DPD data of the older multi-RAT interface, per LTE band and TX mode: subband frequencies, AM
// and PM gain tables and the TX path compensation table. Four parts per band, kept in the order
// AM gain, PM gain, frequencies, TX path compensation; one section "LTE BAND%d DPD%s" per band
// and mode.
#include "items/multirat/CMultiRatDpdModeItem.h"

class CMultiRatDpd : public CMultiRatDpdModeItem {
public:
    explicit CMultiRatDpd(unsigned ratIndex);

    bool IsAnyDpdSectionExist(TIniFile* file) { return IsAnySectionExist(file); }

protected:
    int ReadPartCommand(const QUIL_MmrfBandPartHeader& header, unsigned char* record) override;
    int WritePartCommand(const unsigned char* record) override;
    void ReadSection(TIniFile* file, const char* section, int mode, int bandIndex) override;
    void WriteSection(TIniFile* file, const char* section, int mode, int bandIndex) override;
};
