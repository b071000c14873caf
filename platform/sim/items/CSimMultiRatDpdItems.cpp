#include "sim/items/CSimMultiRatDpdItems.h"

#include <cstring>

#include <QByteArray>

#include "sim/base/CSimTarget.h"
#include "sim/items/CSimLteItems.h"
#include "sim/items/CSimMultiRatLteBands.h"
#include "QuilCore.h"

namespace {

struct SKindInfo {
    const char* name;
    int recordSize;
    int partCount;
    const int* partSizes;
};

const SKindInfo kKinds[] = {
    {"dpdpa", QUIL_MMRF_DPD_PA_RECORD_SIZE, 2, QUIL_MMRF_DPD_PA_PART_SIZES},
    {"dpd", QUIL_MMRF_DPD_RECORD_SIZE, 4, QUIL_MMRF_DPD_PART_SIZES},
    {"cim3", QUIL_MMRF_CIM3_RECORD_SIZE, 2, QUIL_MMRF_CIM3_PART_SIZES},
};

QString PartName(const SKindInfo& kind, const QUIL_MmrfBandPartHeader& header)
{
    return QStringLiteral("mmrf_%1_b%2_m%3_p%4")
        .arg(QLatin1String(kind.name))
        .arg(header.band)
        .arg(header.mode)
        .arg(header.part);
}

// The checks of both directions on the header; QUIL_CORE_OK when the target takes it.
int CheckHeader(SSimCallScope& s, CSimMultiRatDpdItems::EKind kind, const QUIL_MmrfBandPartHeader& header,
                QString* detail, QString* problem)
{
    *detail += QStringLiteral(";rat=%1;band=%2;part=%3;mode=%4")
                   .arg(header.ratBit)
                   .arg(header.band)
                   .arg(header.part)
                   .arg(header.mode);
    if (!sim_lte_bands::IsLteRatBit(header.ratBit) || header.part >= kKinds[kind].partCount) {
        *detail += QStringLiteral(";request=out of range");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    sim_lte_bands::SBandSets sets;
    if (!sim_lte_bands::Read(s.profile, &sets, problem))
        return QUIL_CORE_ERROR;
    bool taken = false;
    if (kind == CSimMultiRatDpdItems::kCim3) {
        taken = header.mode == 0 && sets.cim3.contains(header.band);
    } else {
        if (sets.dpdVersion > 0) {
            *detail += QStringLiteral(";dpdversion=%1").arg(sets.dpdVersion);
            return QUIL_CORE_NOT_SUPPORTED;
        }
        taken = sets.dpd.contains(header.band) && sets.TakesMode(header.mode, header.band);
    }
    if (!taken) {
        *detail += QStringLiteral(";band=unsupported");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    return QUIL_CORE_OK;
}

// A part never written: the pattern of its identity, with the PA modes and DC-DC levels of a
// DPD PA control part inside what a calibration file can carry.
QByteArray FreshPayload(const SSimCallScope& s, CSimMultiRatDpdItems::EKind kind, const QUIL_MmrfBandPartHeader& header)
{
    const SKindInfo& info = kKinds[kind];
    QByteArray bytes = CSimLteItems::FreshBytes(CSimLteItems::Owner(s.profile.Name(), s.modemIndex),
                                                PartName(info, header), info.partSizes[header.part]);
    if (kind == CSimMultiRatDpdItems::kDpdPa && header.part == 0) {
        QUIL_MmrfDpdPaControl control;
        std::memcpy(&control, bytes.constData(), sizeof(control));
        for (int i = 0; i < QUIL_MMRF_PA_SECTIONS; ++i) {
            control.paMode[i] = static_cast<std::uint8_t>(control.paMode[i] % 3);
            control.dcdcLevel[i] = static_cast<std::uint8_t>(1 + control.dcdcLevel[i] % 52);
        }
        std::memcpy(bytes.data(), &control, sizeof(control));
    }
    return bytes;
}

}  // namespace

int CSimMultiRatDpdItems::Read(SSimCallScope& s, EKind kind, const QUIL_MmrfBandPartHeader* request, void* record,
                               QString* detail, QString* problem)
{
    if (request == nullptr || record == nullptr) {
        *detail += QStringLiteral(";record=null");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    const QUIL_MmrfBandPartHeader header = *request;
    if (const int checked = CheckHeader(s, kind, header, detail, problem))
        return checked;
    const SKindInfo& info = kKinds[kind];
    const int size = info.partSizes[header.part];
    QByteArray payload;
    if (!s.target.State().ReadRecord(CSimLteItems::StatePath(s, PartName(info, header)), &payload) ||
        payload.size() != size) {
        payload = FreshPayload(s, kind, header);
        s.target.State().KeepServed(CSimLteItems::StatePath(s, PartName(info, header)), payload);
    }
    auto* out = static_cast<unsigned char*>(record);
    std::memset(out, 0, static_cast<std::size_t>(info.recordSize));
    std::memcpy(out, &header, sizeof(header));
    std::memcpy(out + sizeof(header), payload.constData(), static_cast<std::size_t>(size));
    return QUIL_CORE_OK;
}

int CSimMultiRatDpdItems::Write(SSimCallScope& s, EKind kind, const void* record, QString* detail, QString* problem)
{
    if (record == nullptr) {
        *detail += QStringLiteral(";record=null");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    QUIL_MmrfBandPartHeader header;
    std::memcpy(&header, record, sizeof(header));
    if (const int checked = CheckHeader(s, kind, header, detail, problem))
        return checked;
    const SKindInfo& info = kKinds[kind];
    const QByteArray payload(static_cast<const char*>(record) + sizeof(header), info.partSizes[header.part]);
    QString error;
    if (!s.target.State().WriteRecord(CSimLteItems::StatePath(s, PartName(info, header)), payload, &error)) {
        *detail += QStringLiteral(";state=") + error;
        return QUIL_CORE_ERROR;
    }
    return QUIL_CORE_OK;
}
