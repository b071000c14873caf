#include "items/lte/CLtePathLoss.h"

#include "common/TIniFile.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/lte/LteItemTexts.h"
#include "items/lte/LteItemValues.h"
#include "nvram/CCalDataIntegritySentry.h"

namespace {

constexpr int kRxPoints = QUIL_LTE_RX_FREQ_POINTS;
constexpr int kRxTemperatures = QUIL_LTE_RX_TEMPERATURES;
constexpr int kRxLnaModes = QUIL_LTE_RX_LNA_MODES;
const std::string kRxDefaultList = lte_values::ZeroList(21);

}  // namespace

CLtePathLoss::CLtePathLoss() : m_bandRecords(kBands) {}

CLtePathLoss::~CLtePathLoss() = default;

bool CLtePathLoss::IsBandValid(int bandIndex) const
{
    return bandIndex >= 0 && bandIndex < kBands && m_isBandValid[bandIndex];
}

bool CLtePathLoss::SetRecord(int bandIndex, const SLteRxPathLossBandRecord& record)
{
    if (bandIndex < 0 || bandIndex >= kBands)
        return false;
    m_bandRecords.at(static_cast<std::size_t>(bandIndex)) = record;
    return true;
}

bool CLtePathLoss::RefreshSupportBands()
{
    return m_lteCapObj.GetSupportBands(m_supportBands);
}

bool CLtePathLoss::IsAnyPathLossSectionExist(TIniFile* file)
{
    using namespace lte_texts;
    if (!RefreshSupportBands())
        return false;
    for (int i = 0; i < kBands; ++i) {
        if (m_supportBands[i] && file != nullptr &&
            file->SectionExists(lte_values::Name(kBandRxSection, i + 1).constData()))
            return true;
    }
    return false;
}

int CLtePathLoss::UploadFromFlash()
{
    using namespace lte_texts;
    BeginUpload();
    if (!RefreshSupportBands()) {
        m_message = QString::fromLatin1(kNoSupportBand);
        return EQuilAppStatusCode_General_Error;
    }
    std::fill(std::begin(m_isBandValid), std::end(m_isBandValid), false);
    // This item records its reads too.
    CCalDataIntegritySentry sentry;
    for (int i = 0; i < kBands; ++i) {
        if (!m_supportBands[i])
            continue;
        SLteRxPathLossBandRecord record{};
        const int result = QuilCore_LTE_GetRxPathLoss(ConnectionContext(), static_cast<std::uint8_t>(i + 1),
                                                      CQuilDeviceCall::kDefaultTimeoutMs, &record);
        if (result != 0)
            return FailCommand(result);
        m_bandRecords[static_cast<std::size_t>(i)] = record;
        m_isDataValid = true;
        m_isBandValid[i] = true;
    }
    return EQuilAppStatusCode_Success;
}

int CLtePathLoss::DownloadToFlash()
{
    using namespace lte_texts;
    if (const int code = BeginDownload())
        return code;
    if (!RefreshSupportBands()) {
        m_message = QString::fromLatin1(kNoSupportBand);
        return EQuilAppStatusCode_General_Error;
    }
    CCalDataIntegritySentry sentry;
    for (int i = 0; i < kBands; ++i) {
        if (!m_supportBands[i] || !m_isBandValid[i])
            continue;
        const int result = QuilCore_LTE_SetRxPathLoss(ConnectionContext(), static_cast<std::uint8_t>(i + 1),
                                                      &m_bandRecords[static_cast<std::size_t>(i)],
                                                      CQuilDeviceCall::kDefaultTimeoutMs);
        if (result != 0)
            return FailCommand(result);
    }
    return EQuilAppStatusCode_Success;
}

void CLtePathLoss::ReadSection(TIniFile* file, const char* section, SLteRxPathLossBandRecord& record, bool diversity)
{
    using namespace lte_texts;
    std::uint16_t frequencies[kRxPoints];
    lte_values::ReadUShortList(file, section, kDlFrequencyKey, frequencies, kRxPoints, kRxDefaultList);
    for (int f = 0; f < kRxPoints; ++f) {
        if (diversity)
            record.divDlFrequency[f] = frequencies[f];
        else
            record.mainDlFrequency[f] = frequencies[f];
    }
    for (int t = 0; t < kRxTemperatures; ++t) {
        for (int m = 0; m < kRxLnaModes; ++m) {
            std::int16_t values[kRxPoints];
            lte_values::ReadQ5ListRounded(file, section, lte_values::Name(kBandLossKey, t, m).constData(), values,
                                          kRxPoints, kRxDefaultList);
            for (int f = 0; f < kRxPoints; ++f) {
                if (diversity)
                    record.divLoss[t][f][m] = values[f];
                else
                    record.mainLoss[t][f][m] = values[f];
            }
        }
    }
}

void CLtePathLoss::WriteSection(TIniFile* file, const char* section, const SLteRxPathLossBandRecord& record,
                                bool diversity)
{
    using namespace lte_texts;
    m_rfCapSet.WriteLteRfChipId(file, section);
    std::uint16_t frequencies[kRxPoints];
    for (int f = 0; f < kRxPoints; ++f)
        frequencies[f] = diversity ? record.divDlFrequency[f] : record.mainDlFrequency[f];
    file->WriteString(section, kDlFrequencyKey, lte_values::UShortListText(frequencies, kRxPoints).c_str());
    for (int t = 0; t < kRxTemperatures; ++t) {
        for (int m = 0; m < kRxLnaModes; ++m) {
            std::int16_t values[kRxPoints];
            for (int f = 0; f < kRxPoints; ++f)
                values[f] = diversity ? record.divLoss[t][f][m] : record.mainLoss[t][f][m];
            file->WriteString(section, lte_values::Name(kBandLossKey, t, m).constData(),
                              lte_values::Q5ListText(values, kRxPoints).c_str());
        }
    }
}

int CLtePathLoss::ReadFromFile(TIniFile* file)
{
    using namespace lte_texts;
    std::fill(std::begin(m_isBandValid), std::end(m_isBandValid), false);
    if (const int code = BeginRead(file))
        return code;
    if (!IsAnyPathLossSectionExist(file))
        return EQuilAppStatusCode_File_SectionNonExist;
    if (!RefreshSupportBands()) {
        m_message = QString::fromLatin1(kNoSupportBandToVerify);
        return EQuilAppStatusCode_Target_RfChipIdMismatch;
    }
    for (int i = 0; i < kBands; ++i) {
        if (m_supportBands[i] &&
            !m_rfCapSet.CheckRfChipIdInFile(file, lte_values::Name(kBandRxSection, i + 1).constData(), &m_message))
            return EQuilAppStatusCode_Target_RfChipIdMismatch;
    }
    if (!RefreshSupportBands()) {
        m_message = QString::fromLatin1(kNoSupportBand);
        return EQuilAppStatusCode_General_Error;
    }
    for (int i = 0; i < kBands; ++i) {
        const QByteArray rx = lte_values::Name(kBandRxSection, i + 1);
        if (!m_supportBands[i] || !file->SectionExists(rx.constData()))
            continue;
        SLteRxPathLossBandRecord& record = m_bandRecords[static_cast<std::size_t>(i)];
        ReadSection(file, rx.constData(), record, false);
        ReadSection(file, lte_values::Name(kBandRxdSection, i + 1).constData(), record, true);
        m_isDataValid = true;
        m_isBandValid[i] = true;
    }
    return EQuilAppStatusCode_Success;
}

int CLtePathLoss::WriteToFile(TIniFile* file)
{
    using namespace lte_texts;
    if (const int code = BeginWrite(file))
        return code;
    if (!RefreshSupportBands()) {
        m_message = QString::fromLatin1(kNoSupportBand);
        return EQuilAppStatusCode_General_Error;
    }
    for (int i = 0; i < kBands; ++i) {
        if (!m_supportBands[i])
            continue;
        const SLteRxPathLossBandRecord& record = m_bandRecords[static_cast<std::size_t>(i)];
        WriteSection(file, lte_values::Name(kBandRxSection, i + 1).constData(), record, false);
        WriteSection(file, lte_values::Name(kBandRxdSection, i + 1).constData(), record, true);
    }
    return EQuilAppStatusCode_Success;
}
