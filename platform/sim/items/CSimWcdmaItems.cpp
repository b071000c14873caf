#include "sim/items/CSimWcdmaItems.h"

#include <cstring>

#include "sim/base/CSimProfile.h"
#include "sim/base/CSimState.h"
#include "sim/base/CSimTarget.h"
#include "sim/capability/CSimWcdmaCapability.h"
#include "QuilCoreWcdma.h"

namespace {

const QString kSection = QStringLiteral("WcdmaItems");

std::uint32_t Fnv1a(const QByteArray& bytes)
{
    std::uint32_t h = 2166136261u;
    for (const char c : bytes) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

template <typename T>
QByteArray Bytes(const T& value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof(T));
}

template <typename T>
T PatternOf(const QString& name)
{
    T value{};
    const QByteArray p = CSimWcdmaItems::Pattern(name, static_cast<int>(sizeof(T)));
    std::memcpy(&value, p.constData(), sizeof(T));
    return value;
}

// A LID of the WCDMA section with its fields and the pattern of a record never written. Only
// the fields the items carry are patterned; the rest of a fresh record is zero.
QByteArray LidSection(const QString& lid, int size, const QByteArray& fields, const QByteArray& fresh)
{
    QByteArray text = "\n[NvramLid " + lid.toLatin1() + "]\nSection = WCDMA\nSize = " + QByteArray::number(size) +
                      "\n" + fields;
    text += "Default = " + fresh.toHex(' ') + '\n';
    return text;
}

QByteArray FreshTempDac(const QString& lid)
{
    QUIL_WCDMA_TempDacData d = PatternOf<QUIL_WCDMA_TempDacData>(lid);
    d.reserved = 0;
    return Bytes(d) + QByteArray(2, '\0');
}

QByteArray FreshPathLoss(const QString& lid)
{
    QUIL_WCDMA_PathLossBand d = PatternOf<QUIL_WCDMA_PathLossBand>(lid);
    for (auto& table : d.table)
        for (auto& point : table)
            point.loss[3] = 0;
    return Bytes(d);
}

QByteArray FreshPathLossRxD(const QString& lid)
{
    QUIL_WCDMA_PathLossOffsetBand d = PatternOf<QUIL_WCDMA_PathLossOffsetBand>(lid);
    for (auto& point : d.point)
        point.loss[3] = 0;
    return Bytes(d);
}

QByteArray FreshPrach(const QString& lid)
{
    QUIL_WCDMA_PrachTempCompBandData d = PatternOf<QUIL_WCDMA_PrachTempCompBandData>(lid);
    for (auto& mode : d.mode)
        for (auto& entry : mode)
            entry.other[0] = entry.other[1] = 0;
    return Bytes(d);
}

QByteArray FreshAfcDac(const QString& lid)
{
    // A slope near 4096 survives the file's four decimals of 4096 / slope.
    const QByteArray p = CSimWcdmaItems::Pattern(lid, 4);
    QByteArray d(8, '\0');
    std::memcpy(d.data(), p.constData(), 2);
    const std::int32_t slope = 4096 - 100 + static_cast<std::uint8_t>(p.at(2)) % 200;
    std::memcpy(d.data() + 4, &slope, 4);
    return d;
}

}  // namespace

QByteArray CSimWcdmaItems::Pattern(const QString& name, int size)
{
    QByteArray out(size, '\0');
    std::uint32_t x = Fnv1a(name.toUtf8()) | 1u;
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out[i] = static_cast<char>(x & 0xFF);
    }
    return out;
}

QByteArray CSimWcdmaItems::LidText()
{
    QByteArray text;
    const QString tempDac = QStringLiteral("NVRAM_EF_UL1_TEMP_DAC_LID");
    text += LidSection(tempDac, 20, "Field = adc, int16, 0, 8\nField = reserved, int16, 16\n", FreshTempDac(tempDac));
    const QString afcDac = QStringLiteral("NVRAM_EF_UL1_AFCDAC_LID");
    text += LidSection(afcDac, 8, "Field = afcDacData.initDac, uint16, 0\nField = afcDacData.slope, int32, 4\n",
                       FreshAfcDac(afcDac));
    const QString afcCap = QStringLiteral("NVRAM_EF_UL1_AFCCAP_LID");
    text += LidSection(afcCap, 4, "Field = afcCapData.cap_id, int32, 0\n", Pattern(afcCap, 4));
    for (int band = 1; band <= kMaxBand; ++band) {
        const QString paDrift = QStringLiteral("NVRAM_EF_UL1_TXPADRIFTCOMP_BAND%1_LID").arg(band);
        text += LidSection(paDrift, 72, "Field = w_comp, int16, 0, 12\nField = h_comp, int16, 24, 24\n",
                           Pattern(paDrift, 72));
        const QString prach = QStringLiteral("NVRAM_EF_UL1_TXPRACHTMCOMP_BAND%1_LID").arg(band);
        text += LidSection(prach, 96, "Struct = entry, 0, 24, 4\nField = entry.value, int16, 0\n"
                                      "Field = entry.other, uint8, 2, 2\n",
                           FreshPrach(prach));
        const QString pathLoss = QStringLiteral("NVRAM_EF_UL1_PATHLOSS_BAND%1_LID").arg(band);
        text += LidSection(pathLoss, 720, "Struct = point, 0, 120, 6\nField = point.max_uarfcn, uint16, 0\n"
                                          "Field = point.loss, int8, 2, 4\n",
                           FreshPathLoss(pathLoss));
        const QString rxd = QStringLiteral("NVRAM_EF_UL1_PATHLOSS2_BAND%1_LID").arg(band);
        text += LidSection(rxd, 98, "Field = temp_offset, int8, 0, 8\nStruct = point, 8, 15, 6\n"
                                    "Field = point.max_uarfcn, uint16, 0\nField = point.loss, int8, 2, 4\n",
                           FreshPathLossRxD(rxd));
    }
    return text;
}

QByteArray CSimWcdmaItems::Load(CSimTarget& target, const QString& name, int size)
{
    const QString record = QStringLiteral("wcdma/md%1/").arg(target.ActiveModem()) + name;
    QByteArray data;
    if (target.State().ReadRecord(record, &data) && data.size() == size)
        return data;
    return Pattern(name, size);
}

bool CSimWcdmaItems::Store(CSimTarget& target, const QString& name, const QByteArray& data)
{
    return target.State().WriteRecord(QStringLiteral("wcdma/md%1/").arg(target.ActiveModem()) + name, data);
}

bool CSimWcdmaItems::ReplyBand(const CSimProfile& profile, int* band, QString* problem)
{
    const QString text = profile.Value(kSection, QStringLiteral("ReplyBand")).trimmed();
    *band = -1;
    if (text.isEmpty() || text.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const int value = text.toInt(&ok, 0);
    if (!ok || value < 0 || value > 255) {
        *problem = QStringLiteral("[WcdmaItems] ReplyBand must be a number from 0 to 255: ") + text;
        return false;
    }
    *band = value;
    return true;
}

bool CSimWcdmaItems::Capability(const CSimProfile& profile, QUIL_WcdmaCapability* base, QUIL_WcdmaCapabilityEx* ext,
                                QString* problem)
{
    return CSimWcdmaCapability::Build(profile, base, problem) && CSimWcdmaCapability::BuildEx(profile, ext, problem);
}

bool CSimWcdmaItems::IsPathBand(const QUIL_WcdmaCapability& cap, int path, int band)
{
    if (band < 1 || band > kMaxBand)
        return false;
    const std::uint32_t mask = path == 1 ? cap.bandMask : path == 2 ? cap.rxDiversityMask : 0u;
    return (mask >> (band - 1)) & 1u;
}

bool CSimWcdmaItems::IsExtBand(const QUIL_WcdmaCapabilityEx& ext, int band)
{
    return band >= 1 && band <= 32 && (ext.extBandValid & 1u) && ((ext.extBandMask >> (band - 1)) & 1u);
}
