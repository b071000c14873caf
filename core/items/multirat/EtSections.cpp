#include "items/multirat/EtSections.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/lte/LteItemValues.h"
#include "items/multirat/PaIniLists.h"

namespace et_sections {

namespace {

enum class EType { I8, U8, I16, U16, I32 };
// Signed: the field's value as a signed decimal; Unsigned: its bits as an unsigned decimal;
// Integer: one value through WriteInteger / ReadInteger, kept in the field's width.
enum class EForm { Signed, Unsigned, Integer };

// One key of a section, or a run of keys over one or two indexes of the name: key (a, b) with
// a = aFrom + i (i < rows) and b = bFrom + j (j < cols) holds count values from
// offset + i * rowStride + j * colStride.
struct SKey {
    const char* format;
    std::size_t offset;
    EType type;
    int count;
    EForm form;
    int rows = 1;
    std::size_t rowStride = 0;
    int cols = 1;
    std::size_t colStride = 0;
    int aFrom = 0;
    int bFrom = 0;
    int defaultCount = 0;  // 0: as many zeros as values
};

int WidthOf(EType type)
{
    switch (type) {
    case EType::I8:
    case EType::U8:
        return 1;
    case EType::I16:
    case EType::U16:
        return 2;
    case EType::I32:
        return 4;
    }
    return 1;
}

// The field's value as the form writes it.
long long EtValueAt(const unsigned char* at, EType type, EForm form)
{
    switch (type) {
    case EType::I8: {
        std::int8_t v;
        std::memcpy(&v, at, 1);
        return form == EForm::Unsigned ? static_cast<std::uint8_t>(v) : v;
    }
    case EType::U8:
        return *at;
    case EType::I16: {
        std::int16_t v;
        std::memcpy(&v, at, 2);
        return form == EForm::Unsigned ? static_cast<std::uint16_t>(v) : v;
    }
    case EType::U16: {
        std::uint16_t v;
        std::memcpy(&v, at, 2);
        return v;
    }
    case EType::I32: {
        std::int32_t v;
        std::memcpy(&v, at, 4);
        return form == EForm::Unsigned ? static_cast<std::uint32_t>(v) : v;
    }
    }
    return 0;
}

// A value read back into the field: 16- and 8-bit fields keep the low bits of the decimal, as
// the short and 8-bit list parsers do; 32-bit ones come wrapped through 64 bits.
void EtStoreAt(unsigned char* at, EType type, std::int64_t value)
{
    const std::uint64_t bits = static_cast<std::uint64_t>(value);
    switch (WidthOf(type)) {
    case 1: {
        const std::uint8_t v = static_cast<std::uint8_t>(bits);
        std::memcpy(at, &v, 1);
        break;
    }
    case 2: {
        const std::uint16_t v = static_cast<std::uint16_t>(bits);
        std::memcpy(at, &v, 2);
        break;
    }
    default: {
        const std::uint32_t v = static_cast<std::uint32_t>(bits);
        std::memcpy(at, &v, 4);
        break;
    }
    }
}

// The parsed values of a list key, count of them, zero where the list is short.
std::vector<std::int64_t> ParsedList(const std::string& text, EType type, int count)
{
    std::vector<std::int64_t> values(static_cast<std::size_t>(count), 0);
    switch (WidthOf(type)) {
    case 1: {
        std::vector<std::int8_t> parsed(static_cast<std::size_t>(count), 0);
        ParseInt8List(text.c_str(), parsed.data(), count);
        for (int i = 0; i < count; ++i)
            values[static_cast<std::size_t>(i)] = parsed[static_cast<std::size_t>(i)];
        break;
    }
    case 2: {
        std::vector<std::int16_t> parsed(static_cast<std::size_t>(count), 0);
        ParseShortList(text.c_str(), parsed.data(), count);
        for (int i = 0; i < count; ++i)
            values[static_cast<std::size_t>(i)] = parsed[static_cast<std::size_t>(i)];
        break;
    }
    default: {
        std::vector<std::int32_t> parsed(static_cast<std::size_t>(count), 0);
        ParseIntList(text.c_str(), parsed.data(), count);
        for (int i = 0; i < count; ++i)
            values[static_cast<std::size_t>(i)] = parsed[static_cast<std::size_t>(i)];
        break;
    }
    }
    return values;
}

template <typename Walk>
void ForEachKey(const SKey& key, Walk walk)
{
    for (int i = 0; i < key.rows; ++i)
        for (int j = 0; j < key.cols; ++j)
            walk(lte_values::Name(key.format, key.aFrom + i, key.bFrom + j).toStdString(),
                 key.offset + static_cast<std::size_t>(i) * key.rowStride + static_cast<std::size_t>(j) * key.colStride);
}

void ReadKeys(TIniFile* file, const char* section, const std::vector<SKey>& keys, unsigned char* record)
{
    for (const SKey& key : keys) {
        const int width = WidthOf(key.type);
        ForEachKey(key, [&](const std::string& name, std::size_t offset) {
            if (key.form == EForm::Integer) {
                EtStoreAt(record + offset, key.type, file->ReadInteger(section, name.c_str(), 0));
                return;
            }
            const std::string zeros = lte_values::ZeroList(key.defaultCount > 0 ? key.defaultCount : key.count);
            const std::string text = file->ReadString(section, name.c_str(), zeros.c_str());
            const std::vector<std::int64_t> values = ParsedList(text, key.type, key.count);
            for (int v = 0; v < key.count; ++v)
                EtStoreAt(record + offset + static_cast<std::size_t>(v * width), key.type,
                          values[static_cast<std::size_t>(v)]);
        });
    }
}

void WriteKeys(TIniFile* file, const char* section, const std::vector<SKey>& keys, const unsigned char* record)
{
    for (const SKey& key : keys) {
        const int width = WidthOf(key.type);
        ForEachKey(key, [&](const std::string& name, std::size_t offset) {
            if (key.form == EForm::Integer) {
                file->WriteInteger(section, name.c_str(),
                                   static_cast<int>(EtValueAt(record + offset, key.type, key.form)));
                return;
            }
            std::vector<long long> values(static_cast<std::size_t>(key.count));
            for (int v = 0; v < key.count; ++v)
                values[static_cast<std::size_t>(v)] =
                    EtValueAt(record + offset + static_cast<std::size_t>(v * width), key.type, key.form);
            file->WriteString(section, name.c_str(), pa_ini_lists::Join(values.data(), key.count).c_str());
        });
    }
}

constexpr std::size_t kLut0 = offsetof(QUIL_EtRecordV1, lut0);
constexpr std::size_t kLut0Common = kLut0 + offsetof(QUIL_EtV1Lut0, common);
constexpr std::size_t kLut1 = offsetof(QUIL_EtRecordV1, lut1);
constexpr std::size_t kLut1Common = kLut1 + offsetof(QUIL_EtV1Lut1, common);
#define ET_V1C(field) offsetof(QUIL_EtV1LutCommon, field)

const std::vector<SKey>& V1Lut0Keys()
{
    static const std::vector<SKey> keys = {
        {"EtCalDoneFlag", kLut0 + offsetof(QUIL_EtV1Lut0, etCalDone), EType::I32, 1, EForm::Unsigned},
        {"Gain comp dB", kLut0Common + ET_V1C(gainComp), EType::I16, 8, EForm::Unsigned},
        {"Gain comp dB delta", kLut0Common + ET_V1C(gainCompDelta), EType::I16, 8, EForm::Unsigned},
        {"GrpDlyOfstBySubband %d", kLut0 + offsetof(QUIL_EtV1Lut0, groupDelayOffset), EType::I16, 16, EForm::Signed, 8, 32},
        {"PaGainAdjustStep1", kLut0 + offsetof(QUIL_EtV1Lut0, paGainAdjustStep1), EType::I16, 1, EForm::Signed},
        {"PaGainFineTuneStep1", kLut0 + offsetof(QUIL_EtV1Lut0, paGainFineTuneStep1), EType::I16, 8, EForm::Signed},
        {"Path delay %d", kLut0Common + ET_V1C(pathDelay), EType::I16, 6, EForm::Signed, 8, 12},
        {"PathDelayOffsetByTemp Subband%d %d", kLut0 + offsetof(QUIL_EtV1Lut0, pathDelayOffsetByTemp), EType::I16, 8,
         EForm::Signed, 8, 96, 6, 16},
        {"Pout gain offset", kLut0Common + ET_V1C(poutGainOffset), EType::I16, 8, EForm::Signed},
        {"Pout max", kLut0Common + ET_V1C(poutMax), EType::I16, 8, EForm::Signed},
        {"TwoLUTPwrThreshold", kLut0 + offsetof(QUIL_EtV1Lut0, twoLutPowerThreshold), EType::I16, 8, EForm::Unsigned},
        {"VinAmLut %d", kLut0Common + ET_V1C(vinAmLut), EType::I16, 32, EForm::Unsigned, 8, 64},
        {"VinPmLut %d", kLut0Common + ET_V1C(vinPmLut), EType::I16, 32, EForm::Signed, 8, 64},
        {"VinVpaLut %d", kLut0Common + ET_V1C(vinVpaLut), EType::I16, 32, EForm::Unsigned, 8, 64},
    };
    return keys;
}

const std::vector<SKey>& V1Lut1Keys()
{
    static const std::vector<SKey> keys = {
        {"Gain comp dB", kLut1Common + ET_V1C(gainComp), EType::I16, 8, EForm::Unsigned},
        {"Gain comp dB delta", kLut1Common + ET_V1C(gainCompDelta), EType::I16, 8, EForm::Unsigned},
        {"GrpDlyOfstBySubband %d", kLut1 + offsetof(QUIL_EtV1Lut1, groupDelayOffset), EType::I16, 16, EForm::Signed, 8, 32},
        {"Path delay %d", kLut1Common + ET_V1C(pathDelay), EType::I16, 6, EForm::Signed, 8, 12},
        {"Pout gain offset", kLut1Common + ET_V1C(poutGainOffset), EType::I16, 8, EForm::Signed},
        {"Pout max", kLut1Common + ET_V1C(poutMax), EType::I16, 8, EForm::Signed},
        {"VinAmLut %d", kLut1Common + ET_V1C(vinAmLut), EType::I16, 32, EForm::Unsigned, 8, 64},
        {"VinPmLut %d", kLut1Common + ET_V1C(vinPmLut), EType::I16, 32, EForm::Signed, 8, 64},
        {"VinVpaLut %d", kLut1Common + ET_V1C(vinVpaLut), EType::I16, 32, EForm::Unsigned, 8, 64},
    };
    return keys;
}
#undef ET_V1C

// The keys both V2 parts share, with the part's LUT index in their names.
void AddV2LutKeys(std::vector<SKey>* keys, std::size_t base, int lut)
{
#define ET_V2C(field) base + offsetof(QUIL_EtV2LutCommon, field)
    const std::vector<SKey> part = {
        {"Subband%d_VinVpaLut_%d", ET_V2C(vinVpaLut), EType::I16, 32, EForm::Unsigned, 8, 64, 1, 0, 0, lut},
        {"Subband%d_VinPmLut_%d", ET_V2C(vinPmLut), EType::I16, 32, EForm::Signed, 8, 64, 1, 0, 0, lut},
        {"Subband%d_VinAmLut_%d", ET_V2C(vinAmLut), EType::I16, 32, EForm::Unsigned, 8, 64, 1, 0, 0, lut},
        {"Subband%d_PathDelay_%d", ET_V2C(pathDelay), EType::I16, 9, EForm::Signed, 8, 18, 1, 0, 0, lut, 6},
        {"Pout_max_%d", ET_V2C(poutMax), EType::I16, 8, EForm::Signed, 1, 0, 1, 0, lut},
        {"Pout_gain_offset_%d", ET_V2C(poutGainOffset), EType::I16, 8, EForm::Signed, 1, 0, 1, 0, lut},
        {"GainComp_dB_%d", ET_V2C(gainComp), EType::I16, 8, EForm::Unsigned, 1, 0, 1, 0, lut},
        {"GainComp_dB_delta_%d", ET_V2C(gainCompDelta), EType::I16, 8, EForm::Unsigned, 1, 0, 1, 0, lut},
        {"Subband%d_GrpDelayoffset_%d", ET_V2C(groupDelayOffset), EType::I16, 36, EForm::Signed, 8, 72, 1, 0, 0, lut},
    };
#undef ET_V2C
    keys->insert(keys->end(), part.begin(), part.end());
}

const std::vector<SKey>& V2Keys()
{
    static const std::vector<SKey> keys = [] {
        std::vector<SKey> all;
        AddV2LutKeys(&all, offsetof(QUIL_EtRecordV2, lut0), 0);
        all.push_back({"PA Gain Adjustment", offsetof(QUIL_EtRecordV2, paGainAdjustment), EType::I16, 8, EForm::Signed});
        all.push_back({"PaGainFineTuneStep1", offsetof(QUIL_EtRecordV2, paGainFineTuneStep1), EType::I16, 8, EForm::Signed});
        all.push_back({"TwoLUTPwrThreshold", offsetof(QUIL_EtRecordV2, twoLutPowerThreshold), EType::I16, 8, EForm::Unsigned});
        all.push_back({"EtCalDoneFlag", offsetof(QUIL_EtRecordV2, etCalDone), EType::I32, 1, EForm::Integer});
        AddV2LutKeys(&all, offsetof(QUIL_EtRecordV2, lut1), 1);
        all.push_back({"pa_supply_voltage_et", offsetof(QUIL_EtRecordV2, paSupplyVoltage), EType::U16, 1, EForm::Integer});
        return all;
    }();
    return keys;
}

const std::vector<SKey>& V3Keys()
{
#define ET_V3(field) offsetof(QUIL_EtRecordV3, field)
    static const std::vector<SKey> keys = {
        {"Subband%d_VinVpaLut", ET_V3(vinVpaLut), EType::I16, 16, EForm::Unsigned, 8, 32},
        {"Subband%d_VinPmLut", ET_V3(vinPmLut), EType::I8, 16, EForm::Signed, 8, 16},
        {"Subband%d_VinAmLut", ET_V3(vinAmLut), EType::I8, 16, EForm::Unsigned, 8, 16},
        {"Subband%d_PathDelay", ET_V3(pathDelay), EType::I16, 9, EForm::Signed, 8, 18},
        {"Pout_max", ET_V3(poutMax), EType::I16, 8, EForm::Signed},
        {"Pout_gain_offset", ET_V3(poutGainOffset), EType::I16, 8, EForm::Signed},
        {"GainComp_dB", ET_V3(gainComp), EType::I16, 8, EForm::Signed},
        {"GainComp_dB_%d", ET_V3(gainComp2), EType::I16, 8, EForm::Signed},
        {"Subband%d_GrpDelayoffset_%d", ET_V3(groupDelayOffset), EType::I16, 36, EForm::Signed, 8, 72},
        {"Tx_gain_idx", ET_V3(txGainIndex), EType::I16, 8, EForm::Signed},
        {"PaGainFineTuneStep1", ET_V3(paGainFineTuneStep1), EType::I16, 8, EForm::Signed},
        {"Subband%d_PaGainFineTuneStep2", ET_V3(paGainFineTuneStep2), EType::I16, 9, EForm::Signed, 8, 18},
        {"EtCalDoneFlag", ET_V3(etCalDone), EType::I32, 1, EForm::Integer},
        {"EtCalhpueDoneFlag", ET_V3(etHpueCalDone), EType::I32, 1, EForm::Integer},
        {"cca_poutgain", ET_V3(ccaPoutGain), EType::I16, 8, EForm::Signed},
        {"ETK_algorithm", ET_V3(etkAlgorithm), EType::U16, 1, EForm::Integer},
        {"duration_of_gainK", ET_V3(gainKDuration), EType::U16, 1, EForm::Integer},
        {"Ite_num", ET_V3(iterationCount), EType::U16, 1, EForm::Integer},
        {"duration_dlyK", ET_V3(delayKDuration), EType::U16, 1, EForm::Integer},
        {"step2_define_cal_dly_%d", ET_V3(step2CalDelay), EType::I16, 3, EForm::Signed, 2, 6},
        {"step2_define_cal_cbw", ET_V3(step2CalCbw), EType::U16, 8, EForm::Unsigned},
    };
#undef ET_V3
    return keys;
}

#define ET_V5(field) offsetof(QUIL_EtRecordV5, field)
const std::vector<SKey>& V5KeysBeforePolynomials()
{
    static const std::vector<SKey> keys = {
        {"Subband%d_GainComp_dB", ET_V5(gainComp), EType::I8, 3, EForm::Signed, 8, 3},
        {"Subband%d_GroupDelay", ET_V5(groupDelay), EType::I16, 44, EForm::Signed, 8, 88},
        {"Subband%d_Txrf_gain_idx", ET_V5(txrfGainIndex), EType::U8, 3, EForm::Unsigned, 8, 3},
        {"cca_poutgain", ET_V5(ccaPoutGain), EType::I16, 8, EForm::Signed},
        {"step2_define_cal_dly_sbw", ET_V5(step2CalDelaySbw), EType::I16, 3, EForm::Signed},
        {"step2_define_cal_dly_lbw", ET_V5(step2CalDelayLbw), EType::I16, 3, EForm::Signed},
        {"step2_define_cal_cbw", ET_V5(step2CalCbw), EType::U16, 8, EForm::Unsigned},
        {"ETK_algorithm", ET_V5(etkAlgorithm), EType::I32, 1, EForm::Integer},
        {"EtCalDoneFlag", ET_V5(etCalDone), EType::I32, 1, EForm::Integer},
        {"Subband%d_PathDelay", ET_V5(pathDelay), EType::I8, 10, EForm::Signed, 8, 10},
        {"Subband%d_VinVpaLut_%d", ET_V5(vinVpaLut), EType::U8, 16, EForm::Unsigned, 8, 48, 3, 16},
    };
    return keys;
}

const std::vector<SKey>& V5KeysAfterPolynomials()
{
    static const std::vector<SKey> keys = {
        {"Subband%d_Pout_max", ET_V5(poutMax), EType::I16, 3, EForm::Signed, 8, 6},
        {"Subband%d_PaGainFineTune", ET_V5(paGainFineTune), EType::I16, 3, EForm::Signed, 8, 6},
    };
    return keys;
}
#undef ET_V5

// The five polynomial keys of a subband, in file order: HP 0 to 2, HP SRB, normal.
std::string PolynomialKey(int subband, int entry)
{
    if (entry < 3)
        return lte_values::Name("Subband%d_DPDPoly_HP_%d", subband, entry).toStdString();
    return lte_values::Name(entry == 3 ? "Subband%d_DPDPoly_HP_SRB" : "Subband%d_DPDPoly_Normal", subband).toStdString();
}

template <typename Record>
std::vector<unsigned char> BytesOf(const Record& record)
{
    std::vector<unsigned char> bytes(sizeof(Record));
    std::memcpy(bytes.data(), &record, sizeof(Record));
    return bytes;
}

template <typename Record>
void ReadEtRecord(TIniFile* file, const char* section, const std::vector<SKey>& keys, Record* record)
{
    std::vector<unsigned char> bytes = BytesOf(*record);
    ReadKeys(file, section, keys, bytes.data());
    std::memcpy(record, bytes.data(), sizeof(Record));
}

template <typename Record>
void WriteEtRecord(TIniFile* file, const char* section, const std::vector<SKey>& keys, const Record& record)
{
    const std::vector<unsigned char> bytes = BytesOf(record);
    WriteKeys(file, section, keys, bytes.data());
}

template <typename Record>
void WriteRouteKeys(TIniFile* file, const char* section, const Record& record, bool withPathSelect)
{
    file->WriteInteger(section, "Route", record.head.route);
    if (withPathSelect)
        file->WriteInteger(section, "path_select", record.head.variant);
}

}  // namespace

void ReadV1Lut0(TIniFile* file, const char* section, QUIL_EtRecordV1* record)
{
    ReadEtRecord(file, section, V1Lut0Keys(), record);
}

void ReadV1Lut1(TIniFile* file, const char* section, QUIL_EtRecordV1* record)
{
    ReadEtRecord(file, section, V1Lut1Keys(), record);
}

void WriteV1Lut0(TIniFile* file, const char* section, const QUIL_EtRecordV1& record)
{
    WriteEtRecord(file, section, V1Lut0Keys(), record);
}

void WriteV1Lut1(TIniFile* file, const char* section, const QUIL_EtRecordV1& record)
{
    WriteEtRecord(file, section, V1Lut1Keys(), record);
}

void ReadV2(TIniFile* file, const char* section, QUIL_EtRecordV2* record)
{
    ReadEtRecord(file, section, V2Keys(), record);
}

void WriteV2(TIniFile* file, const char* section, const QUIL_EtRecordV2& record)
{
    WriteRouteKeys(file, section, record, false);
    WriteEtRecord(file, section, V2Keys(), record);
}

void ReadV3(TIniFile* file, const char* section, QUIL_EtRecordV3* record)
{
    ReadEtRecord(file, section, V3Keys(), record);
}

void WriteV3(TIniFile* file, const char* section, const QUIL_EtRecordV3& record)
{
    WriteRouteKeys(file, section, record, true);
    WriteEtRecord(file, section, V3Keys(), record);
}

void ReadV5(TIniFile* file, const char* section, QUIL_EtRecordV5* record)
{
    ReadEtRecord(file, section, V5KeysBeforePolynomials(), record);
    for (int s = 0; s < 8; ++s) {
        for (int e = 0; e < 5; ++e) {
            const std::string text = file->ReadString(section, PolynomialKey(s, e).c_str(), "0,0,0,0,0");
            std::uint32_t values[5] = {};
            ParseIntList(text.c_str(), values, 5);
            QUIL_EtDpdPolyV5& entry = record->dpdPoly[s][e];
            entry = QUIL_EtDpdPolyV5{};
            entry.first = static_cast<std::int16_t>(static_cast<std::uint16_t>(values[0]));
            for (int k = 0; k < 4; ++k)
                entry.values[k] = static_cast<std::int32_t>(values[k + 1]);
        }
    }
    ReadEtRecord(file, section, V5KeysAfterPolynomials(), record);
}

void WriteV5(TIniFile* file, const char* section, const QUIL_EtRecordV5& record)
{
    WriteRouteKeys(file, section, record, true);
    WriteEtRecord(file, section, V5KeysBeforePolynomials(), record);
    for (int s = 0; s < 8; ++s) {
        for (int e = 0; e < 5; ++e) {
            const QUIL_EtDpdPolyV5& entry = record.dpdPoly[s][e];
            const std::uint32_t values[5] = {static_cast<std::uint16_t>(entry.first), static_cast<std::uint32_t>(entry.values[0]),
                                             static_cast<std::uint32_t>(entry.values[1]),
                                             static_cast<std::uint32_t>(entry.values[2]),
                                             static_cast<std::uint32_t>(entry.values[3])};
            file->WriteString(section, PolynomialKey(s, e).c_str(), pa_ini_lists::Join(values, 5).c_str());
        }
    }
    WriteEtRecord(file, section, V5KeysAfterPolynomials(), record);
}

}  // namespace et_sections
