/*
 * Moves WCDMA receive path loss between the device, the per-band array m_bands and the data file,
 * for two record layouts. Both classes work alike: upload and download hand a lambda to the base
 * class, which calls it with a 1-based band number, and the lambda makes one device call for that
 * band's record. The file methods take a 0-based index and convert between dB values and
 * quarter-dB bytes. Whichever way data comes in, it rests in m_bands, and a later download or save
 * takes it from there.
 */
#include "items/wcdma/CWcdmaPathLossV1.h"

#include <cstring>

#include <QString>

#include "common/TIniFile.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/wcdma/CWcdmaIniValues.h"
#include "items/wcdma/WcdmaItemTexts.h"
#include "items/wcdma/WcdmaPointColumns.h"

namespace {

// Stored units per dB: 1.25 dB in the file is 5 in the record, and -0.5 dB is -2.
constexpr int kV1QuarterDb = 4;
constexpr int kV1TimeoutMs = CQuilDeviceCall::kDefaultTimeoutMs;

// Puts the step number into the pattern's placeholder. Callers use constData() of the returned
// temporary, which lives only to the end of the full expression, so that pointer must not be kept.
QByteArray V1GainKey(const char* pattern, int step)
{
    return QString::fromLatin1(pattern).arg(step).toLatin1();
}

// Indexed by the same mode number as the loss array of a point, so this order is the order of the
// record. The low-power key has to stay last, because the loops leave it out by counting to 3
// instead of 4.
const char* const kV1LossKeys[4] = {wcdma_texts::kHighModeKey, wcdma_texts::kMidModeKey, wcdma_texts::kLowModeKey,
                                    wcdma_texts::kLowPowerModeKey};

}  // namespace

// --- first form

CWcdmaPathLossV1::CWcdmaPathLossV1(int rxPath) : CWcdmaPathLossL1Item(rxPath) {}

CWcdmaPathLossV1::~CWcdmaPathLossV1() = default;

int CWcdmaPathLossV1::UploadFromFlash()
{
    return UploadBandByBand([this](int band) {
        QUIL_WCDMA_PathLossV1GetReq request{};
        // The device gets the 1-based band, while the reply lands at band - 1: band 5 fills
        // m_bands[4].
        request.band = static_cast<std::uint8_t>(band);
        request.path = static_cast<std::uint8_t>(m_rxPath.Path());
        return QuilCore_WCDMA_GetRxPathLossV1(ConnectionContext(), kV1TimeoutMs, &request,
                                              &m_bands[static_cast<std::size_t>(band - 1)]);
    });
}

int CWcdmaPathLossV1::DownloadToFlash()
{
    return DownloadBandByBand([this](int band) {
        QUIL_WCDMA_PathLossV1SetReq request{};
        request.band = static_cast<std::uint8_t>(band);
        request.path = static_cast<std::uint8_t>(m_rxPath.Path());
        // The whole record goes out, so fields the file did not supply are sent with whatever the
        // item holds for them.
        request.record = m_bands[static_cast<std::size_t>(band - 1)];
        return QuilCore_WCDMA_SetRxPathLossV1(ConnectionContext(), kV1TimeoutMs, &request);
    });
}

int CWcdmaPathLossV1::ReadFromFileSingleBand(TIniFile* file, int bandIndex)
{
    // The index is used without a range check, so it must be 0 .. 18. The section name takes the
    // 1-based band instead.
    QUIL_WCDMA_PathLossOffsetBand& data = m_bands[static_cast<std::size_t>(bandIndex)];
    const char* section = m_rxPath.Section(bandIndex + 1);
    wcdma_columns::ReadUarfcns(file, section, data.point);
    CWcdmaIniValues::ReadDb(file, section, wcdma_texts::kTemperatureOffset, wcdma_texts::kOffsetDefault, kV1QuarterDb,
                            data.temperatureOffset, 8);
    // Without low-power-mode support the fourth column is not read, and loss[3] keeps what the
    // record already held.
    const int modes = m_rfCapSet.m_wcdmaCapObj.IsRxLowPowerModeSupported() ? 4 : 3;
    for (int mode = 0; mode < modes; ++mode)
        wcdma_columns::ReadDb(file, section, kV1LossKeys[mode], kV1QuarterDb, data.point,
                              [mode](QUIL_WCDMA_PathLossPoint& p) -> std::int8_t& { return p.loss[mode]; });
    return 0;
}

int CWcdmaPathLossV1::WriteToFileSingleBand(TIniFile* file, int bandIndex)
{
    const QUIL_WCDMA_PathLossOffsetBand& data = m_bands[static_cast<std::size_t>(bandIndex)];
    const char* section = m_rxPath.Section(bandIndex + 1);
    m_rfCapSet.WriteWcdmaRfChipId(file, section);
    wcdma_columns::WriteUarfcns(file, section, data.point);
    CWcdmaIniValues::WriteDb(file, section, wcdma_texts::kTemperatureOffset, data.temperatureOffset, 8, kV1QuarterDb);
    // Uses the same test as the read, so the low-power key is saved exactly when a read on such a
    // target looks for it.
    const int modes = m_rfCapSet.m_wcdmaCapObj.IsRxLowPowerModeSupported() ? 4 : 3;
    for (int mode = 0; mode < modes; ++mode)
        wcdma_columns::WriteDb(file, section, kV1LossKeys[mode], kV1QuarterDb, data.point,
                               [mode](const QUIL_WCDMA_PathLossPoint& p) { return p.loss[mode]; });
    return 0;
}

// --- second form

CWcdmaPathLossV2::CWcdmaPathLossV2(int rxPath) : CWcdmaPathLossL1Item(rxPath) {}

CWcdmaPathLossV2::~CWcdmaPathLossV2() = default;

int CWcdmaPathLossV2::UploadFromFlash()
{
    return UploadBandByBand([this](int band) {
        QUIL_WCDMA_PathLossV2GetReq request{};
        request.one = 1;
        request.band = static_cast<std::uint8_t>(band);
        request.path = static_cast<std::uint8_t>(m_rxPath.Path());
        return QuilCore_WCDMA_GetRxPathLossV2(ConnectionContext(), kV1TimeoutMs, &request,
                                              &m_bands[static_cast<std::size_t>(band - 1)]);
    });
}

int CWcdmaPathLossV2::DownloadToFlash()
{
    return DownloadBandByBand([this](int band) {
        // The set request is not the stored record with a head in front, so the two tables are
        // copied one by one. The copy sizes come from the request, which means both structures
        // must lay these tables out alike.
        const QUIL_WCDMA_PathLossV2Band& data = m_bands[static_cast<std::size_t>(band - 1)];
        QUIL_WCDMA_PathLossV2SetReq request{};
        request.one[0] = 1;
        request.one[1] = 1;
        request.band = static_cast<std::uint8_t>(band);
        request.path = static_cast<std::uint8_t>(m_rxPath.Path());
        std::memcpy(request.temperatureOffset, data.temperatureOffset, sizeof(request.temperatureOffset));
        std::memcpy(request.point, data.point, sizeof(request.point));
        return QuilCore_WCDMA_SetRxPathLossV2(ConnectionContext(), kV1TimeoutMs, &request);
    });
}

int CWcdmaPathLossV2::ReadFromFileSingleBand(TIniFile* file, int bandIndex)
{
    QUIL_WCDMA_PathLossV2Band& data = m_bands[static_cast<std::size_t>(bandIndex)];
    const char* section = m_rxPath.Section(bandIndex + 1);
    wcdma_columns::ReadUarfcns(file, section, data.point);
    CWcdmaIniValues::ReadDb(file, section, wcdma_texts::kTemperatureOffset, wcdma_texts::kOffsetDefault, kV1QuarterDb,
                            data.temperatureOffset, 8);
    // Keys count the gain steps from 1 and the array counts from 0: the key of step 1 fills
    // hpm[0], that of step 6 fills hpm[5].
    for (int g = 0; g < 6; ++g)
        wcdma_columns::ReadDb(file, section, V1GainKey(wcdma_texts::kHpmGainKey, g + 1).constData(), kV1QuarterDb,
                              data.point, [g](QUIL_WCDMA_PathLossV2Point& p) -> std::int8_t& { return p.hpm[g]; });
    // On a target without the low power mode the lpm values stay as they were, and a later
    // download still sends them with the points.
    if (m_rfCapSet.m_wcdmaCapObj.IsRxLowPowerModeSupported()) {
        for (int g = 0; g < 6; ++g)
            wcdma_columns::ReadDb(file, section, V1GainKey(wcdma_texts::kLpmGainKey, g + 1).constData(), kV1QuarterDb,
                                  data.point, [g](QUIL_WCDMA_PathLossV2Point& p) -> std::int8_t& { return p.lpm[g]; });
    }
    return 0;
}

int CWcdmaPathLossV2::WriteToFileSingleBand(TIniFile* file, int bandIndex)
{
    const QUIL_WCDMA_PathLossV2Band& data = m_bands[static_cast<std::size_t>(bandIndex)];
    const char* section = m_rxPath.Section(bandIndex + 1);
    m_rfCapSet.WriteWcdmaRfChipId(file, section);
    wcdma_columns::WriteUarfcns(file, section, data.point);
    CWcdmaIniValues::WriteDb(file, section, wcdma_texts::kTemperatureOffset, data.temperatureOffset, 8, kV1QuarterDb);
    for (int g = 0; g < 6; ++g)
        wcdma_columns::WriteDb(file, section, V1GainKey(wcdma_texts::kHpmGainKey, g + 1).constData(), kV1QuarterDb,
                               data.point, [g](const QUIL_WCDMA_PathLossV2Point& p) { return p.hpm[g]; });
    if (m_rfCapSet.m_wcdmaCapObj.IsRxLowPowerModeSupported()) {
        for (int g = 0; g < 6; ++g)
            wcdma_columns::WriteDb(file, section, V1GainKey(wcdma_texts::kLpmGainKey, g + 1).constData(), kV1QuarterDb,
                                   data.point, [g](const QUIL_WCDMA_PathLossV2Point& p) { return p.lpm[g]; });
    }
    return 0;
}
