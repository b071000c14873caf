#pragma once
// DPD PA data of the older multi-RAT interface, per LTE band and TX mode: PA control of eight PA
// sections, TX gain and power-detector compensation over temperature and subband, coupler losses,
// TR values and the TX path compensation table. Two parts per band (PA control and TX
// compensation; TX path compensation), one section "LTE BAND%d DPD PA%s" per band and mode.
#include "items/multirat/CMultiRatDpdModeItem.h"

class CMultiRatDpdPa : public CMultiRatDpdModeItem {
public:
    explicit CMultiRatDpdPa(unsigned ratIndex);

    bool IsAnyDpdPaSectionExist(TIniFile* file) { return IsAnySectionExist(file); }

protected:
    int ReadPartCommand(const QUIL_MmrfBandPartHeader& header, unsigned char* record) override;
    int WritePartCommand(const unsigned char* record) override;
    void ReadSection(TIniFile* file, const char* section, int mode, int bandIndex) override;
    void WriteSection(TIniFile* file, const char* section, int mode, int bandIndex) override;
};
