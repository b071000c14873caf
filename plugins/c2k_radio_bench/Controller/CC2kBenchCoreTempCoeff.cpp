// The C2K core's temperature-coefficient merge.
#include "Controller/CC2kBenchCore.h"

EQuilAppStatusCode CC2kBenchCore::GetTempCoeffBandSupportInfo(TIniFile*, TIniFile* [kAdcFileCount],
                                                              SLteTepmSupportBand& out)
{
    // The merge takes every band class the target supports; there is nothing to choose.
    out = SLteTepmSupportBand();
    return EQuilAppStatusCode_Success;
}

EQuilAppStatusCode CC2kBenchCore::GenerateTempCoeff(TIniFile* [kAdcFileCount], TIniFile*)
{
    SetLastMessage(QStringLiteral("The merge is not available in this build."));
    return EQuilAppStatusCode_General_NotExecuted;
}
