#pragma once
// LTE digital pre-distortion data of DPD interface version 2: one 9190-byte record per TX route
// and variant (0 plain, 1 FILTER), for every route of a band the target lists as a DPD band,
// moved 6 records per command. CLteDpdV3 derives from it (its own records, 4 variants, 11 per
// command) and CLteDpdV5 from that (routes of the DPD route table).
//
// Data file: one section per route and variant, "LTE BAND<b> DPD", "LTE BAND<b> FILTER DPD", with
// a CA index "LTE BAND<b> Route CA<k> DPD" ... (keys: LteDpdSections.h).
//
// Route ids index the records: a route table naming a route id outside the slots fails the
// operation with 1 and the route-limit message before anything is sent.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>

#include "capability/CLteCapability.h"
#include "common/TIniFile.h"
#include "common/TZeroedArray.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/common/ICalItemByL1Operation.h"
#include "items/lte/LteDpdSections.h"
#include "items/multirat/MultiRatItemTexts.h"
#include "nvram/CCalDataIntegritySentry.h"
#include "QuilCoreDpd.h"

class CLteDpdV2 : public ICalItemByL1Operation {
public:
    static constexpr int kRouteSlots = 256;
    static constexpr int kVariants = 2;

    CLteDpdV2();
    ~CLteDpdV2() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;
    virtual bool IsAnyDpdSectionExist(TIniFile* file);

    // The record of a route id and variant slot as the target takes it; empty outside the slots.
    virtual QByteArray GetRecordBytes(int routeId, int variant) const;
    virtual bool IsRecordPresent(int routeId, int variant) const;
    // Writes part over the leading bytes of a record (a page's edits); false outside the slots.
    virtual bool SetRecordPart(int routeId, int variant, const QByteArray& part);

protected:
    // A TX route as the DPD data use it.
    struct SRoute {
        int variantMask = 0;
        int caIndexPlus1 = 0;
        int routeId = 0;
        int band = 0;
    };
    struct SPair {
        int routeId = 0;
        int variant = 0;
        int band = 0;
        int caIndexPlus1 = 0;
    };
    // The records of one version, [route id][variant], and which of them hold data.
    template <typename Record>
    struct SStore {
        SStore(int slotLimit, int variants)
            : slotCount(slotLimit), variantCount(variants),
              records(static_cast<std::size_t>(slotLimit * variants)), present(records.size(), 0)
        {
        }
        Record& At(int routeId, int variant) { return records[Index(routeId, variant)]; }
        const Record& At(int routeId, int variant) const { return records[Index(routeId, variant)]; }
        bool Has(int routeId, int variant) const
        {
            return routeId >= 0 && routeId < slotCount && variant >= 0 && variant < variantCount &&
                   present[Index(routeId, variant)] != 0;
        }
        QByteArray Bytes(int routeId, int variant) const
        {
            if (routeId < 0 || routeId >= slotCount || variant < 0 || variant >= variantCount)
                return QByteArray();
            return QByteArray(reinterpret_cast<const char*>(&At(routeId, variant)), sizeof(Record));
        }
        // Writes part over the record's leading bytes; false outside the slots or for a part
        // longer than the record. Whether the record holds target data stays as it was, so a
        // record never read is not sent by a download.
        bool SetPart(int routeId, int variant, const QByteArray& part)
        {
            if (routeId < 0 || routeId >= slotCount || variant < 0 || variant >= variantCount ||
                std::size_t(part.size()) > sizeof(Record))
                return false;
            std::memcpy(&At(routeId, variant), part.constData(), std::size_t(part.size()));
            return true;
        }
        std::size_t Index(int routeId, int variant) const
        {
            return static_cast<std::size_t>(routeId * variantCount + variant);
        }
        int slotCount;
        int variantCount;
        TZeroedArray<Record> records;  // several MB: on the heap, taking memory as routes fill it
        std::vector<std::uint8_t> present;
    };

    // For CLteDpdV3: no V2 records.
    struct SNoRecords {};
    explicit CLteDpdV2(SNoRecords);

    // The DPD band flags and the TX route table; false when the capability cannot tell.
    bool QueryDpdBands();
    bool QueryTxRoutes(std::vector<SRoute>* routes);
    // Both queries of an upload, download, load or save, with their messages, and the route-limit
    // check: 0 or the code to return.
    int QueryForTransfer(std::vector<SRoute>* routes, int slotLimit,
                         const char* noRouteMessage = multirat_texts::kDpdNoRouteCapability);
    // Whether the route's band is a DPD band (the flag at its capability band index).
    bool IsDpdRoute(const SRoute& route) const;
    // Every route id below slotLimit; else false with the route-limit message.
    bool CheckRouteIds(const std::vector<SRoute>& routes, int slotLimit);
    static QString RouteLimitMessage(int routeId, int slotLimit);
    static QByteArray SectionOf(int band, int variant, int caIndexPlus1);
    // The debug line per route whose band an upload tests (version 3).
    void LogBandTests(const std::vector<SRoute>& routes) const;
    static void LogBatch(const char* what, const std::vector<SPair>& pairs);

    // The operations of versions 2 and 3, for Form's records, commands and limits.
    template <typename Form>
    int UploadTx(SStore<typename Form::Record>& store);
    template <typename Form>
    int DownloadTx(const SStore<typename Form::Record>& store);
    template <typename Form>
    int ReadTx(TIniFile* file, SStore<typename Form::Record>& store);
    template <typename Form>
    int WriteTx(TIniFile* file, const SStore<typename Form::Record>& store);
    bool IsAnyTxSection(TIniFile* file, int variants);

    // The (route, variant) pairs of the supported routes in route then variant order; with a
    // store only those it holds.
    std::vector<SPair> TxPairs(const std::vector<SRoute>& routes, int variants,
                               const std::vector<std::uint8_t>* present, int variantCount) const;
    static std::vector<std::vector<SPair>> Batches(const std::vector<SPair>& pairs, int limit);

    int m_routeCount = 0;
    bool m_dpdBands[CLteCapability::kBandSlots] = {};
    CLteCapability m_lteCapObj;

private:
    std::unique_ptr<SStore<QUIL_LteDpdRecordV2>> m_v2;
};

// --- Version 2 and 3 operations

template <typename Form>
int CLteDpdV2::UploadTx(SStore<typename Form::Record>& store)
{
    BeginUpload();
    std::fill(store.present.begin(), store.present.end(), 0);
    std::vector<SRoute> routes;
    if (const int code = QueryForTransfer(&routes, Form::kSlots))
        return code;
    if (Form::kLogsBandTests)
        LogBandTests(routes);
    auto request = std::make_unique<typename Form::ReadRequest>();
    auto response = std::make_unique<typename Form::ReadResponse>();
    for (const std::vector<SPair>& batch : Batches(TxPairs(routes, Form::kVariants, nullptr, 0), Form::kBatch)) {
        std::memset(request.get(), 0, sizeof(*request));
        std::memset(response.get(), 0, sizeof(*response));
        request->ratCode = QUIL_LTE_DPD_RAT_CODE;
        request->count = static_cast<std::uint16_t>(batch.size());
        for (std::size_t k = 0; k < batch.size(); ++k)
            request->pairs[k] = QUIL_LteDpdPair{static_cast<std::uint16_t>(batch[k].routeId),
                                                static_cast<std::uint16_t>(batch[k].variant)};
        LogBatch("UploadFromFlash", batch);
        const int result = Form::Read(ConnectionContext(), request.get(), response.get());
        if (result != 0)
            return FailCommand(result);
        if (response->status != 1) {
            m_message = QString::fromLatin1(multirat_texts::kDpdStatusNotOk);
            return EQuilAppStatusCode_Target_L1StatusFailed;
        }
        // Each record files itself by its own route id and variant, which come from the target.
        for (std::size_t k = 0; k < batch.size(); ++k) {
            const typename Form::Record& record = response->records[k];
            const int routeId = record.head.route;
            const int variant = record.head.variant;
            if (routeId >= Form::kSlots || variant >= Form::kVariants) {
                m_message = RouteLimitMessage(routeId, Form::kSlots);
                return EQuilAppStatusCode_General_Error;
            }
            std::memcpy(&store.At(routeId, variant), &record, sizeof(record));
            store.present[store.Index(routeId, variant)] = 1;
            m_isDataValid = true;
        }
    }
    return EQuilAppStatusCode_Success;
}

template <typename Form>
int CLteDpdV2::DownloadTx(const SStore<typename Form::Record>& store)
{
    if (const int code = BeginDownload())
        return code;
    std::vector<SRoute> routes;
    if (const int code = QueryForTransfer(&routes, Form::kSlots))
        return code;
    CCalDataIntegritySentry sentry;
    auto request = std::make_unique<typename Form::WriteRequest>();
    typename Form::WriteStatus status;
    for (const std::vector<SPair>& batch :
         Batches(TxPairs(routes, Form::kVariants, &store.present, store.variantCount), Form::kBatch)) {
        std::memset(request.get(), 0, sizeof(*request));
        std::memset(&status, 0, sizeof(status));
        request->ratCode = QUIL_LTE_DPD_RAT_CODE;
        request->count = static_cast<std::uint16_t>(batch.size());
        for (std::size_t k = 0; k < batch.size(); ++k)
            std::memcpy(&request->records[k], &store.At(batch[k].routeId, batch[k].variant), sizeof(request->records[k]));
        LogBatch("DownloadToFlash", batch);
        const int result = Form::Write(ConnectionContext(), request.get(), &status);
        if (result != 0)
            return FailCommand(result);
        bool ok = status.overall == 1;
        for (std::size_t k = 0; k < batch.size(); ++k)
            ok = ok && status.perRecord[k] != 0;
        if (!ok) {
            m_message = QString::fromLatin1(multirat_texts::kDpdStatusNotOk);
            return EQuilAppStatusCode_Target_L1StatusFailed;
        }
    }
    return EQuilAppStatusCode_Success;
}

template <typename Form>
int CLteDpdV2::ReadTx(TIniFile* file, SStore<typename Form::Record>& store)
{
    m_message.clear();
    m_isDataValid = false;
    std::fill(store.present.begin(), store.present.end(), 0);
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    if (!IsAnyDpdSectionExist(file))
        return EQuilAppStatusCode_File_SectionNonExist;
    // The verify pass over every section the read would take.
    std::vector<SRoute> routes;
    if (!QueryDpdBands()) {
        m_message = QString::fromLatin1(multirat_texts::kDpdNoBandSupportToVerifyInfo);
        return EQuilAppStatusCode_Target_RfChipIdMismatch;
    }
    if (!QueryTxRoutes(&routes)) {
        m_message = QString::fromLatin1(multirat_texts::kDpdNoTxRouteToVerifyInfo);
        return EQuilAppStatusCode_Target_RfChipIdMismatch;
    }
    for (const SRoute& route : routes) {
        if (!IsDpdRoute(route))
            continue;
        for (int variant = 0; variant < Form::kVariants; ++variant)
            if (!m_rfCapSet.CheckRfChipIdInFile(file, SectionOf(route.band, variant, route.caIndexPlus1).constData(),
                                                &m_message))
                return EQuilAppStatusCode_Target_RfChipIdMismatch;
    }
    if (const int code = QueryForTransfer(&routes, Form::kSlots))
        return code;
    for (const SRoute& route : routes) {
        if (!IsDpdRoute(route))
            continue;
        for (int variant = 0; variant < Form::kVariants; ++variant) {
            const QByteArray section = SectionOf(route.band, variant, route.caIndexPlus1);
            if (!(route.variantMask >> variant & 1) || !file->SectionExists(section.constData()))
                continue;
            m_rfCapSet.WriteLteRfChipId(file, section.constData());
            typename Form::Record& record = store.At(route.routeId, variant);
            std::memset(&record, 0, sizeof(record));
            record.head.band = static_cast<std::uint16_t>(route.band);
            record.head.variant = static_cast<std::uint16_t>(variant);
            lte_dpd_sections::ReadSection(file, section.constData(), &record);
            record.head.route = static_cast<std::uint16_t>(route.routeId);
            store.present[store.Index(route.routeId, variant)] = 1;
            m_isDataValid = true;
        }
    }
    return EQuilAppStatusCode_Success;
}

template <typename Form>
int CLteDpdV2::WriteTx(TIniFile* file, const SStore<typename Form::Record>& store)
{
    m_message.clear();
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    std::vector<SRoute> routes;
    if (const int code = QueryForTransfer(&routes, Form::kSlots, multirat_texts::kDpdNoTxRouteCapability))
        return code;
    for (const SPair& pair : TxPairs(routes, Form::kVariants, nullptr, 0)) {
        const QByteArray section = SectionOf(pair.band, pair.variant, pair.caIndexPlus1);
        m_rfCapSet.WriteLteRfChipId(file, section.constData());
        lte_dpd_sections::WriteSection(file, section.constData(), store.At(pair.routeId, pair.variant));
    }
    return EQuilAppStatusCode_Success;
}
