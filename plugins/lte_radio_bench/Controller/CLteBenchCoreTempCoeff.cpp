// The LTE core's temperature-coefficient operations: which generator serves the target's
// generation, and the core's last message on failure.
#include "Controller/CLteBenchCore.h"

#include "Controller/LteTempCoeffIni.h"

namespace {

constexpr int kVersionV3 = 3;
// The capability version is 4 although the generators it selects are named V5.
constexpr int kVersionV5 = 4;

QString NotSupported(int version)
{
    return QStringLiteral("Not support in this modem generation:") + QString::number(version);
}

}  // namespace

// Collects the Tx, Rx and, where supported, DPD bands. The lists and the last message are cleared
// before the version check, so a refused call leaves no bands of an earlier one.
EQuilAppStatusCode CLteBenchCore::GetTempCoeffBandSupportInfo(TIniFile* target, TIniFile* adcFiles[kAdcFileCount],
                                                              SLteTepmSupportBand& out)
{
    qCDebug(lcLteTempCoeff) << "CLteCore::GetTempCoeffBandSupportInfo";
    out.txSupportBand.clear();
    out.rxSupportBand.clear();
    out.dpdSupportBand.clear();
    out.isDpdSupported = false;
    SetLastMessage(QString());
    const int version = m_lteCapObj.GetCapabilityVersion();
    if (version != kVersionV3 && version != kVersionV5) {
        SetLastMessage(NotSupported(version));
        return EQuilAppStatusCode_General_Error;
    }
    // Both generators are used through one type, so the steps below are the same for either
    // version.
    CLteTempCoeffGenerateV3& generator = version == kVersionV3 ? m_tempCoeffV3 : m_tempCoeffV5;
    int code = generator.GetTxSupportBand(target, adcFiles, &out.txSupportBand);
    // Rx is asked only after Tx succeeded, and code therefore holds the first failure.
    if (code == 0)
        code = generator.GetRxSupportBand(target, adcFiles, &out.rxSupportBand);
    if (code != 0) {
        SetLastMessage(generator.GetLastMessage());
        return EQuilAppStatusCode(code);
    }
    // DPD needs version 4 and DPD version 3 together; otherwise the work ends here with success.
    if (version == kVersionV3 || !m_lteCapObj.IsDpdVersion3())
        return EQuilAppStatusCode_Success;
    // Set before the lookup, so it stays true when the lookup fails; the returned status tells the
    // difference.
    out.isDpdSupported = true;
    code = m_dpdTempCoeffV5.GetDpdSupportBand(target, adcFiles, &out.dpdSupportBand);
    if (code != 0)
        SetLastMessage(m_dpdTempCoeffV5.GetLastMessage());
    return EQuilAppStatusCode(code);
}

// Writes the coefficients and then the DPD part to the same output. A failure is reported as the
// general error with the generator's message, while the band query above passes the generator's
// own code on.
EQuilAppStatusCode CLteBenchCore::GenerateTempCoeff(TIniFile* adcFiles[kAdcFileCount], TIniFile* output)
{
    qCDebug(lcLteTempCoeff) << "CLteCore::GenerateTempCoeff";
    const int version = m_lteCapObj.GetCapabilityVersion();
    if (version != kVersionV3 && version != kVersionV5) {
        SetLastMessage(NotSupported(version));
        return EQuilAppStatusCode_General_Error;
    }
    CLteTempCoeffGenerateV3& generator = version == kVersionV3 ? m_tempCoeffV3 : m_tempCoeffV5;
    if (generator.Generate(adcFiles, output) != 0) {
        SetLastMessage(generator.GetLastMessage());
        return EQuilAppStatusCode_General_Error;
    }
    if (version == kVersionV3 || !m_lteCapObj.IsDpdVersion3())
        return EQuilAppStatusCode_Success;
    // Runs only after the first generator succeeded, so its message cannot replace an earlier
    // failure.
    if (m_dpdTempCoeffV5.Generate(adcFiles, output) != 0) {
        SetLastMessage(m_dpdTempCoeffV5.GetLastMessage());
        return EQuilAppStatusCode_General_Error;
    }
    return EQuilAppStatusCode_Success;
}
