#include "sim/nvram/CSimNvramCatalog.h"

#include <algorithm>
#include <vector>

#include <QList>

namespace {

// One member of a record layout. Offsets are not written by hand: the layout is placed with
// natural alignment, as the target's compiler would place the C structure.
struct SMember {
    enum EKind { Scalar, Enum, Struct, Union };
    EKind kind = Scalar;
    const char* name = "";
    const char* type = "";         // scalar and enum base type
    int count = 0;                 // array length; 0 for a single value
    const char* enumerators = "";  // "NAME=value|NAME=value"
    std::vector<SMember> members;  // structure members; union alternatives (structures)
};

SMember F(const char* name, const char* type, int count = 0)
{
    SMember m;
    m.name = name;
    m.type = type;
    m.count = count;
    return m;
}

SMember E(const char* name, const char* type, const char* enumerators)
{
    SMember m = F(name, type);
    m.kind = SMember::Enum;
    m.enumerators = enumerators;
    return m;
}

SMember S(const char* name, std::vector<SMember> members, int count = 0)
{
    SMember m;
    m.kind = SMember::Struct;
    m.name = name;
    m.count = count;
    m.members = std::move(members);
    return m;
}

SMember U(const char* name, std::vector<SMember> alternatives)
{
    SMember m;
    m.kind = SMember::Union;
    m.name = name;
    m.members = std::move(alternatives);
    return m;
}

struct SLayout {
    const char* name;
    std::vector<SMember> members;
    const char* defaultBytes;  // hexadecimal, may be empty
};

// The record layouts. Together they hold every field kind of the database.
const std::vector<SLayout>& Layouts()
{
    static const std::vector<SLayout> layouts = {
        {"ramp",
         {S("ramp", {F("dac", "uint16"), F("weight", "int8"), F("flags", "uint8")}, 6), F("ramp_count", "uint8"),
          E("edge_mode", "uint8", "GMSK=0|EPSK=1")},
         ""},
        {"pathloss",
         {S("tbl", {F("arfcn", "uint16"), F("gain", "int8"), F("offset", "int8")}, 4), F("temp_slope", "int16", 4)},
         ""},
        {"txpc",
         {F("pcl", "uint8", 6), F("target_dbm_q8", "int16", 6), E("pa_mode", "int8", "LOW=-1|MID=0|HIGH=1")},
         ""},
        {"afc",
         {F("cap_id", "uint32"), F("init_dac", "int32"), F("slope", "float"), F("inv_slope", "double"),
          F("reserved", "bytes", 6)},
         ""},
        {"temp",
         {S("point", {F("adc", "uint16"), F("celsius", "int16"), S("limits", {F("min", "int8"), F("max", "int8")})},
            4),
          F("valid", "uint8")},
         ""},
        {"config",
         {F("version", "uint16"),
          U("cfg", {S("v1", {F("flags", "uint32"), F("mode", "uint8")}),
                    S("v2", {F("a", "int16"), F("b", "int16"), F("table", "uint8", 4)})}),
          E("band_class", "uint16", "BC0=0|BC1=1|BC10=10")},
         ""},
        {"info",
         {F("name", "char", 16), F("build_id", "uint64"), F("stamp", "int64"), F("key", "bytes", 8),
          F("grade", "char")},
         "51 53 49 4D"},  // "QSIM"
        {"counter",
         {F("boot_count", "uint32"), F("last_error", "int32"), F("uptime_s", "uint64"),
          E("reset_reason", "uint32", "POWER_ON=0|WATCHDOG=1|SOFTWARE=2|PANIC=3")},
         ""},
        {"rxgain",
         {S("route",
            {E("ant", "uint8", "MAIN=0|DIV=1"), F("gain_q5", "int16", 4),
             S("freq", {F("low", "uint32"), F("high", "uint32")})},
            2)},
         ""},
        {"misc", {F("enable", "uint8"), F("level", "int16"), F("label", "char", 12)}, ""},
    };
    return layouts;
}

int TypeSize(const char* type)
{
    const QByteArray t(type);
    if (t.endsWith("64") || t == "double")
        return 8;
    if (t.endsWith("32") || t == "float")
        return 4;
    if (t.endsWith("16"))
        return 2;
    return 1;  // 8-bit integers, char, bytes
}

int AlignUp(int value, int alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

struct SPlaced {
    int size = 0;
    int alignment = 1;
};

QByteArray Path(const QByteArray& prefix, const char* name)
{
    return prefix.isEmpty() ? QByteArray(name) : prefix + '.' + name;
}

// Writes the lines of members below prefix, offsets relative to their enclosing structure.
SPlaced Place(const std::vector<SMember>& members, const QByteArray& prefix, QByteArray* out)
{
    SPlaced placed;
    int offset = 0;
    for (const SMember& m : members) {
        const QByteArray path = Path(prefix, m.name);
        switch (m.kind) {
        case SMember::Scalar:
        case SMember::Enum: {
            const int size = TypeSize(m.type);
            offset = AlignUp(offset, size);
            if (m.kind == SMember::Enum) {
                *out += "Enum = " + path + ", " + m.type + ", " + QByteArray::number(offset) + ", " + m.enumerators + '\n';
            } else {
                *out += "Field = " + path + ", " + m.type + ", " + QByteArray::number(offset);
                if (m.count > 0)
                    *out += ", " + QByteArray::number(m.count);
                *out += '\n';
            }
            offset += size * std::max(1, m.count);
            placed.alignment = std::max(placed.alignment, size);
            break;
        }
        case SMember::Struct: {
            QByteArray inner;
            const SPlaced member = Place(m.members, path, &inner);
            const int stride = AlignUp(member.size, member.alignment);
            offset = AlignUp(offset, member.alignment);
            *out += "Struct = " + path + ", " + QByteArray::number(offset);
            if (m.count > 0)
                *out += ", " + QByteArray::number(m.count) + ", " + QByteArray::number(stride);
            *out += '\n' + inner;
            offset += stride * std::max(1, m.count);
            placed.alignment = std::max(placed.alignment, member.alignment);
            break;
        }
        case SMember::Union: {
            QByteArray inner;
            SPlaced all;
            for (const SMember& alternative : m.members) {
                const QByteArray altPath = Path(path, alternative.name);
                inner += "Struct = " + altPath + ", 0\n";
                const SPlaced alt = Place(alternative.members, altPath, &inner);
                all.size = std::max(all.size, alt.size);
                all.alignment = std::max(all.alignment, alt.alignment);
            }
            const int size = AlignUp(all.size, all.alignment);
            offset = AlignUp(offset, all.alignment);
            *out += "Union = " + path + ", " + QByteArray::number(offset) + ", " + QByteArray::number(size) + '\n' + inner;
            offset += size;
            placed.alignment = std::max(placed.alignment, all.alignment);
            break;
        }
        }
    }
    placed.size = offset;
    return placed;
}

// A family of LIDs: prefix + item + ("_" + variant) + "_LID" for every item and variant.
struct SFamily {
    const char* section;
    const char* prefix;
    std::vector<const char*> variants;  // empty: one LID per item
    // "ITEM:layout[:records]"
    std::vector<const char*> items;
};

const std::vector<SFamily>& Families()
{
    static const std::vector<SFamily> families = {
        {"System",
         "NVRAM_EF_SYS_",
         {},
         {"CONFIG:config", "VERSION_INFO:info", "BOOT_STATS:counter", "RESET_HISTORY:counter:4", "CAL_FLAG:misc",
          "FACTORY_INFO:info", "PORT_SETTING:misc", "TEMP_SENSOR:temp:2", "CLOCK_SETTING:afc", "SECURITY_KEY:info",
          "POWER_PROFILE:txpc", "THERMAL_LIMIT:temp", "LOG_FILTER:misc", "MODEM_CAPS:config", "DEBUG_LEVEL:misc",
          "UPTIME:counter"}},
        {"GSM",
         "NVRAM_EF_L1_",
         {"GSM850", "GSM900", "DCS1800", "PCS1900"},
         {"RAMPPROFILE:ramp", "EDGE_RAMPTABLE:ramp", "AGCPATHLOSS:pathloss", "TXPC:txpc:2", "TEMP_COMP:temp",
          "AGC_COMP:rxgain"}},
        {"GSM", "NVRAM_EF_L1_", {}, {"CRYSTAL_AFCDATA:afc", "TADC:counter"}},
        {"WCDMA",
         "NVRAM_EF_UL1_",
         {"B1", "B2", "B4", "B5", "B6", "B8", "B19"},
         {"TXDAC:txpc", "RXPATHLOSS:pathloss", "TEMP_DAC:temp", "PA_DRIFT:rxgain"}},
        {"WCDMA", "NVRAM_EF_UL1_", {}, {"RF_CONFIG:config"}},
        {"TDSCDMA", "NVRAM_EF_JQD_", {"A", "F"}, {"TXPC:txpc", "RXPL:pathloss", "TEMP:temp"}},
        {"LTE",
         "NVRAM_EF_EL1_",
         {"B1", "B2", "B3", "B4", "B5", "B7", "B8", "B12", "B13", "B17", "B20", "B25", "B26", "B28", "B34", "B38",
          "B39", "B40", "B41", "B66"},
         {"RXPATHLOSS:rxgain", "TXPOWER:txpc:2", "TEMP_COMP:temp", "PA_CONFIG:config", "RSSI_GAIN:pathloss"}},
        {"LTE", "NVRAM_EF_EL1_", {}, {"PWRONCAL:counter", "CA_COMBINATION:config", "AFCDATA:afc"}},
        {"NR",
         "NVRAM_EF_NL1_",
         {"N1", "N3", "N5", "N7", "N8", "N20", "N28", "N41", "N66", "N77", "N78", "N79"},
         {"RXGAIN:rxgain", "TXPOWER:txpc", "TEMP_COMP:temp", "PA_CONFIG:config"}},
        {"NR", "NVRAM_EF_NL1_", {}, {"SRS_CONFIG:config", "AFCDATA:afc"}},
        {"C2K", "NVRAM_EF_CL1_", {"BC0", "BC1", "BC10"}, {"TXAGC:txpc", "RXPATHLOSS:pathloss", "TEMP:temp"}},
        {"C2K", "NVRAM_EF_CL1_", {}, {"MEID_CFG:info", "AFCDATA:afc"}},
        {"MultiMode",
         "NVRAM_EF_MML1_",
         {},
         {"RF_CONFIG:config", "MIPI_PA:rxgain", "CAPID:afc", "POWER_BUDGET:txpc", "ANT_SWITCH:misc",
          "BPI_TIMING:ramp", "TAS_CONFIG:config", "SAR_TABLE:txpc:4"}},
        {"DPD", "NVRAM_EF_DPD_", {"B1", "B3", "B7", "B41"}, {"AMAM:ramp", "AMPM:ramp"}},
        {"ET", "NVRAM_EF_ET_", {"B1", "B3", "B41"}, {"CONFIG:config", "LUT:ramp"}},
        {"Custom",
         "NVRAM_EF_",
         {},
         {"AUDIO_PARAM:misc", "AUDIO_EQ:pathloss", "WIFI_CONFIG:config", "BT_ADDRESS:info", "CUST_HW_LEVEL:misc",
          "CUST_SENSOR_CAL:temp", "CUST_BATTERY:counter:2", "GPS_CONFIG:config", "FM_RADIO:misc",
          "CUST_PROFILE:txpc:8", "CUST_VERSION:info", "CUST_FLAGS:misc"}},
    };
    return families;
}

const SLayout* FindLayout(const QByteArray& name)
{
    for (const SLayout& layout : Layouts()) {
        if (name == layout.name)
            return &layout;
    }
    return nullptr;
}

struct SGenerated {
    QByteArray text;
    int lids = 0;
};

SGenerated Generate()
{
    SGenerated out;
    for (const SFamily& family : Families()) {
        std::vector<QByteArray> variants;
        for (const char* v : family.variants)
            variants.push_back(QByteArray("_") + v);
        if (variants.empty())
            variants.push_back(QByteArray());
        for (const char* item : family.items) {
            const QList<QByteArray> parts = QByteArray(item).split(':');
            const SLayout* layout = FindLayout(parts.value(1));
            if (layout == nullptr)
                continue;  // a table typo would show as a missing LID in the tests
            const int records = parts.size() > 2 ? parts.at(2).toInt() : 1;
            QByteArray fields;
            const SPlaced placed = Place(layout->members, QByteArray(), &fields);
            const int size = AlignUp(std::max(placed.size, 1), 4);
            for (const QByteArray& variant : variants) {
                out.text += "\n[NvramLid " + QByteArray(family.prefix) + parts.at(0) + variant + "_LID]\n";
                out.text += "Section = " + QByteArray(family.section) + '\n';
                out.text += "Size = " + QByteArray::number(size) + '\n';
                out.text += "Records = " + QByteArray::number(records) + '\n';
                out.text += fields;
                if (*layout->defaultBytes)
                    out.text += "Default = " + QByteArray(layout->defaultBytes) + '\n';
                ++out.lids;
            }
        }
    }
    return out;
}

}  // namespace

QByteArray CSimNvramCatalog::GeneratedText()
{
    return Generate().text;
}

int CSimNvramCatalog::LidCount()
{
    return Generate().lids;
}
