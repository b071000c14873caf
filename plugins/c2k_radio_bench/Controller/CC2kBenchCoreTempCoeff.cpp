// The C2K core's temperature-coefficient merge: the framework's generation hands it the eight
// per-temperature files and the output, which already holds the 25-degree file's text; the core
// reads each file through its RX path-loss, TPC and DPD items, merges and writes the three
// items' sections into the output, which the framework saves whole.
#include "Controller/CC2kBenchCore.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "Controller/C2kLogging.h"
#include "Controller/CC2kTempCoeffMerge.h"
#include "common/TIniFile.h"
#include "items/c2k/CC2kFileValueCheck.h"
#include "items/c2k/CC2kDpd.h"
#include "items/c2k/CC2kPathLoss.h"
#include "items/c2k/CC2kTpc.h"

namespace {

using SBandData = CC2kTempCoeffMerge::SBandData;

// The items' records of one band class, one way or the other.
void C2kCopyBand(CC2kPathLoss* pathLoss, CC2kTpc* tpc, CC2kDpd* dpd, int band, SBandData* kept, bool intoItems)
{
    const auto copy = [intoItems](auto* item, auto* data, std::size_t size) {
        if (intoItems)
            std::memcpy(item, data, size);
        else
            std::memcpy(data, item, size);
    };
    copy(pathLoss->GetPathLossDataV3(band), kept->pathLoss, sizeof kept->pathLoss);
    copy(tpc->GetTxDataV3(band), kept->tpc, sizeof kept->tpc);
    copy(dpd->GetDpdDataV3(band), kept->dpd, sizeof kept->dpd);
}

}  // namespace

EQuilAppStatusCode CC2kBenchCore::GetTempCoeffBandSupportInfo(TIniFile*, TIniFile* [kAdcFileCount],
                                                              SLteTepmSupportBand& out)
{
    // The merge takes every band class the target supports; there is nothing to choose.
    out = SLteTepmSupportBand();
    return EQuilAppStatusCode_Success;
}

EQuilAppStatusCode CC2kBenchCore::GenerateTempCoeff(TIniFile* adcFiles[kAdcFileCount], TIniFile* output)
{
    qCDebug(lcC2kBenchCore).noquote() << "CC2kCore::GenerateInternal";
    SetLastMessage(QString());
    // The files' layouts are those of the version-1 records; another target reads them otherwise.
    if (!m_c2kCapObj.IsCapabilityV1()) {
        SetLastMessage(QStringLiteral("Not support in this modem generation:") + GetC2kVersionInfo());
        return EQuilAppStatusCode_General_Error;
    }
    CC2kPathLoss* pathLoss = ItemOf<CC2kPathLoss>("CC2kPathLoss");
    CC2kTpc* tpc = ItemOf<CC2kTpc>("CC2kTpc");
    CC2kDpd* dpd = ItemOf<CC2kDpd>("CC2kDpd");
    if (pathLoss == nullptr || tpc == nullptr || dpd == nullptr || output == nullptr) {
        SetLastMessage(QStringLiteral("Unknown exception caught"));
        return EQuilAppStatusCode_General_Error;
    }
    CC2kTempCoeffMerge::SScope scope;
    scope.diversity = m_c2kCapObj.IsRxDiversitySupported();
    scope.dpd = m_c2kCapObj.IsDpdProfileSupported();
    std::vector<int> bands;
    for (int b = 0; b < CC2kCapability::kBandClassCount; ++b) {
        if (m_c2kCapObj.IsBandSupported(b))
            bands.push_back(b);
    }

    // Eight runs and the output of each band class that takes part (about 12 MB for 16 band
    // classes), for this job only.
    const std::size_t count = bands.size();
    std::unique_ptr<SBandData[]> kept(new (std::nothrow) SBandData[(kAdcFileCount + 1) * count]);
    if (!kept && count != 0) {
        SetLastMessage(QStringLiteral("New memory fail, system memory insufficient"));
        return EQuilAppStatusCode_General_Error;
    }
    const auto fail = [this](int code, const QString& message) {
        SetLastMessage(message);
        return EQuilAppStatusCode(code);
    };
    // An item that says nothing of its failure still names what is missing where.
    const auto readFailed = [&fail](int code, const IGeneralOperation& item, const char* data, TIniFile* file) {
        const QString message = !item.GetMessage().isEmpty()
                                    ? item.GetMessage()
                                    : QStringLiteral("The file %1 has no %2 data of the target's band classes.")
                                          .arg(QString::fromStdWString(file->FileName()), QLatin1String(data));
        return fail(code, message);
    };
    for (int j = 0; j < kAdcFileCount; ++j) {
        qCDebug(lcC2kBenchCore).noquote() << "Read from ini file:" << (adcFiles[j] ? QString::fromStdWString(adcFiles[j]->FileName()) : QString());
        if (adcFiles[j] == nullptr)
            return fail(EQuilAppStatusCode_File_OperateFailed, QStringLiteral("Cannot open the calibration file."));
        // A run cut short or holding a value its record cannot take would merge as defaults,
        // zeros or wrapped numbers: the run is refused whole, naming what could not be read.
        CC2kFileValueCheck check;
        pathLoss->SetPathIndex(0);
        if (const int code = pathLoss->ReadFromFile(adcFiles[j]))
            return readFailed(code, *pathLoss, "RX path loss", adcFiles[j]);
        if (scope.diversity) {
            pathLoss->SetPathIndex(1);
            const int code = pathLoss->ReadFromFile(adcFiles[j]);
            pathLoss->SetPathIndex(0);
            if (code != 0)
                return readFailed(code, *pathLoss, "RX diversity path loss", adcFiles[j]);
        }
        if (const int code = tpc->ReadFromFile(adcFiles[j]))
            return readFailed(code, *tpc, "TPC", adcFiles[j]);
        if (scope.dpd) {
            if (const int code = dpd->ReadFromFile(adcFiles[j]))
                return readFailed(code, *dpd, "DPD", adcFiles[j]);
        }
        if (check.HasFailure())
            return fail(EQuilAppStatusCode_File_DataIncomplete,
                        QStringLiteral("The file %1 cannot be merged: %2")
                            .arg(QString::fromStdWString(adcFiles[j]->FileName()), check.Failure()));
        for (std::size_t k = 0; k < count; ++k)
            C2kCopyBand(pathLoss, tpc, dpd, bands[k], &kept[std::size_t(j) * count + k], false);
    }
    qCDebug(lcC2kBenchCore).noquote() << "Calculate temperature coefficients";
    for (std::size_t k = 0; k < count; ++k) {
        const SBandData* runs[kAdcFileCount];
        for (int j = 0; j < kAdcFileCount; ++j)
            runs[j] = &kept[std::size_t(j) * count + k];
        SBandData* merged = &kept[std::size_t(kAdcFileCount) * count + k];
        CC2kTempCoeffMerge::MergeBand(runs, scope, merged);
        // The items keep the merged data, so the pages show them too.
        C2kCopyBand(pathLoss, tpc, dpd, bands[k], merged, true);
    }

    qCDebug(lcC2kBenchCore).noquote() << "Write to ini file:" << QString::fromStdWString(output->FileName());
    pathLoss->SetPathIndex(0);
    if (const int code = pathLoss->WriteToFile(output))
        return fail(code, pathLoss->GetMessage());
    if (scope.diversity) {
        pathLoss->SetPathIndex(1);
        const int code = pathLoss->WriteToFile(output);
        pathLoss->SetPathIndex(0);
        if (code != 0)
            return fail(code, pathLoss->GetMessage());
    }
    if (const int code = tpc->WriteToFile(output))
        return fail(code, tpc->GetMessage());
    if (scope.dpd) {
        if (const int code = dpd->WriteToFile(output))
            return fail(code, dpd->GetMessage());
    }
    return EQuilAppStatusCode_Success;
}
