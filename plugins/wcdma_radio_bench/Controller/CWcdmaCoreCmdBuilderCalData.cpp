// The command builder's per-band calibration data: the TPC, DPD and MIPI pages' values written
// over the band's record from the item.
#include "Controller/CWcdmaCoreCmdBuilder.h"

#include <QJsonArray>

#include "Controller/WcdmaCalDataFields.h"
#include "Controller/WcdmaLogging.h"
#include "capability/CWcdmaCapability.h"
#include "framework/model/CRequestReader.h"
#include "items/common/CalItemHelpers.h"
#include "items/wcdma/CWcdmaDpdV3.h"
#include "items/wcdma/CWcdmaTpc.h"

namespace {

// The page's calibration-data values as the builders read them.
class CWcdmaCalDataReader {
public:
    explicit CWcdmaCalDataReader(QJsonObject& page) : m_page(page) {}

    // Rule 1: the text as a base-10 integer, 0 when it is none.
    int Integer(int group, const QString& member)
    {
        return GetJsonValueByPath(m_page, WcdmaCalDataValuePath(group, member)).toString().toInt();
    }
    // The text as a float, scaled in double precision and truncated toward zero.
    std::int64_t FloatTimes(int group, const QString& member, double scale)
    {
        const float value = GetJsonValueByPath(m_page, WcdmaCalDataValuePath(group, member)).toString().toFloat();
        return CRequestReader::Truncate(double(value) * scale);
    }
    QString Text(int group, const QString& member)
    {
        return GetJsonValueByPath(m_page, WcdmaCalDataValuePath(group, member)).toString();
    }
    // Element i of a table column: as an integer, or as a float scaled like FloatTimes; 0 beyond
    // the column's end.
    QString Element(int group, const QString& member, int i)
    {
        const QJsonArray column = GetJsonValueByPath(m_page, WcdmaCalDataValuePath(group, member)).toArray();
        return i < column.size() ? column.at(i).toString() : QString();
    }
    int ElementInteger(int group, const QString& member, int i) { return Element(group, member, i).toInt(); }
    std::int64_t ElementFloatTimes(int group, const QString& member, int i, double scale)
    {
        return CRequestReader::Truncate(double(Element(group, member, i).toFloat()) * scale);
    }
    // The position of the member's text in the list the page offers; -1 when not offered.
    int ListIndex(int group, const QString& member) const
    {
        return GetUiIndexByMemberValue(m_page, WcdmaCalDataValuePath(group, member), false);
    }

private:
    QJsonObject& m_page;
};

// Group 1 (PA control level, hysteresis) and the PA octave levels' mode, RF power, DC-DC level
// and gain (groups 2 to 5), shared by the TPC and DPD pages.
template <typename Record, typename DcdcLevel>
void WcdmaCmdPaControl(CWcdmaCalDataReader& page, Record& record, std::size_t controlLevel, std::size_t hysteresis,
                       std::size_t levels, DcdcLevel dcdcLevel)
{
    cal_data_fields::SetRecordField<std::uint8_t>(record, controlLevel,
                                                  page.Integer(1, QStringLiteral("paControlLevel")));
    const char* const bounds[] = {"hysteresisStart0", "hysteresisEnd0", "hysteresisStart1", "hysteresisEnd1"};
    for (int k = 0; k < 4; ++k)
        cal_data_fields::SetRecordField<std::uint16_t>(record, hysteresis + 2 * std::size_t(k),
                                                       page.Integer(1, QLatin1String(bounds[k])));
    for (int n = 0; n < 8; ++n) {
        const std::size_t at = levels + 10 * std::size_t(n);
        // A mode the list does not offer is one the page could not show (the handset's PA mode 3,
        // "X" in the files): handed back as it was read, the level keeps it.
        const int mode = page.ListIndex(2, QStringLiteral("paMode%1").arg(n));
        if (mode >= 0)
            cal_data_fields::SetRecordField<std::uint8_t>(record, at, mode);
        cal_data_fields::SetRecordField<std::int8_t>(record, at + 1, page.Integer(3, QStringLiteral("pRf%1").arg(n)));
        cal_data_fields::SetRecordField<std::uint8_t>(record, at + 2,
                                                      dcdcLevel(page.Text(5, QStringLiteral("dc2dcLevel%1").arg(n))));
        cal_data_fields::SetRecordField<std::uint16_t>(record, at + 8,
                                                       page.FloatTimes(4, QStringLiteral("paGain%1").arg(n), 32.0));
    }
}

template <typename Record>
void WcdmaCmdPhases(CWcdmaCalDataReader& page, Record& record, std::size_t phases, int group)
{
    const int mode = CWcdmaCoreCmdBuilder::PhaseMode();
    const char* const names[] = {"phaseCompHigh", "phaseCompMid", "phaseCompLow"};
    for (int k = 0; k < 3; ++k) {
        const std::size_t at = phases + 4 * std::size_t(k);
        const QString text = page.Text(group, QLatin1String(names[k]));
        // Whole degrees do not name every word (a plain word is 180/256 of a degree): the angle the
        // page was shown keeps the word the handset holds.
        short shown = 0;
        if (DecodePhase(cal_data_fields::RecordField<std::int32_t>(record, at), &shown, mode) &&
            text == QString::number(shown))
            continue;
        int word = 0;
        EncodePhase(double(text.toFloat()), &word, mode);
        cal_data_fields::SetRecordField<std::int32_t>(record, at, word);
    }
}


}  // namespace

int CWcdmaCoreCmdBuilder::PhaseMode()
{
    // The form the handset keeps its phase words in, the one the TPC and DPD items read and
    // write files with: a page that decoded them otherwise would show and write other angles.
    const CWcdmaCapability capability;
    return capability.IsPaPhaseSinCosSupported() && capability.GetRfId() != 11 ? 1 : 0;
}

int CWcdmaCoreCmdBuilder::KeptPhase(int degrees)
{
    const int mode = PhaseMode();
    int word = 0;
    EncodePhase(double(float(degrees)), &word, mode);
    short shown = 0;
    return DecodePhase(word, &shown, mode) ? shown : degrees;
}

SWcdmaTpcDataForUIByBand CWcdmaCoreCmdBuilder::GetTpcCalDataCmd(CWcdmaTpc* item, const SWcdmaTpcDataForUIByBand& data,
                                                               QJsonObject page) const
{
    qCDebug(lcWcdmaModels).noquote() << "CWcdmaDataModelResponseBuilder GetTpcDataModel ";
    SWcdmaTpcDataForUIByBand record = data;
    CWcdmaCalDataReader in(page);
    const auto dcdcLevel = [item](const QString& text) {
        SVpaVoltagePair entry{std::string(), -1};
        if (item != nullptr) {
            item->GetVpaVoltageByText(&entry, text.toStdString());
            if (entry.value < 0)
                item->GetDefaultVpaVoltage(&entry);
        }
        return entry.value;
    };
    WcdmaCmdPaControl(in, record, wcdma_tpc::kControlLevel, wcdma_tpc::kHysteresis, wcdma_tpc::kLevels, dcdcLevel);

    const CWcdmaCapability capability;
    if (!capability.IsExtBandSupported(WcdmaCalDataBand(page))) {
        for (int n = 0; n < 8; ++n) {
            const std::size_t at = wcdma_tpc::kLevels + 10 * std::size_t(n);
            cal_data_fields::SetRecordField<std::uint8_t>(record, at + 3,
                                                          in.Integer(7, QStringLiteral("vm0%1").arg(n)));
            cal_data_fields::SetRecordField<std::uint8_t>(record, at + 4,
                                                          in.Integer(8, QStringLiteral("vm1%1").arg(n)));
            cal_data_fields::SetRecordField<std::uint16_t>(record, at + 6,
                                                           in.Integer(6, QStringLiteral("vBiasDac%1").arg(n)));
        }
    }

    const char* const gains[] = {"paHighPaGain", "paMiddlePaGain", "paLowPaGain"};
    for (int j = 0; j < wcdma_tpc::kPageSubbands; ++j) {
        const int uarfcn = in.ElementInteger(9, QStringLiteral("uarfcn"), j);
        for (int k = 0; k < 3; ++k) {
            const std::size_t entry = wcdma_tpc::kModeBlock + wcdma_tpc::kModeSize * std::size_t(k) + wcdma_tpc::kSubbandUarfcn + 6 * std::size_t(j);
            cal_data_fields::SetRecordField<std::uint16_t>(record, entry, uarfcn);
            cal_data_fields::SetRecordField<std::int16_t>(record, entry + 2,
                                                          in.ElementFloatTimes(9, QLatin1String(gains[k]), j, 32.0));
        }
        cal_data_fields::SetRecordField<std::uint16_t>(record, wcdma_tpc::kPdSubband + 6 * std::size_t(j), uarfcn);
        cal_data_fields::SetRecordField<std::int16_t>(
            record, wcdma_tpc::kPdSubband + 2 + 6 * std::size_t(j),
            in.ElementFloatTimes(10, QStringLiteral("compensation"), j, 32.0));
    }
    const char* const temps[] = {"tempPowerCompHigh", "tempPowerCompMid", "tempPowerCompLow"};
    for (int j = 0; j < wcdma_tpc::kTemperatures; ++j)
        for (int k = 0; k < 3; ++k)
            cal_data_fields::SetRecordField<std::int16_t>(record,
                                                          wcdma_tpc::kModeBlock +
                                                              wcdma_tpc::kModeSize * std::size_t(k) +
                                                              wcdma_tpc::kTempComp + 4 * std::size_t(j),
                                                          in.ElementFloatTimes(11, QLatin1String(temps[k]), j, 32.0));

    const char* const couplers[] = {"couplerLossHigh", "couplerLossMid", "couplerLossLow"};
    for (int k = 0; k < 3; ++k) {
        const std::int64_t loss = in.FloatTimes(12, QLatin1String(couplers[k]), 8.0);
        qCDebug(lcWcdmaModels).noquote() << "group12: " << loss;
        cal_data_fields::SetRecordField<std::uint16_t>(
            record, wcdma_tpc::kModeBlock + wcdma_tpc::kModeSize * std::size_t(k), loss);
    }
    WcdmaCmdPhases(in, record, wcdma_tpc::kPhase, 12);

    if (capability.IsExtCapByte72Set()) {
        cal_data_fields::SetRecordField<std::uint16_t>(record, wcdma_tpc::kPga12a,
                                                       in.FloatTimes(13, QStringLiteral("pga12aPaGain"), 32.0));
        cal_data_fields::SetRecordField<std::uint16_t>(record, wcdma_tpc::kPga12b,
                                                       in.FloatTimes(13, QStringLiteral("pga12bPaGain"), 32.0));
    }
    qCDebug(lcWcdmaModels).noquote() << "CWcdmaDataModelResponseBuilder Done----";
    return record;
}

URfTestCmdSetGetDpdTpcPeerV3 CWcdmaCoreCmdBuilder::GetDpdCalDataCmdV3(CWcdmaDpdV3* item,
                                                                   const URfTestCmdSetGetDpdTpcPeerV3& profile,
                                                                   QJsonObject page) const
{
    qCDebug(lcWcdmaModels).noquote() << "CWcdmaDataModelResponseBuilder GetDdpCalDataCmdV3 ";
    URfTestCmdSetGetDpdTpcPeerV3 record = profile;
    CWcdmaCalDataReader in(page);
    if (item != nullptr)
        item->EnsureVpaVoltageList();
    const auto dcdcLevel = [item](const QString& text) {
        SVpaVoltagePair entry{std::string(), -1};
        if (item != nullptr) {
            item->GetVpaVoltagePairByStringValue(&entry, text.toStdString());
            if (entry.value < 0)
                item->GetFirstValidVpaVoltagePair(&entry);
        }
        return entry.value;
    };
    WcdmaCmdPaControl(in, record, wcdma_dpd::kControlLevel, wcdma_dpd::kHysteresis, wcdma_dpd::kLevels, dcdcLevel);

    const char* const gains[] = {"paHighPaGain", "paMiddlePaGain", "paLowPaGain"};
    for (int j = 0; j < wcdma_dpd::kPageSubbands; ++j)
        for (int k = 0; k < 3; ++k)
            cal_data_fields::SetRecordField<std::int16_t>(
                record, wcdma_dpd::kPaGain + wcdma_dpd::kPaGainModeSize * std::size_t(k) + 2 * std::size_t(j),
                in.ElementFloatTimes(6, QLatin1String(gains[k]), j, 32.0));
    const char* const temps[] = {"tempPowerCompHigh", "tempPowerCompMid", "tempPowerCompLow"};
    for (int k = 0; k < 3; ++k) {
        if (k == 0)
            qCDebug(lcWcdmaModels).noquote() << "CWcdmaDataModelResponseBuilder GetDdpCalDataCmdV3 paH"
                                             << GetJsonValueByPath(page, WcdmaCalDataValuePath(7, QLatin1String(temps[0])));
        for (int j = 0; j < wcdma_dpd::kTemperatures; ++j) {
            const std::int64_t value = in.ElementFloatTimes(7, QLatin1String(temps[k]), j, 32.0);
            if (k == 0)
                qCDebug(lcWcdmaModels).noquote() << "CWcdmaDataModelResponseBuilder GetDdpCalDataCmdV3 paH" << value;
            cal_data_fields::SetRecordField<std::int16_t>(
                record, wcdma_dpd::kTempComp + wcdma_dpd::kTempCompModeSize * std::size_t(k) + 2 * std::size_t(j),
                value);
        }
    }
    WcdmaCmdPhases(in, record, wcdma_dpd::kPhase, 8);
    qCDebug(lcWcdmaModels).noquote() << "CWcdmaDataModelResponseBuilder Done----";
    return record;
}

URfTestResultGetMIPICodeWord CWcdmaCoreCmdBuilder::GetMipiCalDataCmd(const URfTestResultGetMIPICodeWord& codeWords,
                                                                    QJsonObject page) const
{
    qCDebug(lcWcdmaModels).noquote() << "CWcdmaDataModelResponseBuilder SetMipiDataModel ";
    URfTestResultGetMIPICodeWord record = codeWords;
    const bool hex = GetJsonValueByPath(page, QStringLiteral("calDataIf.config.group2.memberValue.displayMode")).toString() ==
                     QLatin1String("HEX");
    qCDebug(lcWcdmaModels).noquote() << "CWcdmaDataModelResponseBuilder SetMipiDataModel isHexMode" << hex;
    CWcdmaCalDataReader in(page);
    const SWcdmaMipiCounts counts = WcdmaMipiCounts();
    for (int k = 1; k <= counts.codeWords; ++k) {
        const QString member = (hex ? QStringLiteral("cwHex") : QStringLiteral("cw")) + QString::number(k);
        for (int i = 0; i < counts.rows; ++i) {
            bool ok = false;
            const uint word = in.Element(hex ? 2 : 1, member, i).toUInt(&ok, hex ? 16 : 10);
            cal_data_fields::SetRecordField<std::uint32_t>(record, WcdmaMipiOffset(i, k - 1), ok ? word : 0u);
        }
    }
    return record;
}
