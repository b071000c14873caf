#include "items/lte/CLtePathLossCaV2.h"

#include <cstddef>
#include <cstring>
#include <exception>

#include "common/TIniFile.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/lte/LteItemValues.h"
#include "items/lte/LteRouteSections.h"
#include "nvram/CCalDataIntegritySentry.h"

namespace {

constexpr int kRoutePoints = QUIL_LTE_ROUTE_FREQ_POINTS;
constexpr int kRouteTemperatures = QUIL_LTE_ROUTE_TEMPERATURES;
constexpr int kRoutePowerModes = QUIL_LTE_ROUTE_POWER_MODES;
constexpr int kSrxPaths = QUIL_LTE_ROUTE_SRX_PATHS;
constexpr int kHeaderBandAt = 0;
constexpr int kHeaderRouteAt = 2;
constexpr int kFrequencyAt = 4;
const std::string kRouteDefaultList = lte_values::ZeroList(21);
const std::string kRouteDefaultOffsets = lte_values::ZeroList(8);

struct SLossKey {
    QByteArray name;
    int powerMode = 0;
    int srxPath = 1;
    int mode1 = 0;
    int mode2 = 0;
};

// The keys of one kind in the order they are written: hpm before lpm for every key.
std::vector<SLossKey> KeysOf(bool type1, bool partialOn, int modes)
{
    using namespace lte_texts;
    std::vector<SLossKey> keys;
    if (type1) {
        for (int m = 0; m < modes; ++m)
            for (int pm = 0; pm < kRoutePowerModes; ++pm)
                keys.push_back({lte_values::Name(kRouteLossKey, kPowerModeNames[pm], m), pm, 1, m, 0});
        return keys;
    }
    for (int path = 1; path <= kSrxPaths; ++path) {
        for (int m1 = 0; m1 < modes; ++m1) {
            if (partialOn) {
                for (int pm = 0; pm < kRoutePowerModes; ++pm)
                    keys.push_back({lte_values::Name(kRoutePartialOnKey, path, kPowerModeNames[pm], m1), pm, path, m1, 0});
                continue;
            }
            for (int m2 = 0; m2 < modes; ++m2)
                for (int pm = 0; pm < kRoutePowerModes; ++pm)
                    keys.push_back(
                        {lte_values::Name(kRouteGbgKey, path, kPowerModeNames[pm], m1, m2), pm, path, m1, m2});
        }
    }
    return keys;
}

// The key tables, built once per kind and mode count.
const std::vector<SLossKey>& KeysFor(bool type1, bool partialOn, int modes)
{
    static const std::vector<SLossKey> v2[3] = {KeysOf(true, false, 6), KeysOf(false, true, 6), KeysOf(false, false, 6)};
    static const std::vector<SLossKey> v3[3] = {KeysOf(true, false, 7), KeysOf(false, true, 7), KeysOf(false, false, 7)};
    const int kind = type1 ? 0 : (partialOn ? 1 : 2);
    return modes == 6 ? v2[kind] : v3[kind];
}

CRouteBatcher::SLimits V2Limits()
{
    return CRouteBatcher::LteCaPathLossV2Limits();
}

}  // namespace

CLtePathLossCaV2::CLtePathLossCaV2()
    : CLtePathLossCaV2(SLayout{kMaxRoutes, QUIL_LTE_CA_V2_LNA_MODES, QUIL_LTE_CA_V2_TYPE1_ENTRY_SIZE,
                               QUIL_LTE_CA_V2_TYPE2_ENTRY_SIZE, lte_texts::kV2OverMaxRouteHead, V2Limits()})
{
    m_records = TZeroedArray<SLteCaPathLossV2Record>(kMaxRoutes);
}

CLtePathLossCaV2::CLtePathLossCaV2(const SLayout& layout)
    : m_layout(layout), m_isRouteValid(static_cast<std::size_t>(layout.routeLimit), 0)
{
}

CLtePathLossCaV2::~CLtePathLossCaV2() = default;

bool CLtePathLossCaV2::IsRouteValid(int routeIndex) const
{
    return routeIndex >= 0 && routeIndex < m_layout.routeLimit && m_isRouteValid[static_cast<std::size_t>(routeIndex)];
}

void CLtePathLossCaV2::SetRouteValid(int routeIndex)
{
    m_isRouteValid[static_cast<std::size_t>(routeIndex)] = 1;
    m_isDataValid = true;
}

QByteArray CLtePathLossCaV2::GetRecordBytes(int routeIndex) const
{
    if (routeIndex < 0 || routeIndex >= m_layout.routeLimit)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(RecordBytes(routeIndex)), m_layout.recordSize);
}

bool CLtePathLossCaV2::SetRecordBytes(int routeIndex, const QByteArray& bytes)
{
    if (routeIndex < 0 || routeIndex >= m_layout.routeLimit || bytes.size() != m_layout.recordSize)
        return false;
    std::memcpy(RecordBytes(routeIndex), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

// --- Version hooks (generation 2)

bool CLtePathLossCaV2::QueryRoutes()
{
    return QueryRoutesWith<SLteCaRouteInfoV2>(
        [this](int* count, SLteCaRouteInfoV2* out) { return m_lteCapObj.GetCaBandCombinationsV2(count, out); },
        kLteCaRouteV2Capacity);
}

int CLtePathLossCaV2::ReadBatch(const std::vector<int>& type1Routes, const std::vector<int>& type2Routes)
{
    return ReadBatchWith<SLteCaPathLossV2Selection, SLteCaPathLossV2Batch>(&QuilCore_LTE_GetCaRouteBatchV2, type1Routes,
                                                                          type2Routes);
}

int CLtePathLossCaV2::WriteBatch(const std::vector<int>& type1Routes, const std::vector<int>& type2Routes)
{
    return WriteBatchWith<SLteCaPathLossV2Batch, SLteCaBatchWriteReplyV2>(&QuilCore_LTE_SetCaRouteBatchV2, type1Routes,
                                                                        type2Routes);
}

std::uint8_t* CLtePathLossCaV2::RecordBytes(int routeIndex)
{
    return reinterpret_cast<std::uint8_t*>(&m_records[static_cast<std::size_t>(routeIndex)]);
}

const std::uint8_t* CLtePathLossCaV2::RecordBytes(int routeIndex) const
{
    return reinterpret_cast<const std::uint8_t*>(&m_records[static_cast<std::size_t>(routeIndex)]);
}

int CLtePathLossCaV2::LossOffset(const SLossCell& cell) const
{
    constexpr int base = offsetof(SLteCaPathLossV2Record, type1);
    const int modes = QUIL_LTE_CA_V2_LNA_MODES;
    const int pointPower = cell.point * kRoutePowerModes + cell.powerMode;
    switch (cell.kind) {
    case ELossKind::Type1: {
        const int at = cell.diversity ? offsetof(SLteCaPathLossV2Type1, divLoss) : offsetof(SLteCaPathLossV2Type1, mainLoss);
        return base + at + (pointPower * modes + cell.mode1) * 2;
    }
    case ELossKind::PartialOn: {
        const int at = cell.diversity ? offsetof(SLteCaPathLossV2Type2, divPartialOn)
                                      : offsetof(SLteCaPathLossV2Type2, mainPartialOn);
        return base + at + ((pointPower * kSrxPaths + cell.srxPath - 1) * modes + cell.mode1) * 2;
    }
    case ELossKind::GainByGain:
    default: {
        const int at = cell.diversity ? offsetof(SLteCaPathLossV2Type2, divGbg) : offsetof(SLteCaPathLossV2Type2, mainGbg);
        return base + at + (((pointPower * kSrxPaths + cell.srxPath - 1) * modes + cell.mode1) * modes + cell.mode2) * 2;
    }
    }
}

int CLtePathLossCaV2::TemperatureOffsetsAt(int routeType) const
{
    constexpr int base = offsetof(SLteCaPathLossV2Record, type1);
    return base + (routeType == 2 ? offsetof(SLteCaPathLossV2Type2, temperatureOffset)
                                  : offsetof(SLteCaPathLossV2Type1, temperatureOffset));
}

// --- Shared steps

std::int16_t CLtePathLossCaV2::ValueAt(int routeIndex, int offset) const
{
    std::int16_t value = 0;
    std::memcpy(&value, RecordBytes(routeIndex) + offset, sizeof(value));
    return value;
}

void CLtePathLossCaV2::SetValueAt(int routeIndex, int offset, std::int16_t value)
{
    std::memcpy(RecordBytes(routeIndex) + offset, &value, sizeof(value));
}

bool CLtePathLossCaV2::RefreshRoutes()
{
    return QueryRoutes();
}

bool CLtePathLossCaV2::CheckRouteIndex(int routeIndex)
{
    if (routeIndex >= 0 && routeIndex < m_layout.routeLimit)
        return true;
    m_message = lte_values::OverMaxRouteMessage(m_layout.overMaxRouteHead, routeIndex, m_layout.routeLimit);
    return false;
}

bool CLtePathLossCaV2::CheckAllRoutes()
{
    for (const SRoute& route : m_routes)
        if (!CheckRouteIndex(route.routeIndex))
            return false;
    return true;
}

bool CLtePathLossCaV2::HasAnyRouteSection(TIniFile* file) const
{
    for (const SRoute& route : m_routes) {
        if (file->SectionExists(lte_route_sections::RxLossSection(route.band, route.routeType, route.caIndex).constData()) ||
            file->SectionExists(lte_route_sections::RxdLossSection(route.band, route.routeType, route.caIndex).constData()))
            return true;
    }
    return false;
}

bool CLtePathLossCaV2::IsAnyPathLossSectionExist(TIniFile* file)
{
    using namespace lte_texts;
    if (!RefreshRoutes()) {
        m_message = QString::fromLatin1(kNoRxRouteInfo);
        return false;
    }
    return file != nullptr && HasAnyRouteSection(file);
}

// --- Operations

int CLtePathLossCaV2::MoveRoutes(const std::vector<const SRoute*>& routes,
                                 int (CLtePathLossCaV2::*move)(const std::vector<int>&, const std::vector<int>&))
{
    std::vector<CRouteBatcher::SRecord> records;
    for (const SRoute* route : routes)
        records.push_back(CRouteBatcher::SRecord{route->routeType == 2 ? 2 : 1, EntrySize(route->routeType), 1});
    for (const CRouteBatcher::Batch& batch : CRouteBatcher::Plan(records, m_layout.limits)) {
        std::vector<int> type1;
        std::vector<int> type2;
        for (const CRouteBatcher::SEntry& entry : batch) {
            const SRoute& route = *routes[static_cast<std::size_t>(entry.record)];
            (route.routeType == 2 ? type2 : type1).push_back(route.routeIndex);
        }
        const int code = (this->*move)(type1, type2);
        if (code != 0)
            return code;
    }
    return EQuilAppStatusCode_Success;
}

int CLtePathLossCaV2::UploadFromFlash()
{
    using namespace lte_texts;
    BeginUpload();
    std::fill(m_isRouteValid.begin(), m_isRouteValid.end(), 0);
    if (!RefreshRoutes()) {
        m_message = QString::fromLatin1(kNoRxRouteInfo);
        return EQuilAppStatusCode_General_Error;
    }
    if (m_routes.empty())
        return EQuilAppStatusCode_Success;
    if (!CheckAllRoutes())
        return EQuilAppStatusCode_General_Error;
    std::vector<const SRoute*> all;
    for (const SRoute& route : m_routes)
        all.push_back(&route);
    return MoveRoutes(all, &CLtePathLossCaV2::ReadBatch);
}

int CLtePathLossCaV2::DownloadToFlash()
{
    using namespace lte_texts;
    if (const int code = BeginDownload())
        return code;
    if (!RefreshRoutes()) {
        m_message = QString::fromLatin1(kNoRxRouteInfo);
        return EQuilAppStatusCode_General_Error;
    }
    CCalDataIntegritySentry sentry;
    if (!CheckAllRoutes())
        return EQuilAppStatusCode_General_Error;
    // A route whose record is not loaded is passed over without counting.
    std::vector<const SRoute*> valid;
    for (const SRoute& route : m_routes)
        if (m_isRouteValid[static_cast<std::size_t>(route.routeIndex)])
            valid.push_back(&route);
    return MoveRoutes(valid, &CLtePathLossCaV2::WriteBatch);
}

void CLtePathLossCaV2::ReadLossKeys(TIniFile* file, const char* section, int routeIndex, ELossKind kind,
                                    bool diversity)
{
    const std::vector<SLossKey>& keys =
        KeysFor(kind == ELossKind::Type1, kind == ELossKind::PartialOn, m_layout.lnaModes);
    for (const SLossKey& key : keys) {
        std::int16_t values[kRoutePoints];
        lte_values::ReadQ5ListRounded(file, section, key.name.constData(), values, kRoutePoints, kRouteDefaultList);
        for (int f = 0; f < kRoutePoints; ++f) {
            const SLossCell cell{kind, diversity, f, key.powerMode, key.srxPath, key.mode1, key.mode2};
            SetValueAt(routeIndex, LossOffset(cell), values[f]);
        }
    }
}

void CLtePathLossCaV2::WriteLossKeys(TIniFile* file, const char* section, int routeIndex, ELossKind kind,
                                     bool diversity)
{
    const std::vector<SLossKey>& keys =
        KeysFor(kind == ELossKind::Type1, kind == ELossKind::PartialOn, m_layout.lnaModes);
    for (const SLossKey& key : keys) {
        std::int16_t values[kRoutePoints];
        for (int f = 0; f < kRoutePoints; ++f) {
            const SLossCell cell{kind, diversity, f, key.powerMode, key.srxPath, key.mode1, key.mode2};
            values[f] = ValueAt(routeIndex, LossOffset(cell));
        }
        file->WriteString(section, key.name.constData(), lte_values::Q5ListText(values, kRoutePoints).c_str());
    }
}

void CLtePathLossCaV2::ReadRoute(TIniFile* file, const SRoute& route)
{
    using namespace lte_texts;
    const QByteArray rx = lte_route_sections::RxLossSection(route.band, route.routeType, route.caIndex);
    const QByteArray rxd = lte_route_sections::RxdLossSection(route.band, route.routeType, route.caIndex);
    const int r = route.routeIndex;
    // The route list names the record, whatever the file's "Route" says.
    SetValueAt(r, kHeaderBandAt, static_cast<std::int16_t>(route.band));
    SetValueAt(r, kHeaderRouteAt, static_cast<std::int16_t>(route.routeIndex));
    std::uint16_t frequencies[kRoutePoints];
    lte_values::ReadUShortList(file, rx.constData(), kDlFrequencyKey, frequencies, kRoutePoints, kRouteDefaultList);
    for (int f = 0; f < kRoutePoints; ++f)
        SetValueAt(r, kFrequencyAt + 2 * f, static_cast<std::int16_t>(frequencies[f]));
    if (route.routeType == 2) {
        ReadLossKeys(file, rx.constData(), r, ELossKind::PartialOn, false);
        ReadLossKeys(file, rxd.constData(), r, ELossKind::PartialOn, true);
        ReadLossKeys(file, rx.constData(), r, ELossKind::GainByGain, false);
        ReadLossKeys(file, rxd.constData(), r, ELossKind::GainByGain, true);
    } else {
        ReadLossKeys(file, rx.constData(), r, ELossKind::Type1, false);
        ReadLossKeys(file, rxd.constData(), r, ELossKind::Type1, true);
    }
    std::int16_t offsets[kRouteTemperatures];
    lte_values::ReadQ5ListRounded(file, rx.constData(), kTemperatureOffsetKey, offsets, kRouteTemperatures,
                                  kRouteDefaultOffsets);
    for (int t = 0; t < kRouteTemperatures; ++t)
        SetValueAt(r, TemperatureOffsetsAt(route.routeType) + 2 * t, offsets[t]);
}

void CLtePathLossCaV2::WriteRoute(TIniFile* file, const SRoute& route)
{
    using namespace lte_texts;
    const QByteArray rx = lte_route_sections::RxLossSection(route.band, route.routeType, route.caIndex);
    const QByteArray rxd = lte_route_sections::RxdLossSection(route.band, route.routeType, route.caIndex);
    const int r = route.routeIndex;
    file->WriteInteger(rx.constData(), kRouteKey, route.routeIndex);
    file->WriteInteger(rxd.constData(), kRouteKey, route.routeIndex);
    m_rfCapSet.WriteLteRfChipId(file, rx.constData());
    std::uint16_t frequencies[kRoutePoints];
    for (int f = 0; f < kRoutePoints; ++f)
        frequencies[f] = static_cast<std::uint16_t>(ValueAt(r, kFrequencyAt + 2 * f));
    file->WriteString(rx.constData(), kDlFrequencyKey, lte_values::UShortListText(frequencies, kRoutePoints).c_str());
    if (route.routeType == 2) {
        WriteLossKeys(file, rx.constData(), r, ELossKind::PartialOn, false);
        WriteLossKeys(file, rxd.constData(), r, ELossKind::PartialOn, true);
        WriteLossKeys(file, rx.constData(), r, ELossKind::GainByGain, false);
        WriteLossKeys(file, rxd.constData(), r, ELossKind::GainByGain, true);
    } else {
        WriteLossKeys(file, rx.constData(), r, ELossKind::Type1, false);
        WriteLossKeys(file, rxd.constData(), r, ELossKind::Type1, true);
    }
    std::int16_t offsets[kRouteTemperatures];
    for (int t = 0; t < kRouteTemperatures; ++t)
        offsets[t] = ValueAt(r, TemperatureOffsetsAt(route.routeType) + 2 * t);
    file->WriteString(rx.constData(), kTemperatureOffsetKey,
                      lte_values::Q5ListText(offsets, kRouteTemperatures).c_str());
}

int CLtePathLossCaV2::ReadRoutes(TIniFile* file)
{
    using namespace lte_texts;
    for (const SRoute& route : m_routes) {
        if (!CheckRouteIndex(route.routeIndex))
            return EQuilAppStatusCode_General_Error;
        if (!file->SectionExists(lte_route_sections::RxLossSection(route.band, route.routeType, route.caIndex).constData()) &&
            !file->SectionExists(lte_route_sections::RxdLossSection(route.band, route.routeType, route.caIndex).constData()))
            continue;
        try {
            ReadRoute(file, route);
        } catch (const std::exception&) {
            m_message = QString::fromLatin1(kUnexpectedError);
            return EQuilAppStatusCode_General_Error;
        }
        SetRouteValid(route.routeIndex);
    }
    return EQuilAppStatusCode_Success;
}

int CLtePathLossCaV2::ReadFromFile(TIniFile* file)
{
    using namespace lte_texts;
    std::fill(m_isRouteValid.begin(), m_isRouteValid.end(), 0);
    if (const int code = BeginRead(file))
        return code;
    if (!RefreshRoutes()) {
        m_message = QString::fromLatin1(kNoRxRouteInfo);
        return EQuilAppStatusCode_File_SectionNonExist;
    }
    if (m_routes.empty() || !HasAnyRouteSection(file))
        return EQuilAppStatusCode_File_SectionNonExist;
    if (!RefreshRoutes())
        return EQuilAppStatusCode_Target_RfChipIdMismatch;
    for (const SRoute& route : m_routes) {
        if (!m_rfCapSet.CheckRfChipIdInFile(
                file, lte_route_sections::RxLossSection(route.band, route.routeType, route.caIndex).constData(),
                &m_message) ||
            !m_rfCapSet.CheckRfChipIdInFile(
                file, lte_route_sections::RxdLossSection(route.band, route.routeType, route.caIndex).constData(),
                &m_message))
            return EQuilAppStatusCode_Target_RfChipIdMismatch;
    }
    if (!RefreshRoutes()) {
        m_message = QString::fromLatin1(kNoTxRouteInfoOnRead);
        return EQuilAppStatusCode_General_Error;
    }
    return ReadRoutes(file);
}

int CLtePathLossCaV2::WriteToFile(TIniFile* file)
{
    using namespace lte_texts;
    if (const int code = BeginWrite(file))
        return code;
    if (!RefreshRoutes()) {
        m_message = QString::fromLatin1(kNoRxRouteInfo);
        return EQuilAppStatusCode_General_Error;
    }
    for (const SRoute& route : m_routes) {
        if (!CheckRouteIndex(route.routeIndex))
            return EQuilAppStatusCode_General_Error;
        if (!m_isRouteValid[static_cast<std::size_t>(route.routeIndex)])
            continue;
        try {
            WriteRoute(file, route);
        } catch (const std::exception&) {
            m_message = QString::fromLatin1(kUnexpectedError);
            return EQuilAppStatusCode_General_Error;
        }
    }
    return EQuilAppStatusCode_Success;
}
