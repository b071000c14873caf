#pragma once
// The temperature-coefficient generators of a core, as the per-page controller drives them.
// Both operations are synchronous and leave a failure's text in GetLastMessage; they neither
// save nor free the INI objects they are given.
#include "common/QuilErrorCode.h"
#include "framework/model/SLteTepmSupportBand.h"

#include <QString>

class TIniFile;

class ITempCoeffGenerator {
public:
    static constexpr int kAdcFileCount = 8;

    virtual ~ITempCoeffGenerator() = default;
    // Empties `out`, then fills the band lists the target and ADC files support.
    virtual EQuilAppStatusCode GetTempCoeffBandSupportInfo(TIniFile* target, TIniFile* adcFiles[kAdcFileCount],
                                                           SLteTepmSupportBand& out) = 0;
    // Adds the coefficients to `output`, which holds a copy of the target file.
    virtual EQuilAppStatusCode GenerateTempCoeff(TIniFile* adcFiles[kAdcFileCount], TIniFile* output) = 0;
    virtual QString GetTempCoeffMessage() = 0;
};
