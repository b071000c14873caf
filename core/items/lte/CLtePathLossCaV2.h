#pragma once
// LTE receive path loss of targets with LTE capability version 2, kept per receive route: one
// record per route with two power modes ("hpm", "lpm"); type-2 routes add per-path partial-on
// and gain-by-gain losses. Records travel in batches of several routes (CRouteBatcher) inside
// the shared LTE batch record, whose TPC region stays empty here.
//
// CLtePathLossCaV3 and CLtePathLossCaV5 derive from this class and keep its file keys, section
// names and batching; they bring their own route list, record layout, route limit and batch
// commands through the protected hooks below. Each version keeps only its own records.
//
// Data file: an RX and an RXD section per route (see LteRouteSections.h).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>

#include "common/TZeroedArray.h"
#include "capability/CLteCapability.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/common/ICalItemByL1Operation.h"
#include "items/lte/CRouteBatcher.h"
#include "items/lte/LteItemTexts.h"
#include "QuilCoreLteRoutes.h"

class CLtePathLossCaV2 : public ICalItemByL1Operation {
public:
    static constexpr int kMaxRoutes = kLteCaRouteV2Capacity;  // 576

    CLtePathLossCaV2();
    ~CLtePathLossCaV2() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyPathLossSectionExist(TIniFile* file);

    bool IsRouteValid(int routeIndex) const;
    int RouteLimit() const { return m_layout.routeLimit; }
    // The bytes of a route's record (the version's record size); empty outside the slots.
    QByteArray GetRecordBytes(int routeIndex) const;
    // Replaces a route's record with bytes of the version's record size (a page's edits);
    // false, storing nothing, outside the slots or for another size.
    bool SetRecordBytes(int routeIndex, const QByteArray& bytes);

protected:
    struct SRoute {
        int band = 0;
        int routeIndex = 0;
        int caIndex = 0;
        int routeType = 1;
    };

    enum class ELossKind { Type1, PartialOn, GainByGain };
    // One loss value of a record: kind, path (main or diversity), point, power mode (0 hpm,
    // 1 lpm), secondary RX path (1 or 2) and mode indexes.
    struct SLossCell {
        ELossKind kind = ELossKind::Type1;
        bool diversity = false;
        int point = 0;
        int powerMode = 0;
        int srxPath = 1;
        int mode1 = 0;
        int mode2 = 0;
    };

    // What differs between the versions.
    struct SLayout {
        int routeLimit = 0;
        int lnaModes = 0;
        int type1Size = 0;
        int recordSize = 0;
        const char* overMaxRouteHead = "";
        CRouteBatcher::SLimits limits;
    };

    // For the later versions: keeps no V2 records.
    explicit CLtePathLossCaV2(const SLayout& layout);

    // Fills m_routes from the version's route list; false when the capability has none.
    virtual bool QueryRoutes();
    // One batch read of the given routes (by type, in order), the returned entries copied
    // into the records: 0, or the item's failure code with m_message set.
    virtual int ReadBatch(const std::vector<int>& type1Routes, const std::vector<int>& type2Routes);
    // One batch write of the given routes' records: 0 or the item's failure code.
    virtual int WriteBatch(const std::vector<int>& type1Routes, const std::vector<int>& type2Routes);
    // The record of a route index below the limit.
    virtual std::uint8_t* RecordBytes(int routeIndex);
    virtual const std::uint8_t* RecordBytes(int routeIndex) const;
    // Byte offsets in a record of a loss value and of the temperature offsets of a route type.
    virtual int LossOffset(const SLossCell& cell) const;
    virtual int TemperatureOffsetsAt(int routeType) const;

    // Steps the versions' ReadFromFile share.
    bool RefreshRoutes();
    bool HasAnyRouteSection(TIniFile* file) const;
    // Reads every route that has a section; stops with 1 at a route index beyond the limit.
    int ReadRoutes(TIniFile* file);
    // Refuses (1, with the message) a route whose index has no record here.
    bool CheckRouteIndex(int routeIndex);

    int EntrySize(int routeType) const { return routeType == 2 ? m_layout.recordSize : m_layout.type1Size; }
    void SetRouteValid(int routeIndex);

    // The version's route list through its capability query (entries of its own layout).
    template <typename Entry, typename Query>
    bool QueryRoutesWith(Query query, int capacity);
    // One batch read or write through the version's command, with its selection, batch and
    // write reply records (each about 150 KB, so on the heap).
    template <typename Selection, typename Batch, typename Read>
    int ReadBatchWith(Read read, const std::vector<int>& type1, const std::vector<int>& type2);
    template <typename Batch, typename Reply, typename Write>
    int WriteBatchWith(Write write, const std::vector<int>& type1, const std::vector<int>& type2);

    // The path-loss region of a selection and of a batch, and the entries a read brought back.
    template <typename Selection>
    static void FillSelection(Selection& selection, const std::vector<int>& type1, const std::vector<int>& type2);
    template <typename Batch>
    void FillBatch(Batch& batch, const std::vector<int>& type1, const std::vector<int>& type2);
    template <typename Batch>
    int TakeReturnedEntries(const Batch& batch);

    SLayout m_layout;
    std::vector<SRoute> m_routes;
    std::vector<std::uint8_t> m_isRouteValid;  // by route index, m_layout.routeLimit entries
    CLteCapability m_lteCapObj;

private:
    // Sends the routes (by route list position) in the batches of the version's limits, each
    // through move (ReadBatch or WriteBatch); stops at the first failure.
    int MoveRoutes(const std::vector<const SRoute*>& routes,
                   int (CLtePathLossCaV2::*move)(const std::vector<int>&, const std::vector<int>&));
    void ReadRoute(TIniFile* file, const SRoute& route);
    void WriteRoute(TIniFile* file, const SRoute& route);
    void ReadLossKeys(TIniFile* file, const char* section, int routeIndex, ELossKind kind, bool diversity);
    void WriteLossKeys(TIniFile* file, const char* section, int routeIndex, ELossKind kind, bool diversity);
    std::int16_t ValueAt(int routeIndex, int offset) const;
    void SetValueAt(int routeIndex, int offset, std::int16_t value);
    // Every route of the list has a record here; false (with the message) at the first that
    // has not, before anything is sent.
    bool CheckAllRoutes();

    // 5.8 MB: kept on the heap; empty in the later versions.
    TZeroedArray<SLteCaPathLossV2Record> m_records;
};

template <typename Entry, typename Query>
bool CLtePathLossCaV2::QueryRoutesWith(Query query, int capacity)
{
    std::vector<Entry> entries(static_cast<std::size_t>(capacity));
    int count = 0;
    if (!query(&count, entries.data()))
        return false;
    m_routes.clear();
    for (int i = 0; i < std::min(std::max(count, 0), capacity); ++i) {
        const Entry& e = entries[static_cast<std::size_t>(i)];
        m_routes.push_back(SRoute{e.band, e.routeIndex, e.caIndex, e.routeType});
    }
    return true;
}

template <typename Selection, typename Batch, typename Read>
int CLtePathLossCaV2::ReadBatchWith(Read read, const std::vector<int>& type1, const std::vector<int>& type2)
{
    auto selection = std::make_unique<Selection>();
    auto batch = std::make_unique<Batch>();
    FillSelection(*selection, type1, type2);
    std::memset(batch.get(), 0, sizeof(*batch));
    const int result = read(ConnectionContext(), selection.get(), CQuilDeviceCall::kDefaultTimeoutMs, batch.get());
    if (result != 0)
        return FailCommand(result);
    return TakeReturnedEntries(*batch);
}

template <typename Batch, typename Reply, typename Write>
int CLtePathLossCaV2::WriteBatchWith(Write write, const std::vector<int>& type1, const std::vector<int>& type2)
{
    auto batch = std::make_unique<Batch>();
    auto reply = std::make_unique<Reply>();
    FillBatch(*batch, type1, type2);
    std::memset(reply.get(), 0, sizeof(*reply));
    const int result = write(ConnectionContext(), 1, batch.get(), CQuilDeviceCall::kDefaultTimeoutMs, reply.get());
    return result != 0 ? FailCommand(result) : EQuilAppStatusCode_Success;
}

template <typename Selection>
void CLtePathLossCaV2::FillSelection(Selection& selection, const std::vector<int>& type1, const std::vector<int>& type2)
{
    std::memset(&selection, 0, sizeof(selection));
    selection.type1Count = static_cast<std::uint16_t>(type1.size());
    selection.type2Count = static_cast<std::uint16_t>(type2.size());
    for (std::size_t i = 0; i < type1.size(); ++i)
        selection.type1Routes[i] = static_cast<std::uint16_t>(type1[i]);
    for (std::size_t i = 0; i < type2.size(); ++i)
        selection.type2Routes[i] = static_cast<std::uint16_t>(type2[i]);
}

template <typename Batch>
void CLtePathLossCaV2::FillBatch(Batch& batch, const std::vector<int>& type1, const std::vector<int>& type2)
{
    std::memset(&batch, 0, sizeof(batch));
    batch.type1Count = static_cast<std::uint16_t>(type1.size());
    batch.type2Count = static_cast<std::uint16_t>(type2.size());
    for (std::size_t i = 0; i < type1.size(); ++i) {
        batch.type1Routes[i] = static_cast<std::uint16_t>(type1[i]);
        std::memcpy(batch.type1Entries[i], RecordBytes(type1[i]), sizeof(batch.type1Entries[i]));
    }
    for (std::size_t i = 0; i < type2.size(); ++i) {
        batch.type2Routes[i] = static_cast<std::uint16_t>(type2[i]);
        std::memcpy(batch.type2Entries[i], RecordBytes(type2[i]), sizeof(batch.type2Entries[i]));
    }
}

template <typename Batch>
int CLtePathLossCaV2::TakeReturnedEntries(const Batch& batch)
{
    constexpr int type1Capacity = static_cast<int>(sizeof(batch.type1Routes) / sizeof(batch.type1Routes[0]));
    constexpr int type2Capacity = static_cast<int>(sizeof(batch.type2Routes) / sizeof(batch.type2Routes[0]));
    const int type1Count = batch.type1Count;
    const int type2Count = batch.type2Count;
    // The reply is the target's: its counts and route indexes are checked before they index.
    if (type1Count > type1Capacity || type2Count > type2Capacity) {
        const bool first = type1Count > type1Capacity;
        m_message = QString::fromLatin1(lte_texts::kBatchCountOverCapacity)
                        .arg(first ? type1Count : type2Count)
                        .arg(first ? QStringLiteral("type-1 routes") : QStringLiteral("type-2 routes"))
                        .arg(first ? type1Capacity : type2Capacity);
        return EQuilAppStatusCode_General_Error;
    }
    for (int i = 0; i < type1Count; ++i) {
        const int route = batch.type1Routes[i];
        if (!CheckRouteIndex(route))
            return EQuilAppStatusCode_General_Error;
        std::memcpy(RecordBytes(route), batch.type1Entries[i], sizeof(batch.type1Entries[i]));
        SetRouteValid(route);
    }
    for (int i = 0; i < type2Count; ++i) {
        const int route = batch.type2Routes[i];
        if (!CheckRouteIndex(route))
            return EQuilAppStatusCode_General_Error;
        std::memcpy(RecordBytes(route), batch.type2Entries[i], sizeof(batch.type2Entries[i]));
        SetRouteValid(route);
    }
    return EQuilAppStatusCode_Success;
}
