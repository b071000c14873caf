#include "items/lte/CLteTpcCaV3.h"
#include "items/ItemsLogging.h"

#include <QDebug>

CLteTpcCaV3::CLteTpcCaV3()
    : CLteTpcCaV2(kMaxRoutes), m_recordsV3(static_cast<std::size_t>(kMaxRoutes * kRouteKinds))
{
}

CLteTpcCaV3::~CLteTpcCaV3() = default;

int CLteTpcCaV3::ReadBatch(const std::vector<SPair>& pairs)
{
    return ReadBatchWith<SLteCaPathLossV3Selection, SLteCaPathLossV3Batch>(&QuilCore_LTE_GetCaRouteBatchV3, pairs);
}

int CLteTpcCaV3::WriteBatch(const std::vector<SPair>& pairs)
{
    return WriteBatchWith<SLteCaPathLossV3Batch, SLteCaBatchWriteReplyV3>(&QuilCore_LTE_SetCaRouteBatchV3, pairs);
}

CLteTpcCaV2::SRouteView CLteTpcCaV3::ViewOf(int routeIndex, int kind) const
{
    return ToView(m_recordsV3[static_cast<std::size_t>(routeIndex * kRouteKinds + kind)]);
}

void CLteTpcCaV3::Store(int routeIndex, int kind, const SRouteView& view)
{
    FromView(view, m_recordsV3[static_cast<std::size_t>(routeIndex * kRouteKinds + kind)]);
}

std::uint8_t* CLteTpcCaV3::RecordBytes(int routeIndex, int kind)
{
    return reinterpret_cast<std::uint8_t*>(&m_recordsV3[static_cast<std::size_t>(routeIndex * kRouteKinds + kind)]);
}

const std::uint8_t* CLteTpcCaV3::RecordBytes(int routeIndex, int kind) const
{
    return reinterpret_cast<const std::uint8_t*>(&m_recordsV3[static_cast<std::size_t>(routeIndex * kRouteKinds + kind)]);
}

int CLteTpcCaV3::RecordSize() const
{
    return static_cast<int>(sizeof(SLteTpcRouteRecordV3));
}

void CLteTpcCaV3::LogRouteRead(int routeIndex, int kind) const
{
    qCDebug(lcItemsLte).noquote() << QStringLiteral("compRouteNo:  ") + QString::number(routeIndex) + QStringLiteral("path_idx = ") +
                              QString::number(kind);
}
