#include "items/lte/CLteDpdV2.h"
#include "items/ItemsLogging.h"

#include <algorithm>

#include <QDebug>
#include <QStringList>

#include "items/lte/LteItemTexts.h"
#include "items/lte/LteItemValues.h"

namespace {

// Version 2's records, commands and limits.
struct SLteDpdV2Form {
    using Record = QUIL_LteDpdRecordV2;
    using ReadRequest = QUIL_LteDpdReadRequestV2;
    using ReadResponse = QUIL_LteDpdReadResponseV2;
    using WriteRequest = QUIL_LteDpdWriteRequestV2;
    using WriteStatus = QUIL_LteDpdWriteStatusV2;
    static constexpr int kSlots = CLteDpdV2::kRouteSlots;
    static constexpr int kVariants = CLteDpdV2::kVariants;
    static constexpr int kBatch = QUIL_LTE_DPD_V2_BATCH;
    static constexpr bool kLogsBandTests = false;
    static int Read(QuilContext ctx, const ReadRequest* request, ReadResponse* response)
    {
        return QuilCore_LTE_GetDpdV2(ctx, CQuilDeviceCall::kDefaultTimeoutMs, request, response);
    }
    static int Write(QuilContext ctx, const WriteRequest* request, WriteStatus* status)
    {
        return QuilCore_LTE_SetDpdV2(ctx, CQuilDeviceCall::kDefaultTimeoutMs, request, status);
    }
};

}  // namespace

CLteDpdV2::CLteDpdV2() : m_v2(std::make_unique<SStore<QUIL_LteDpdRecordV2>>(kRouteSlots, kVariants)) {}

CLteDpdV2::CLteDpdV2(SNoRecords) {}

CLteDpdV2::~CLteDpdV2() = default;

int CLteDpdV2::UploadFromFlash()
{
    return UploadTx<SLteDpdV2Form>(*m_v2);
}

int CLteDpdV2::DownloadToFlash()
{
    return DownloadTx<SLteDpdV2Form>(*m_v2);
}

int CLteDpdV2::ReadFromFile(TIniFile* file)
{
    return ReadTx<SLteDpdV2Form>(file, *m_v2);
}

int CLteDpdV2::WriteToFile(TIniFile* file)
{
    return WriteTx<SLteDpdV2Form>(file, *m_v2);
}

bool CLteDpdV2::IsAnyDpdSectionExist(TIniFile* file)
{
    return IsAnyTxSection(file, kVariants);
}

QByteArray CLteDpdV2::GetRecordBytes(int routeId, int variant) const
{
    return m_v2 ? m_v2->Bytes(routeId, variant) : QByteArray();
}

bool CLteDpdV2::IsRecordPresent(int routeId, int variant) const
{
    return m_v2 && m_v2->Has(routeId, variant);
}

bool CLteDpdV2::SetRecordPart(int routeId, int variant, const QByteArray& part)
{
    return m_v2 && m_v2->SetPart(routeId, variant, part);
}

// --- Capability

bool CLteDpdV2::QueryDpdBands()
{
    return m_lteCapObj.GetDpdSupportBands(m_dpdBands);
}

bool CLteDpdV2::QueryTxRoutes(std::vector<SRoute>* routes)
{
    routes->clear();
    // The query fills as many entries as the band information version holds, at most 256.
    std::vector<SLteTxCaRouteInfo> entries(kLteTxCaV2Capacity);
    int count = 0;
    if (!m_lteCapObj.GetTxCaCombinations(&count, entries.data(), 0))
        return false;
    m_routeCount = std::min(std::max(count, 0), kLteTxCaV2Capacity);
    for (int i = 0; i < m_routeCount; ++i) {
        const SLteTxCaRouteInfo& e = entries[static_cast<std::size_t>(i)];
        routes->push_back(SRoute{e.kindMask, e.caIndexPlus1, e.routeIndex, e.band});
    }
    return true;
}

int CLteDpdV2::QueryForTransfer(std::vector<SRoute>* routes, int slotLimit, const char* noRouteMessage)
{
    if (!QueryDpdBands()) {
        m_message = QString::fromLatin1(multirat_texts::kDpdNoBandSupport);
        return EQuilAppStatusCode_General_Error;
    }
    if (!QueryTxRoutes(routes)) {
        m_message = QString::fromLatin1(noRouteMessage);
        return EQuilAppStatusCode_General_Error;
    }
    return CheckRouteIds(*routes, slotLimit) ? EQuilAppStatusCode_Success : EQuilAppStatusCode_General_Error;
}

bool CLteDpdV2::IsDpdRoute(const SRoute& route) const
{
    const int index = m_lteCapObj.GetBandIndex(static_cast<std::uint16_t>(route.band));
    return index >= 0 && index < CLteCapability::kBandSlots && m_dpdBands[index];
}

bool CLteDpdV2::CheckRouteIds(const std::vector<SRoute>& routes, int slotLimit)
{
    for (const SRoute& route : routes) {
        if (route.routeId >= slotLimit) {
            m_message = RouteLimitMessage(route.routeId, slotLimit);
            return false;
        }
    }
    return true;
}

QString CLteDpdV2::RouteLimitMessage(int routeId, int slotLimit)
{
    return lte_values::OverMaxRouteMessage(lte_texts::kV3OverMaxRouteHead, routeId, slotLimit);
}

QByteArray CLteDpdV2::SectionOf(int band, int variant, int caIndexPlus1)
{
    if (variant < 0 || variant > 3)
        return QByteArray();
    if (caIndexPlus1 == 0)
        return lte_values::Name(multirat_texts::kLteDpdSections[variant], band);
    return lte_values::Name(multirat_texts::kLteDpdCaSections[variant], band, caIndexPlus1 - 1);
}

void CLteDpdV2::LogBatch(const char* what, const std::vector<SPair>& pairs)
{
    QStringList text;
    for (const SPair& pair : pairs)
        text << QStringLiteral("%1/%2").arg(pair.routeId).arg(pair.variant);
    qCDebug(lcItemsMultiRat).noquote() << "LTE DPD" << what << "batch" << text.join(QLatin1Char(','));
}

void CLteDpdV2::LogBandTests(const std::vector<SRoute>& routes) const
{
    for (const SRoute& route : routes) {
        const int index = m_lteCapObj.GetBandIndex(static_cast<std::uint16_t>(route.band));
        const bool flag = index >= 0 && index < CLteCapability::kBandSlots && m_dpdBands[index];
        qCDebug(lcItemsMultiRat).noquote() << QString::fromLatin1(multirat_texts::kDpdV3UploadBandLog) + QString::number(index) +
                                  QLatin1Char(' ') + QString::number(flag ? 1 : 0);
    }
}

std::vector<CLteDpdV2::SPair> CLteDpdV2::TxPairs(const std::vector<SRoute>& routes, int variants,
                                                 const std::vector<std::uint8_t>* present, int variantCount) const
{
    std::vector<SPair> pairs;
    for (const SRoute& route : routes) {
        if (!IsDpdRoute(route))
            continue;
        for (int variant = 0; variant < variants; ++variant) {
            if (!(route.variantMask >> variant & 1))
                continue;
            if (present != nullptr &&
                !(*present)[static_cast<std::size_t>(route.routeId * variantCount + variant)])
                continue;
            pairs.push_back(SPair{route.routeId, variant, route.band, route.caIndexPlus1});
        }
    }
    return pairs;
}

std::vector<std::vector<CLteDpdV2::SPair>> CLteDpdV2::Batches(const std::vector<SPair>& pairs, int limit)
{
    std::vector<std::vector<SPair>> batches;
    for (std::size_t i = 0; i < pairs.size(); i += static_cast<std::size_t>(limit))
        batches.emplace_back(pairs.begin() + static_cast<std::ptrdiff_t>(i),
                             pairs.begin() + static_cast<std::ptrdiff_t>(std::min(pairs.size(), i + limit)));
    return batches;
}

bool CLteDpdV2::IsAnyTxSection(TIniFile* file, int variants)
{
    if (!QueryDpdBands()) {
        m_message = QString::fromLatin1(multirat_texts::kDpdNoBandSupportToVerify);
        return false;
    }
    std::vector<SRoute> routes;
    if (!QueryTxRoutes(&routes)) {
        m_message = QString::fromLatin1(multirat_texts::kDpdNoTxRouteToVerify);
        return false;
    }
    if (file == nullptr)
        return false;
    // The variant mask is not consulted: any section of the version counts.
    for (const SRoute& route : routes) {
        if (!IsDpdRoute(route))
            continue;
        for (int variant = 0; variant < variants; ++variant)
            if (file->SectionExists(SectionOf(route.band, variant, route.caIndexPlus1).constData()))
                return true;
    }
    return false;
}
