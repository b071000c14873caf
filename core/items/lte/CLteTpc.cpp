#include "items/lte/CLteTpc.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "common/CValueParseScope.h"
#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/common/CCalItemConventions.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/common/CalItemHelpers.h"
#include "items/lte/LteItemTexts.h"
#include "items/lte/LteItemValues.h"
#include "nvram/CCalDataIntegritySentry.h"

namespace {

constexpr int kLteTpcLevels = QUIL_LTE_TPC_PA_LEVELS;
constexpr int kLteTpcTemperatures = QUIL_LTE_TPC_TEMPERATURES;
constexpr int kLteTpcPoints = QUIL_LTE_TPC_FREQ_POINTS;
constexpr int kDefaultTemperatureIndex = 4;

using ReadCommand = int (*)(QuilContext, std::uint16_t, int, SLteTpcBandRecord*);
using WriteCommand = int (*)(QuilContext, std::uint16_t, const SLteTpcBandRecord*, int);
const ReadCommand kReadCommands[CLteTpc::kKinds] = {&QuilCore_LTE_GetTpc, &QuilCore_LTE_GetTpcHrm,
                                                    &QuilCore_LTE_GetTpcFilterMode};
const WriteCommand kWriteCommands[CLteTpc::kKinds] = {&QuilCore_LTE_SetTpc, &QuilCore_LTE_SetTpcHrm,
                                                      &QuilCore_LTE_SetTpcFilterMode};

std::int16_t TpcSaturateToInt16(long long value)
{
    return static_cast<std::int16_t>(std::max<long long>(std::numeric_limits<std::int16_t>::min(),
                                                         std::min<long long>(value, std::numeric_limits<std::int16_t>::max())));
}

// Reals of a list (at most count, the rest 0).
std::vector<double> ReadReals(TIniFile* file, const char* section, const char* key, int count, const char* defaultText)
{
    std::vector<double> values(static_cast<std::size_t>(count), 0.0);
    const std::string text = file->ReadString(section, key, defaultText);
    ParseDoubleList(text.c_str(), values.data(), count);
    return values;
}

std::string Q5Text(std::int16_t value)
{
    return lte_values::Q5ListText(&value, 1);
}

void ReadRow(TIniFile* file, const char* section, const char* key, std::int16_t* out)
{
    const std::vector<double> db =
        ReadReals(file, section, key, kLteTpcPoints, lte_values::ZeroList(kLteTpcPoints).c_str());
    for (int f = 0; f < kLteTpcPoints; ++f)
        out[f] = lte_values::DbToQ5Truncated(db[static_cast<std::size_t>(f)]);
}

}  // namespace

CLteTpc::CLteTpc() : m_tpcData(static_cast<std::size_t>(kKinds * kBandSlots)) {}

CLteTpc::~CLteTpc() = default;

bool CLteTpc::IsBandValid(int kind, int bandIndex) const
{
    return kind >= 0 && kind < kKinds && bandIndex >= 0 && bandIndex < kBandSlots && m_isBandValid[kind][bandIndex];
}

const SLteTpcBandRecord& CLteTpc::GetRecord(int kind, int bandIndex) const
{
    return m_tpcData.at(static_cast<std::size_t>(kind * kBandSlots + bandIndex));
}

bool CLteTpc::SetRecord(int kind, int bandIndex, const SLteTpcBandRecord& record)
{
    if (kind < 0 || kind >= kKinds || bandIndex < 0 || bandIndex >= kBandSlots)
        return false;
    Record(kind, bandIndex) = record;
    return true;
}

SLteTpcBandRecord& CLteTpc::Record(int kind, int bandIndex)
{
    return m_tpcData[static_cast<std::size_t>(kind * kBandSlots + bandIndex)];
}

std::string CLteTpc::Dc2dcLevelText(int level)
{
    if (level < 1 || level > kDc2dcLevels)
        return "0.2V";
    return lte_values::Name("%d.%dV", level / 10, level % 10).toStdString();
}

int CLteTpc::Dc2dcLevelOf(const std::string& text)
{
    for (int level = 1; level <= kDc2dcLevels; ++level)
        if (text == Dc2dcLevelText(level))
            return level;
    // A text without "V" is no voltage: the first entry, though a file being loaded for the
    // handset must not pass it on unnoticed.
    if (text.find('V') == std::string::npos) {
        CValueParseScope::Reject(text.c_str(), false);
        return 1;
    }
    // The number of the voltage, without its unit ("1.85V" reads 1.85).
    std::string number = text;
    if (number.back() == 'V')
        number.pop_back();
    float volts = 0.0f;
    ParseFloatList(number.c_str(), &volts, 1);
    for (int level = 1; level <= kDc2dcLevels; ++level)
        if (static_cast<float>(level) / 10.0f >= volts)
            return level;
    return kDc2dcLevels;
}

bool CLteTpc::IsKindUsed(int kind) const
{
    switch (kind) {
    case 1:
        return m_lteCapObj.IsHrmModeSupported();
    case 2:
        return m_lteCapObj.IsFilterModeSupported();
    default:
        return true;
    }
}

bool CLteTpc::FillBandList(int kind, bool onTransfer)
{
    using namespace lte_texts;
    bool ok = false;
    const char* message = kNoTpcBand;
    switch (kind) {
    case 1:
        ok = m_lteCapObj.GetTxSupportBandsEx(m_hrmBands);
        message = kNoTpcHrmBand;
        break;
    case 2:
        ok = m_lteCapObj.GetTxSupportBands(m_filterModeBands);
        message = onTransfer ? kNoTpcFilterBandOnTransfer : kNoTpcFilterBandOnFile;
        break;
    default:
        ok = m_lteCapObj.GetSupportBands(m_supportBands);
        break;
    }
    if (!ok)
        m_message = QString::fromLatin1(message);
    return ok;
}

bool CLteTpc::IsInList(int kind, int bandIndex) const
{
    switch (kind) {
    case 1:
        return m_hrmBands[bandIndex] != 0;
    case 2:
        return m_filterModeBands[bandIndex] != 0;
    default:
        return m_supportBands[bandIndex];
    }
}

QByteArray CLteTpc::SectionOf(int kind, int bandIndex) const
{
    using namespace lte_texts;
    const int band = m_lteCapObj.GetBandByIndex(static_cast<std::uint8_t>(bandIndex));
    return lte_values::Name(kTpcBandSection, band, kTpcKindTexts[kind]);
}

bool CLteTpc::IsAnyTpcSectionExist(TIniFile* file)
{
    if (file == nullptr || !m_lteCapObj.GetSupportBands(m_supportBands))
        return false;
    // Every kind is looked for among the bands of the normal list.
    for (int i = 0; i < kBandSlots; ++i) {
        if (!m_supportBands[i])
            continue;
        for (int kind = 0; kind < kKinds; ++kind)
            if (file->SectionExists(SectionOf(kind, i).constData()))
                return true;
    }
    return false;
}

int CLteTpc::ReadBand(int kind, int bandIndex)
{
    SLteTpcBandRecord record{};
    const int result = kReadCommands[kind](ConnectionContext(), m_lteCapObj.GetBandByIndex(static_cast<std::uint8_t>(bandIndex)),
                                           CQuilDeviceCall::kDefaultTimeoutMs, &record);
    if (result != 0)
        return FailCommand(result);
    Record(kind, bandIndex) = record;
    return EQuilAppStatusCode_Success;
}

int CLteTpc::WriteBand(int kind, int bandIndex)
{
    const int result = kWriteCommands[kind](ConnectionContext(), m_lteCapObj.GetBandByIndex(static_cast<std::uint8_t>(bandIndex)),
                                            &Record(kind, bandIndex), CQuilDeviceCall::kDefaultTimeoutMs);
    return result != 0 ? FailCommand(result) : EQuilAppStatusCode_Success;
}

int CLteTpc::UploadFromFlash()
{
    BeginUpload();
    for (int kind = 0; kind < kKinds; ++kind)
        if (IsKindUsed(kind) && !FillBandList(kind, true))
            return EQuilAppStatusCode_General_Error;
    std::memset(m_isBandValid, 0, sizeof(m_isBandValid));
    const bool normalByCommand = m_lteCapObj.IsNormalTpcSupported();
    for (int i = 0; i < kBandSlots; ++i) {
        if (!m_supportBands[i])
            continue;
        if (normalByCommand) {
            const int code = ReadBand(0, i);
            if (code != 0)
                return code;
        }
        // Marked also when the target keeps its normal kind elsewhere: the record goes to files.
        m_isBandValid[0][i] = 1;
    }
    m_isDataValid = true;
    for (int kind = 1; kind < kKinds; ++kind) {
        if (!IsKindUsed(kind))
            continue;
        for (int i = 0; i < kBandSlots; ++i) {
            if (!IsInList(kind, i))
                continue;
            const int code = ReadBand(kind, i);
            if (code != 0)
                return code;
            m_isBandValid[kind][i] = 1;
        }
    }
    return EQuilAppStatusCode_Success;
}

int CLteTpc::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    for (int kind = 0; kind < kKinds; ++kind)
        if (IsKindUsed(kind) && !FillBandList(kind, true))
            return EQuilAppStatusCode_General_Error;
    CCalDataIntegritySentry sentry;
    const bool normalByCommand = m_lteCapObj.IsNormalTpcSupported();
    for (int kind = 0; kind < kKinds; ++kind) {
        if (!IsKindUsed(kind) || (kind == 0 && !normalByCommand))
            continue;
        for (int i = 0; i < kBandSlots; ++i) {
            if (!IsInList(kind, i) || !m_isBandValid[kind][i])
                continue;
            const int code = WriteBand(kind, i);
            if (code != 0)
                return code;
        }
    }
    return EQuilAppStatusCode_Success;
}

// --- File keys

void CLteTpc::ReadPaControlKeys(TIniFile* file, const char* section, SLteTpcBandRecord& record)
{
    using namespace lte_texts;
    record.paControlLevel = static_cast<std::uint8_t>(file->ReadInteger(section, kPaControlLevelKey, 0));
    // The file counts from 1; the least integer a file can carry still wraps into the byte.
    record.normalTempIndex = static_cast<std::uint8_t>(
        static_cast<std::int64_t>(file->ReadInteger(section, kTemperatureIndexKey, kDefaultTemperatureIndex)) - 1);
    const std::vector<double> start = ReadReals(file, section, kHysteresisStartKey, 2, "0,0");
    const std::vector<double> end = ReadReals(file, section, kHysteresisEndKey, 2, "0,0");
    record.hysteresisStart0 = lte_values::DbToQ5Truncated(start[0]);
    record.hysteresisEnd0 = lte_values::DbToQ5Truncated(end[0]);
    record.hysteresisStart1 = lte_values::DbToQ5Truncated(start[1]);
    record.hysteresisEnd1 = lte_values::DbToQ5Truncated(end[1]);

    // Letters and voltages a short list lacks take the key's default entry.
    char modes[kLteTpcLevels];
    std::fill(std::begin(modes), std::end(modes), 'H');
    ParseCharList(file->ReadString(section, kPaModeKey, "H,H,H,H,H,H,H,H").c_str(), modes, kLteTpcLevels);
    for (int i = 0; i < kLteTpcLevels; ++i)
        record.paMode[i] = modes[i] == 'H' ? 0 : (modes[i] == 'L' ? 2 : 1);

    const std::vector<double> prf = ReadReals(file, section, kPrfKey, kLteTpcLevels, "0,0,0,0,0,0,0,0");
    const std::vector<double> gain = ReadReals(file, section, kPaGainKey, kLteTpcLevels, "0,0,0,0,0,0,0,0");
    for (int i = 0; i < kLteTpcLevels; ++i) {
        record.pRf[i] = TpcSaturateToInt16(DoubleToTenths(prf[static_cast<std::size_t>(i)]));
        // The gain is written as the unsigned word: 2047.96875 is -1 again.
        record.paGain[i] = lte_values::DbToQ5TruncatedWrapping(gain[static_cast<std::size_t>(i)]);
    }

    std::string levels[kLteTpcLevels];
    std::fill(std::begin(levels), std::end(levels), std::string("0.9V"));
    ParseStringList(file->ReadString(section, kDc2dcLevelKey, "0.9V,0.9V,0.9V,0.9V,0.9V,0.9V,0.9V,0.9V").c_str(),
                    levels, kLteTpcLevels);
    for (int i = 0; i < kLteTpcLevels; ++i)
        record.dc2dcLevel[i] = static_cast<std::uint8_t>(Dc2dcLevelOf(levels[i]));

    std::int16_t vbias[kLteTpcLevels] = {};
    ParseShortList(file->ReadString(section, kVbiasDacKey, "0,0,0,0,0,0,0,0").c_str(), vbias, kLteTpcLevels);
    std::int8_t vm0[kLteTpcLevels] = {};
    ParseInt8List(file->ReadString(section, kVm0Key, "0,0,0,0,0,0,0,0").c_str(), vm0, kLteTpcLevels);
    std::int8_t vm1[kLteTpcLevels] = {};
    ParseInt8List(file->ReadString(section, kVm1Key, "0,0,0,0,0,0,0,0").c_str(), vm1, kLteTpcLevels);
    for (int i = 0; i < kLteTpcLevels; ++i) {
        record.vBiasDac[i] = vbias[i];
        record.vm0[i] = vm0[i];
        record.vm1[i] = vm1[i];
    }
}

void CLteTpc::ReadCompensationKeys(TIniFile* file, const char* section, SLteTpcBandRecord& record,
                                   int earfcnBandIndex)
{
    using namespace lte_texts;
    for (int t = 0; t < kLteTpcTemperatures; ++t) {
        std::int16_t row[kLteTpcPoints];
        ReadRow(file, section, lte_values::Name(kPaGainCompKeys[0], t + 1).constData(), row);
        for (int f = 0; f < kLteTpcPoints; ++f)
            record.paHighPaGain[t][f] = row[f];
        ReadRow(file, section, lte_values::Name(kPaGainCompKeys[1], t + 1).constData(), row);
        for (int f = 0; f < kLteTpcPoints; ++f)
            record.paMiddlePaGain[t][f] = row[f];
        ReadRow(file, section, lte_values::Name(kPaGainCompKeys[2], t + 1).constData(), row);
        for (int f = 0; f < kLteTpcPoints; ++f)
            record.paLowPaGain[t][f] = row[f];
    }

    std::uint16_t frequencies[kLteTpcPoints] = {};
    if (file->KeyExists(section, kCompEarfcnKey)) {
        std::int32_t earfcns[kLteTpcPoints] = {};
        ParseIntListAtoi(file->ReadString(section, kCompEarfcnKey, "").c_str(), earfcns, kLteTpcPoints);
        for (int f = 0; f < kLteTpcPoints; ++f) {
            const auto earfcn = static_cast<std::uint16_t>(earfcns[f]);
            if (earfcn == 0)
                continue;
            const double frequency = std::trunc(LteEarfcnToFrequency(earfcnBandIndex, earfcn, false));
            frequencies[f] = static_cast<std::uint16_t>(
                std::max(0.0, std::min(frequency, static_cast<double>(std::numeric_limits<std::uint16_t>::max()))));
        }
    } else {
        lte_values::ReadUShortList(file, section, kCompFrequencyKey, frequencies, kLteTpcPoints,
                                   lte_values::ZeroList(kLteTpcPoints));
    }
    for (int f = 0; f < kLteTpcPoints; ++f)
        record.ulFreq[f] = frequencies[f];

    // Older files keep the normal-temperature row under the plain keys.
    const int normalTemperature = record.normalTempIndex + 1;
    for (int t = 0; t < kLteTpcTemperatures; ++t) {
        for (int pa = 0; pa < 3; ++pa) {
            QByteArray key = lte_values::Name(kPdCompKeys[pa], t + 1);
            if (t + 1 == normalTemperature && file->KeyExists(section, kPdPlainKeys[pa]))
                key = kPdPlainKeys[pa];
            std::int16_t row[kLteTpcPoints];
            ReadRow(file, section, key.constData(), row);
            for (int f = 0; f < kLteTpcPoints; ++f) {
                if (pa == 0)
                    record.paHighPd[t][f] = row[f];
                else if (pa == 1)
                    record.paMiddlePd[t][f] = row[f];
                else
                    record.paLowPd[t][f] = row[f];
            }
        }
    }
    record.couplerLossHigh = lte_values::DbToQ5Truncated(ReadReals(file, section, kCouplerLossKeys[0], 1, "0")[0]);
    record.couplerLossMiddle = lte_values::DbToQ5Truncated(ReadReals(file, section, kCouplerLossKeys[1], 1, "0")[0]);
    record.couplerLossLow = lte_values::DbToQ5Truncated(ReadReals(file, section, kCouplerLossKeys[2], 1, "0")[0]);
}

void CLteTpc::WritePaControlKeys(TIniFile* file, const char* section, const SLteTpcBandRecord& record, bool withVm)
{
    using namespace lte_texts;
    file->WriteInteger(section, kPaControlLevelKey, record.paControlLevel);
    file->WriteInteger(section, kTemperatureIndexKey, record.normalTempIndex + 1);
    const std::int16_t start[2] = {record.hysteresisStart0, record.hysteresisStart1};
    const std::int16_t end[2] = {record.hysteresisEnd0, record.hysteresisEnd1};
    file->WriteString(section, kHysteresisStartKey, lte_values::Q5ListText(start, 2).c_str());
    file->WriteString(section, kHysteresisEndKey, lte_values::Q5ListText(end, 2).c_str());

    std::string modes;
    double prf[kLteTpcLevels];
    double gain[kLteTpcLevels];
    std::string levels;
    std::uint16_t vbias[kLteTpcLevels];
    std::uint8_t vm0[kLteTpcLevels];
    std::uint8_t vm1[kLteTpcLevels];
    for (int i = 0; i < kLteTpcLevels; ++i) {
        const std::uint8_t mode = record.paMode[i];
        modes += (i > 0 ? "," : "");
        modes += mode == 1 ? "M" : (mode == 2 ? "L" : "H");
        prf[i] = TenthsToDouble(record.pRf[i]);
        gain[i] = UQ5ToDouble(static_cast<std::uint16_t>(record.paGain[i]));
        levels += (i > 0 ? "," : "") + Dc2dcLevelText(record.dc2dcLevel[i]);
        vbias[i] = static_cast<std::uint16_t>(record.vBiasDac[i]);
        vm0[i] = static_cast<std::uint8_t>(record.vm0[i]);
        vm1[i] = static_cast<std::uint8_t>(record.vm1[i]);
    }
    file->WriteString(section, kPaModeKey, modes.c_str());
    file->WriteString(section, kPrfKey, CCalItemConventions::JoinList(prf, kLteTpcLevels, 1).c_str());
    file->WriteString(section, kPaGainKey, CCalItemConventions::JoinList(gain, kLteTpcLevels, 5).c_str());
    file->WriteString(section, kDc2dcLevelKey, levels.c_str());
    file->WriteString(section, kVbiasDacKey, CCalItemConventions::JoinList(vbias, kLteTpcLevels).c_str());
    if (withVm) {
        file->WriteString(section, kVm0Key, CCalItemConventions::JoinList(vm0, kLteTpcLevels).c_str());
        file->WriteString(section, kVm1Key, CCalItemConventions::JoinList(vm1, kLteTpcLevels).c_str());
    }
}

void CLteTpc::WriteCompensationKeys(TIniFile* file, const char* section, const SLteTpcBandRecord& record)
{
    using namespace lte_texts;
    // One table row of 21 values: value / 32 with five decimals.
    const auto writeRow = [&](const char* format, int t, auto valueAt) {
        std::int16_t values[kLteTpcPoints];
        for (int f = 0; f < kLteTpcPoints; ++f)
            values[f] = valueAt(f);
        file->WriteString(section, lte_values::Name(format, t + 1).constData(),
                          lte_values::Q5ListText(values, kLteTpcPoints).c_str());
    };
    for (int t = 0; t < kLteTpcTemperatures; ++t) {
        writeRow(kPaGainCompKeys[0], t, [&](int f) { return record.paHighPaGain[t][f]; });
        writeRow(kPaGainCompKeys[1], t, [&](int f) { return record.paMiddlePaGain[t][f]; });
        writeRow(kPaGainCompKeys[2], t, [&](int f) { return record.paLowPaGain[t][f]; });
    }
    std::uint16_t frequencies[kLteTpcPoints];
    for (int f = 0; f < kLteTpcPoints; ++f)
        frequencies[f] = record.ulFreq[f];
    file->WriteString(section, kCompFrequencyKey, lte_values::UShortListText(frequencies, kLteTpcPoints).c_str());
    for (int t = 0; t < kLteTpcTemperatures; ++t) {
        writeRow(kPdCompKeys[0], t, [&](int f) { return record.paHighPd[t][f]; });
        writeRow(kPdCompKeys[1], t, [&](int f) { return record.paMiddlePd[t][f]; });
        writeRow(kPdCompKeys[2], t, [&](int f) { return record.paLowPd[t][f]; });
    }
    file->WriteString(section, kCouplerLossKeys[0], Q5Text(record.couplerLossHigh).c_str());
    file->WriteString(section, kCouplerLossKeys[1], Q5Text(record.couplerLossMiddle).c_str());
    file->WriteString(section, kCouplerLossKeys[2], Q5Text(record.couplerLossLow).c_str());
}

void CLteTpc::ReadKind(TIniFile* file, int kind)
{
    for (int i = 0; i < kBandSlots; ++i) {
        if (!IsInList(kind, i))
            continue;
        const QByteArray section = SectionOf(kind, i);
        if (!file->SectionExists(section.constData()))
            continue;
        SLteTpcBandRecord work{};
        ReadPaControlKeys(file, section.constData(), work);
        ReadCompensationKeys(file, section.constData(), work, i);
        Record(kind, i) = work;
        m_isBandValid[kind][i] = 1;
        m_isDataValid = true;
    }
}

void CLteTpc::WriteKind(TIniFile* file, int kind)
{
    for (int i = 0; i < kBandSlots; ++i) {
        if (!IsInList(kind, i))
            continue;
        const QByteArray section = SectionOf(kind, i);
        m_rfCapSet.WriteLteRfChipId(file, section.constData());
        WritePaControlKeys(file, section.constData(), Record(kind, i), true);
        WriteCompensationKeys(file, section.constData(), Record(kind, i));
    }
}

int CLteTpc::ReadFromFile(TIniFile* file)
{
    using namespace lte_texts;
    std::memset(m_isBandValid, 0, sizeof(m_isBandValid));
    if (const int code = BeginRead(file))
        return code;
    if (!IsAnyTpcSectionExist(file))
        return EQuilAppStatusCode_File_SectionNonExist;
    if (!m_lteCapObj.GetSupportBands(m_supportBands)) {
        m_message = QString::fromLatin1(kNoTpcBandToVerify);
        return EQuilAppStatusCode_Target_RfChipIdMismatch;
    }
    for (int i = 0; i < kBandSlots; ++i) {
        if (!m_supportBands[i])
            continue;
        for (int kind = 0; kind < kKinds; ++kind)
            if (!m_rfCapSet.CheckRfChipIdInFile(file, SectionOf(kind, i).constData(), &m_message))
                return EQuilAppStatusCode_Target_RfChipIdMismatch;
    }
    for (int kind = 0; kind < kKinds; ++kind) {
        if (!IsKindUsed(kind))
            continue;
        if (!FillBandList(kind, false))
            return EQuilAppStatusCode_General_Error;
        ReadKind(file, kind);
    }
    return EQuilAppStatusCode_Success;
}

int CLteTpc::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    for (int kind = 0; kind < kKinds; ++kind) {
        if (!IsKindUsed(kind))
            continue;
        if (!FillBandList(kind, false))
            return EQuilAppStatusCode_General_Error;
        WriteKind(file, kind);
    }
    return EQuilAppStatusCode_Success;
}
