#pragma once
// The calibration-file sections of the older multi-RAT DPD PA, DPD and CIM3 items, one per band
// (and TX mode): every key after "RF Chip ID", in the order the files keep them. Readers start
// from zero-filled parts, so a short or missing list leaves zeros, never what the part held.
#include <cstdint>

#include "QuilCoreMultiRatDpdEt.h"

class TIniFile;

namespace multirat_dpd_sections {

void ReadDpdPa(TIniFile* file, const char* section, QUIL_MmrfDpdPaControl* control, QUIL_MmrfTxPathComp* path);
void WriteDpdPa(TIniFile* file, const char* section, const QUIL_MmrfDpdPaControl& control,
                const QUIL_MmrfTxPathComp& path);

void ReadDpd(TIniFile* file, const char* section, std::uint16_t (&subbandFrequency)[QUIL_MMRF_SUBBANDS],
             QUIL_MmrfDpdAmGain* am, QUIL_MmrfDpdPmGain* pm, QUIL_MmrfTxPathComp* path);
void WriteDpd(TIniFile* file, const char* section, const std::uint16_t (&subbandFrequency)[QUIL_MMRF_SUBBANDS],
              const QUIL_MmrfDpdAmGain& am, const QUIL_MmrfDpdPmGain& pm, const QUIL_MmrfTxPathComp& path);

void ReadCim3(TIniFile* file, const char* section, QUIL_MmrfCim3Frequencies* frequencies, QUIL_MmrfCim3Gain* gain);
void WriteCim3(TIniFile* file, const char* section, const QUIL_MmrfCim3Frequencies& frequencies,
               const QUIL_MmrfCim3Gain& gain);

}  // namespace multirat_dpd_sections
