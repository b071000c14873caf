#include "items/lte/CLteTpcCaV2.h"

#include <algorithm>
#include <cstring>

#include "common/TIniFile.h"
#include "items/lte/CRouteBatcher.h"
#include "items/lte/LteItemValues.h"
#include "items/lte/LteRouteSections.h"
#include "nvram/CCalDataIntegritySentry.h"

namespace {

// The route query hands out at most this many routes whatever the version asks.
constexpr int kRouteBufferEntries = kLteTxCaV2Capacity;

}  // namespace

CLteTpcCaV2::CLteTpcCaV2() : CLteTpcCaV2(kMaxRoutes)
{
    m_records = TZeroedArray<SLteTpcRouteRecordV2>(static_cast<std::size_t>(kMaxRoutes * kRouteKinds));
}

CLteTpcCaV2::CLteTpcCaV2(int slotCount)
    : m_isRecordValid(static_cast<std::size_t>(slotCount * kRouteKinds), 0), m_slots(slotCount)
{
}

CLteTpcCaV2::~CLteTpcCaV2() = default;

int CLteTpcCaV2::KindOfFlags(int kindFlags)
{
    // Bit 0 filter, bit 1 CCA.
    return kindFlags & 0x3;
}

bool CLteTpcCaV2::IsRecordValid(int routeIndex, int kind) const
{
    return routeIndex >= 0 && routeIndex < m_slots && kind >= 0 && kind < kRouteKinds &&
           m_isRecordValid[static_cast<std::size_t>(routeIndex * kRouteKinds + kind)];
}

void CLteTpcCaV2::SetRecordValid(int routeIndex, int kind)
{
    m_isRecordValid[static_cast<std::size_t>(routeIndex * kRouteKinds + kind)] = 1;
    m_isDataValid = true;
}

QByteArray CLteTpcCaV2::GetRecordBytes(int routeIndex, int kind) const
{
    if (routeIndex < 0 || routeIndex >= m_slots || kind < 0 || kind >= kRouteKinds)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(RecordBytes(routeIndex, kind)), RecordSize());
}

bool CLteTpcCaV2::SetRecordBytes(int routeIndex, int kind, const QByteArray& bytes)
{
    if (routeIndex < 0 || routeIndex >= m_slots || kind < 0 || kind >= kRouteKinds || bytes.size() != RecordSize())
        return false;
    std::memcpy(RecordBytes(routeIndex, kind), bytes.constData(), std::size_t(bytes.size()));
    return true;
}

// --- Version hooks (generation 2)

int CLteTpcCaV2::ReadBatch(const std::vector<SPair>& pairs)
{
    return ReadBatchWith<SLteCaPathLossV2Selection, SLteCaPathLossV2Batch>(&QuilCore_LTE_GetCaRouteBatchV2, pairs);
}

int CLteTpcCaV2::WriteBatch(const std::vector<SPair>& pairs)
{
    return WriteBatchWith<SLteCaPathLossV2Batch, SLteCaBatchWriteReplyV2>(&QuilCore_LTE_SetCaRouteBatchV2, pairs);
}

CLteTpcCaV2::SRouteView CLteTpcCaV2::ViewOf(int routeIndex, int kind) const
{
    const SLteTpcRouteRecordV2& record = m_records[static_cast<std::size_t>(routeIndex * kRouteKinds + kind)];
    SRouteView view = ToView(record);
    for (int i = 0; i < QUIL_LTE_TPC_ROUTE_PA_LEVELS; ++i) {
        view.work.vm0[i] = record.vm0[i];
        view.work.vm1[i] = record.vm1[i];
    }
    return view;
}

void CLteTpcCaV2::Store(int routeIndex, int kind, const SRouteView& view)
{
    SLteTpcRouteRecordV2& record = m_records[static_cast<std::size_t>(routeIndex * kRouteKinds + kind)];
    FromView(view, record);
    for (int i = 0; i < QUIL_LTE_TPC_ROUTE_PA_LEVELS; ++i) {
        record.vm0[i] = view.work.vm0[i];
        record.vm1[i] = view.work.vm1[i];
    }
}

std::uint8_t* CLteTpcCaV2::RecordBytes(int routeIndex, int kind)
{
    return reinterpret_cast<std::uint8_t*>(&m_records[static_cast<std::size_t>(routeIndex * kRouteKinds + kind)]);
}

const std::uint8_t* CLteTpcCaV2::RecordBytes(int routeIndex, int kind) const
{
    return reinterpret_cast<const std::uint8_t*>(&m_records[static_cast<std::size_t>(routeIndex * kRouteKinds + kind)]);
}

int CLteTpcCaV2::RecordSize() const
{
    return static_cast<int>(sizeof(SLteTpcRouteRecordV2));
}

void CLteTpcCaV2::LogRouteRead(int, int) const {}

// --- Routes

bool CLteTpcCaV2::QueryRoutes()
{
    std::vector<SLteTxCaRouteInfo> entries(kRouteBufferEntries);
    int count = 0;
    if (!m_lteCapObj.GetTxCaCombinations(&count, entries.data(), 0))
        return false;
    m_routes.clear();
    for (int i = 0; i < std::min(std::max(count, 0), kRouteBufferEntries); ++i) {
        const SLteTxCaRouteInfo& e = entries[static_cast<std::size_t>(i)];
        m_routes.push_back(SRoute{e.kindMask, e.caIndexPlus1, e.routeIndex, e.band});
    }
    return true;
}

bool CLteTpcCaV2::CheckRouteIndex(int routeIndex)
{
    using namespace lte_texts;
    if (routeIndex >= 0 && routeIndex < m_slots)
        return true;
    m_message = lte_values::OverMaxRouteMessage(kV3OverMaxRouteHead, routeIndex, m_slots);
    return false;
}

bool CLteTpcCaV2::CheckAllRoutes()
{
    for (const SRoute& route : m_routes)
        if (!CheckRouteIndex(route.routeIndex))
            return false;
    return true;
}

std::vector<CLteTpcCaV2::SPair> CLteTpcCaV2::PairsOf(bool onlyValid) const
{
    std::vector<SPair> pairs;
    for (const SRoute& route : m_routes) {
        for (int kind = 0; kind < kRouteKinds; ++kind) {
            if (!(route.kindMask & (1 << kind)))
                continue;
            if (onlyValid && !IsRecordValid(route.routeIndex, kind))
                continue;
            pairs.push_back(SPair{route.routeIndex, kind});
        }
    }
    return pairs;
}

QByteArray CLteTpcCaV2::SectionOf(const SRoute& route, int kind) const
{
    return lte_route_sections::TpcRouteSection(route.band, kind, route.caIndexPlus1);
}

bool CLteTpcCaV2::IsAnyTpcSectionExist(TIniFile* file)
{
    using namespace lte_texts;
    if (!QueryRoutes()) {
        m_message = QString::fromLatin1(kNoTxRouteInfoOnFile);
        return false;
    }
    if (file == nullptr)
        return false;
    // The kind mask is not consulted: any of the four sections counts.
    for (const SRoute& route : m_routes)
        for (int kind = 0; kind < kRouteKinds; ++kind)
            if (file->SectionExists(SectionOf(route, kind).constData()))
                return true;
    return false;
}

// --- Operations

int CLteTpcCaV2::MovePairs(const std::vector<SPair>& pairs, int (CLteTpcCaV2::*move)(const std::vector<SPair>&))
{
    const std::vector<CRouteBatcher::SRecord> records(pairs.size(), CRouteBatcher::SRecord{1, RecordSize(), 1});
    for (const CRouteBatcher::Batch& batch : CRouteBatcher::Plan(records, CRouteBatcher::LteTpcRouteLimits())) {
        std::vector<SPair> taken;
        for (const CRouteBatcher::SEntry& entry : batch)
            taken.push_back(pairs[static_cast<std::size_t>(entry.record)]);
        const int code = (this->*move)(taken);
        if (code != 0)
            return code;
    }
    return EQuilAppStatusCode_Success;
}

int CLteTpcCaV2::UploadFromFlash()
{
    using namespace lte_texts;
    BeginUpload();
    std::fill(m_isRecordValid.begin(), m_isRecordValid.end(), 0);
    if (!QueryRoutes()) {
        m_message = QString::fromLatin1(kNoTxRouteInfo);
        return EQuilAppStatusCode_General_Error;
    }
    if (!CheckAllRoutes())
        return EQuilAppStatusCode_General_Error;
    return MovePairs(PairsOf(false), &CLteTpcCaV2::ReadBatch);
}

int CLteTpcCaV2::DownloadToFlash()
{
    using namespace lte_texts;
    if (const int code = BeginDownload())
        return code;
    if (!QueryRoutes()) {
        m_message = QString::fromLatin1(kNoTxRouteInfo);
        return EQuilAppStatusCode_General_Error;
    }
    CCalDataIntegritySentry sentry;
    if (!CheckAllRoutes())
        return EQuilAppStatusCode_General_Error;
    return MovePairs(PairsOf(true), &CLteTpcCaV2::WriteBatch);
}

void CLteTpcCaV2::ReadSection(TIniFile* file, const char* section, const SRoute& route, int kind)
{
    using namespace lte_texts;
    SRouteView view;
    view.band = static_cast<std::uint16_t>(route.band);
    // The file's "Route" never names another slot than the route's own.
    view.txRoute = static_cast<std::uint16_t>(route.routeIndex);
    view.kindFlags = static_cast<std::uint16_t>(kind);
    ReadPaControlKeys(file, section, view.work);
    // Written as unsigned words, so they wrap back to their signed word.
    view.pga12aPaGain = lte_values::DbToQ5TruncatedWrapping(file->ReadDouble(section, kPga12aPaGainKey, 0.0));
    view.pga12bPaGain = lte_values::DbToQ5TruncatedWrapping(file->ReadDouble(section, kPga12bPaGainKey, 0.0));
    ReadCompensationKeys(file, section, view.work, route.band - 1);
    Store(route.routeIndex, kind, view);
}

void CLteTpcCaV2::WriteSection(TIniFile* file, const char* section, const SRoute& route, int kind)
{
    using namespace lte_texts;
    const SRouteView view = ViewOf(route.routeIndex, kind);
    m_rfCapSet.WriteLteRfChipId(file, section);
    file->WriteInteger(section, kRouteKey, route.routeIndex);
    WritePaControlKeys(file, section, view.work, WritesVmAndPga());
    if (WritesVmAndPga()) {
        file->WriteString(section, kPga12aPaGainKey,
                          lte_values::UQ5TextG(static_cast<std::uint16_t>(view.pga12aPaGain)).c_str());
        file->WriteString(section, kPga12bPaGainKey,
                          lte_values::UQ5TextG(static_cast<std::uint16_t>(view.pga12bPaGain)).c_str());
    }
    WriteCompensationKeys(file, section, view.work);
}

int CLteTpcCaV2::ReadFromFile(TIniFile* file)
{
    using namespace lte_texts;
    std::fill(m_isRecordValid.begin(), m_isRecordValid.end(), 0);
    if (const int code = BeginRead(file))
        return code;
    if (!IsAnyTpcSectionExist(file))
        return EQuilAppStatusCode_File_SectionNonExist;
    if (ChecksChipIdOnRead()) {
        if (!QueryRoutes()) {
            m_message = QString::fromLatin1(kNoTxRouteInfoOnFile);
            return EQuilAppStatusCode_Target_RfChipIdMismatch;
        }
        for (const SRoute& route : m_routes)
            for (int kind = 0; kind < kRouteKinds; ++kind)
                if (!m_rfCapSet.CheckRfChipIdInFile(file, SectionOf(route, kind).constData(), &m_message))
                    return EQuilAppStatusCode_Target_RfChipIdMismatch;
    }
    if (!QueryRoutes()) {
        m_message = QString::fromLatin1(kNoTxRouteInfo);
        return EQuilAppStatusCode_General_Error;
    }
    for (const SRoute& route : m_routes) {
        if (!CheckRouteIndex(route.routeIndex))
            return EQuilAppStatusCode_General_Error;
        for (int kind = 0; kind < kRouteKinds; ++kind) {
            const QByteArray section = SectionOf(route, kind);
            if (!(route.kindMask & (1 << kind)) || !file->SectionExists(section.constData()))
                continue;
            LogRouteRead(route.routeIndex, kind);
            ReadSection(file, section.constData(), route, kind);
            SetRecordValid(route.routeIndex, kind);
        }
    }
    return EQuilAppStatusCode_Success;
}

int CLteTpcCaV2::WriteToFile(TIniFile* file)
{
    using namespace lte_texts;
    if (const int code = BeginWrite(file))
        return code;
    if (!QueryRoutes()) {
        m_message = QString::fromLatin1(kNoTxRouteInfo);
        return EQuilAppStatusCode_General_Error;
    }
    for (const SRoute& route : m_routes) {
        if (!CheckRouteIndex(route.routeIndex))
            return EQuilAppStatusCode_General_Error;
        for (int kind = 0; kind < kRouteKinds; ++kind) {
            if (!(route.kindMask & (1 << kind)) || !IsRecordValid(route.routeIndex, kind))
                continue;
            WriteSection(file, SectionOf(route, kind).constData(), route, kind);
        }
    }
    return EQuilAppStatusCode_Success;
}
