#pragma once
// LTE TPC data kept per TX route and kind (0 plain, 1 filter, 2 CCA, 3 CCA filter) instead of
// per band, for targets with LTE capability version 2: one 1576-byte record per route and kind,
// moved up to 32 at a time in the TPC region of the shared LTE batch record. The file keys are
// those of CLteTpc, read into and written from a band record used as a work area, plus the
// route's index and the two PGA-G12 gains.
//
// CLteTpcCaV3 derives from this class with its own record layout, slots and batch commands.
//
// Data file: "LTE BAND<n> TPC", "LTE BAND<n> FILTER TPC", "LTE BAND<n> CCA TPC", "LTE BAND<n> CCA
// FILTER TPC", with a CA index "LTE BAND<n> Route CA<k> ..." (see LteRouteSections.h).
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <QString>

#include "common/TZeroedArray.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/lte/CLteTpc.h"
#include "items/lte/LteItemTexts.h"
#include "QuilCoreLteRoutes.h"

class CLteTpcCaV2 : public CLteTpc {
public:
    static constexpr int kRouteKinds = 4;
    static constexpr int kMaxRoutes = kLteTxCaV2Capacity;  // 256

    CLteTpcCaV2();
    ~CLteTpcCaV2() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyTpcSectionExist(TIniFile* file);

    bool IsRecordValid(int routeIndex, int kind) const;
    // The bytes of a route's record of a kind; empty outside the slots.
    QByteArray GetRecordBytes(int routeIndex, int kind) const;
    // Replaces a route's record of a kind with bytes of the record's size (a page's edits);
    // false outside the slots or for another size. The data-valid state does not change.
    bool SetRecordBytes(int routeIndex, int kind, const QByteArray& bytes);

protected:
    struct SRoute {
        int kindMask = 0;
        int caIndexPlus1 = 0;
        int routeIndex = 0;
        int band = 0;
    };
    // One (route, kind) record to move.
    struct SPair {
        int routeIndex = 0;
        int kind = 0;
    };
    // What a record holds, in the band record's terms (the work area of the file keys).
    struct SRouteView {
        SLteTpcBandRecord work{};
        std::uint16_t band = 0;
        std::uint16_t txRoute = 0;
        std::uint16_t kindFlags = 0;
        std::int16_t pga12aPaGain = 0;
        std::int16_t pga12bPaGain = 0;
    };

    // For CLteTpcCaV3: no V2 records, its own number of slots.
    explicit CLteTpcCaV2(int slotCount);

    virtual int ReadBatch(const std::vector<SPair>& pairs);
    virtual int WriteBatch(const std::vector<SPair>& pairs);
    virtual SRouteView ViewOf(int routeIndex, int kind) const;
    virtual void Store(int routeIndex, int kind, const SRouteView& view);
    virtual std::uint8_t* RecordBytes(int routeIndex, int kind);
    virtual const std::uint8_t* RecordBytes(int routeIndex, int kind) const;
    virtual int RecordSize() const;
    // Whether the file keys of VM0, VM1 and the PGA-G12 gains are written.
    virtual bool WritesVmAndPga() const { return true; }
    virtual bool ChecksChipIdOnRead() const { return true; }
    virtual void LogRouteRead(int routeIndex, int kind) const;

    bool QueryRoutes();
    bool CheckRouteIndex(int routeIndex);
    // The pairs of the routes' kinds, in route then kind order; with onlyValid those whose
    // record is loaded.
    std::vector<SPair> PairsOf(bool onlyValid) const;
    int Slots() const { return m_slots; }
    void SetRecordValid(int routeIndex, int kind);

    // One batch read or write through the version's command, with its selection, batch and
    // write reply records (each about 150 KB, so on the heap).
    template <typename Selection, typename Batch, typename Read>
    int ReadBatchWith(Read read, const std::vector<SPair>& pairs);
    template <typename Batch, typename Reply, typename Write>
    int WriteBatchWith(Write write, const std::vector<SPair>& pairs);

    // The TPC region of a read selection and of a batch, and what a read brought back.
    template <typename Selection>
    static void FillSelection(Selection& selection, const std::vector<SPair>& pairs);
    template <typename Batch>
    void FillBatch(Batch& batch, const std::vector<SPair>& pairs);
    template <typename Batch>
    int TakeReturnedRecords(const Batch& batch);
    // Record <-> view: the fields both layouts have (VM0 and VM1 are the V2 layout's own).
    template <typename TRecord>
    static SRouteView ToView(const TRecord& record);
    template <typename TRecord>
    static void FromView(const SRouteView& view, TRecord& record);
    // The TPC fields a band record and the route records name alike, from one to the other;
    // the route records keep the first 15 points of each list.
    template <typename From, typename To>
    static void CopyTpcFields(const From& from, To& to);

    static int KindOfFlags(int kindFlags);

    std::vector<SRoute> m_routes;
    std::vector<std::uint8_t> m_isRecordValid;  // by route index, then kind

private:
    // Sends the pairs in batches of 32, each through move (ReadBatch or WriteBatch); stops at
    // the first failure.
    int MovePairs(const std::vector<SPair>& pairs, int (CLteTpcCaV2::*move)(const std::vector<SPair>&));
    QByteArray SectionOf(const SRoute& route, int kind) const;
    void ReadSection(TIniFile* file, const char* section, const SRoute& route, int kind);
    void WriteSection(TIniFile* file, const char* section, const SRoute& route, int kind);
    // Every route of the list has slots here; false (with the message) at the first that has
    // not, before anything is sent.
    bool CheckAllRoutes();

    int m_slots = 0;
    // About 1.6 MB: kept on the heap; empty in CLteTpcCaV3.
    TZeroedArray<SLteTpcRouteRecordV2> m_records;
};

template <typename Selection>
void CLteTpcCaV2::FillSelection(Selection& selection, const std::vector<SPair>& pairs)
{
    std::memset(&selection, 0, sizeof(selection));
    selection.tpcCount = static_cast<std::uint16_t>(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        selection.tpcEntries[i].txRoute = static_cast<std::uint16_t>(pairs[i].routeIndex);
        selection.tpcEntries[i].kindFlags = static_cast<std::uint16_t>(pairs[i].kind);
    }
}

template <typename Batch>
void CLteTpcCaV2::FillBatch(Batch& batch, const std::vector<SPair>& pairs)
{
    std::memset(&batch, 0, sizeof(batch));
    batch.tpcCount = static_cast<std::uint16_t>(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        batch.tpcRoutes[i] = static_cast<std::uint16_t>(pairs[i].routeIndex);
        std::memcpy(&batch.tpcEntries[i], RecordBytes(pairs[i].routeIndex, pairs[i].kind), sizeof(batch.tpcEntries[i]));
    }
}

template <typename Batch>
int CLteTpcCaV2::TakeReturnedRecords(const Batch& batch)
{
    constexpr int capacity = static_cast<int>(sizeof(batch.tpcRoutes) / sizeof(batch.tpcRoutes[0]));
    const int count = batch.tpcCount;
    // The reply is the target's: its count and route indexes are checked before they index.
    if (count > capacity) {
        m_message = QString::fromLatin1(lte_texts::kBatchCountOverCapacity)
                        .arg(count)
                        .arg(QStringLiteral("TPC records"))
                        .arg(capacity);
        return EQuilAppStatusCode_General_Error;
    }
    for (int i = 0; i < count; ++i) {
        const int route = batch.tpcRoutes[i];
        if (!CheckRouteIndex(route))
            return EQuilAppStatusCode_General_Error;
        const int kind = KindOfFlags(batch.tpcEntries[i].kindFlags);
        std::memcpy(RecordBytes(route, kind), &batch.tpcEntries[i], sizeof(batch.tpcEntries[i]));
        SetRecordValid(route, kind);
    }
    return EQuilAppStatusCode_Success;
}

template <typename From, typename To>
void CLteTpcCaV2::CopyTpcFields(const From& from, To& to)
{
    to.paControlLevel = from.paControlLevel;
    to.normalTempIndex = from.normalTempIndex;
    to.hysteresisStart0 = from.hysteresisStart0;
    to.hysteresisEnd0 = from.hysteresisEnd0;
    to.hysteresisStart1 = from.hysteresisStart1;
    to.hysteresisEnd1 = from.hysteresisEnd1;
    for (int i = 0; i < QUIL_LTE_TPC_ROUTE_PA_LEVELS; ++i) {
        to.paMode[i] = from.paMode[i];
        to.pRf[i] = from.pRf[i];
        to.paGain[i] = from.paGain[i];
        to.dc2dcLevel[i] = from.dc2dcLevel[i];
        to.vBiasDac[i] = from.vBiasDac[i];
    }
    for (int f = 0; f < QUIL_LTE_TPC_ROUTE_FREQ_POINTS; ++f) {
        to.ulFreq[f] = from.ulFreq[f];
        for (int t = 0; t < QUIL_LTE_TPC_ROUTE_TEMPERATURES; ++t) {
            to.paHighPaGain[t][f] = from.paHighPaGain[t][f];
            to.paMiddlePaGain[t][f] = from.paMiddlePaGain[t][f];
            to.paLowPaGain[t][f] = from.paLowPaGain[t][f];
            to.paHighPd[t][f] = from.paHighPd[t][f];
            to.paMiddlePd[t][f] = from.paMiddlePd[t][f];
            to.paLowPd[t][f] = from.paLowPd[t][f];
        }
    }
    to.couplerLossHigh = from.couplerLossHigh;
    to.couplerLossMiddle = from.couplerLossMiddle;
    to.couplerLossLow = from.couplerLossLow;
}

template <typename TRecord>
CLteTpcCaV2::SRouteView CLteTpcCaV2::ToView(const TRecord& record)
{
    SRouteView view;
    view.band = record.band;
    view.txRoute = record.txRoute;
    view.kindFlags = record.kindFlags;
    view.pga12aPaGain = record.pga12aPaGain;
    view.pga12bPaGain = record.pga12bPaGain;
    CopyTpcFields(record, view.work);
    return view;
}

template <typename TRecord>
void CLteTpcCaV2::FromView(const SRouteView& view, TRecord& record)
{
    record.band = view.band;
    record.txRoute = view.txRoute;
    record.kindFlags = view.kindFlags;
    record.pga12aPaGain = view.pga12aPaGain;
    record.pga12bPaGain = view.pga12bPaGain;
    // Values 16 to 21 of each list have no place in a route record.
    CopyTpcFields(view.work, record);
}

template <typename Selection, typename Batch, typename Read>
int CLteTpcCaV2::ReadBatchWith(Read read, const std::vector<SPair>& pairs)
{
    auto selection = std::make_unique<Selection>();
    auto batch = std::make_unique<Batch>();
    FillSelection(*selection, pairs);
    std::memset(batch.get(), 0, sizeof(*batch));
    const int result = read(ConnectionContext(), selection.get(), CQuilDeviceCall::kDefaultTimeoutMs, batch.get());
    if (result != 0)
        return FailCommand(result);
    return TakeReturnedRecords(*batch);
}

template <typename Batch, typename Reply, typename Write>
int CLteTpcCaV2::WriteBatchWith(Write write, const std::vector<SPair>& pairs)
{
    auto batch = std::make_unique<Batch>();
    auto reply = std::make_unique<Reply>();
    FillBatch(*batch, pairs);
    std::memset(reply.get(), 0, sizeof(*reply));
    const int result = write(ConnectionContext(), 1, batch.get(), CQuilDeviceCall::kDefaultTimeoutMs, reply.get());
    return result != 0 ? FailCommand(result) : EQuilAppStatusCode_Success;
}
