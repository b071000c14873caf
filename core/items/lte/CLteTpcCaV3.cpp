#include "items/lte/CLteTpcCaV3.h"

#include <memory>

#include <QDebug>

#include "items/common/CQuilDeviceCall.h"

CLteTpcCaV3::CLteTpcCaV3()
    : CLteTpcCaV2(kMaxRoutes), m_recordsV3(static_cast<std::size_t>(kMaxRoutes * kRouteKinds), SLteTpcRouteRecordV3{})
{
}

CLteTpcCaV3::~CLteTpcCaV3() = default;

int CLteTpcCaV3::ReadBatch(const std::vector<SPair>& pairs)
{
    auto selection = std::make_unique<SLteCaPathLossV3Selection>();
    auto batch = std::make_unique<SLteCaPathLossV3Batch>();
    FillSelection(*selection, pairs);
    std::memset(batch.get(), 0, sizeof(*batch));
    const int result =
        QuilCore_LTE_GetCaRouteBatchV3(ConnectionContext(), selection.get(), CQuilDeviceCall::kDefaultTimeoutMs, batch.get());
    if (result != 0)
        return FailCommand(result);
    return TakeReturnedRecords(*batch);
}

int CLteTpcCaV3::WriteBatch(const std::vector<SPair>& pairs)
{
    auto batch = std::make_unique<SLteCaPathLossV3Batch>();
    auto reply = std::make_unique<SLteCaBatchWriteReplyV3>();
    FillBatch(*batch, pairs);
    std::memset(reply.get(), 0, sizeof(*reply));
    const int result = QuilCore_LTE_SetCaRouteBatchV3(ConnectionContext(), 1, batch.get(),
                                                      CQuilDeviceCall::kDefaultTimeoutMs, reply.get());
    return result != 0 ? FailCommand(result) : 0;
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
    qDebug().noquote() << QStringLiteral("compRouteNo:  ") + QString::number(routeIndex) + QStringLiteral("path_idx = ") +
                              QString::number(kind);
}
