#include "items/lte/CLtePathLossCaV3.h"

#include <algorithm>
#include <cstddef>
#include <memory>

#include "common/TIniFile.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/lte/LteItemTexts.h"

using namespace lte_texts;

namespace {

constexpr int kPairSize = sizeof(SLteLossPair);
constexpr int kPartialOnPairs = 2 * QUIL_LTE_CA_V3_LNA_MODES;

}  // namespace

CLtePathLossCaV3::CLtePathLossCaV3() : CLtePathLossCaV3(kMaxRoutes) {}

CLtePathLossCaV3::CLtePathLossCaV3(int routeLimit)
    : CLtePathLossCaV2(SLayout{routeLimit, QUIL_LTE_CA_V3_LNA_MODES, QUIL_LTE_CA_V3_TYPE1_ENTRY_SIZE,
                               QUIL_LTE_CA_V3_TYPE2_ENTRY_SIZE, kV3OverMaxRouteHead,
                               CRouteBatcher::LteCaPathLossV3Limits()}),
      m_recordsV3(static_cast<std::size_t>(routeLimit), SLteCaPathLossV3Record{})
{
}

CLtePathLossCaV3::~CLtePathLossCaV3() = default;

bool CLtePathLossCaV3::QueryRoutes()
{
    std::vector<SLteCaRouteInfoV3> entries(kLteCaRouteV3Capacity);
    int count = 0;
    if (!m_lteCapObj.GetCaBandCombinationsV3(&count, entries.data()))
        return false;
    m_routes.clear();
    for (int i = 0; i < std::min(std::max(count, 0), kLteCaRouteV3Capacity); ++i) {
        const SLteCaRouteInfoV3& e = entries[static_cast<std::size_t>(i)];
        m_routes.push_back(SRoute{e.band, e.routeIndex, e.caIndex, e.routeType});
    }
    return true;
}

int CLtePathLossCaV3::ReadBatch(const std::vector<int>& type1Routes, const std::vector<int>& type2Routes)
{
    auto selection = std::make_unique<SLteCaPathLossV3Selection>();
    auto batch = std::make_unique<SLteCaPathLossV3Batch>();
    FillSelection(*selection, type1Routes, type2Routes);
    std::memset(batch.get(), 0, sizeof(*batch));
    const int result =
        QuilCore_LTE_GetCaRouteBatchV3(ConnectionContext(), selection.get(), CQuilDeviceCall::kDefaultTimeoutMs, batch.get());
    if (result != 0)
        return FailCommand(result);
    return TakeReturnedEntries(*batch);
}

int CLtePathLossCaV3::WriteBatch(const std::vector<int>& type1Routes, const std::vector<int>& type2Routes)
{
    auto batch = std::make_unique<SLteCaPathLossV3Batch>();
    auto reply = std::make_unique<SLteCaBatchWriteReplyV3>();
    FillBatch(*batch, type1Routes, type2Routes);
    std::memset(reply.get(), 0, sizeof(*reply));
    const int result = QuilCore_LTE_SetCaRouteBatchV3(ConnectionContext(), 1, batch.get(),
                                                      CQuilDeviceCall::kDefaultTimeoutMs, reply.get());
    return result != 0 ? FailCommand(result) : 0;
}

std::uint8_t* CLtePathLossCaV3::RecordBytes(int routeIndex)
{
    return reinterpret_cast<std::uint8_t*>(&m_recordsV3[static_cast<std::size_t>(routeIndex)]);
}

const std::uint8_t* CLtePathLossCaV3::RecordBytes(int routeIndex) const
{
    return reinterpret_cast<const std::uint8_t*>(&m_recordsV3[static_cast<std::size_t>(routeIndex)]);
}

int CLtePathLossCaV3::LossOffset(const SLossCell& cell) const
{
    constexpr int base = offsetof(SLteCaPathLossV3Record, type1);
    const int half = cell.powerMode == 0 ? offsetof(SLteLossPair, hpm) : offsetof(SLteLossPair, lpm);
    if (cell.kind == ELossKind::Type1) {
        const int path = cell.diversity ? offsetof(SLteCaPathLossV3Type1Point, div) : offsetof(SLteCaPathLossV3Type1Point, main);
        return base + cell.point * static_cast<int>(sizeof(SLteCaPathLossV3Type1Point)) + path + cell.mode1 * kPairSize +
               half;
    }
    const int modes = QUIL_LTE_CA_V3_LNA_MODES;
    const int pair = cell.kind == ELossKind::PartialOn
                         ? modes * (cell.srxPath - 1) + cell.mode1
                         : kPartialOnPairs + modes * modes * (cell.srxPath - 1) + modes * cell.mode1 + cell.mode2;
    const int path = cell.diversity ? offsetof(SLteCaPathLossV3Type2Point, div) : offsetof(SLteCaPathLossV3Type2Point, main);
    return base + cell.point * static_cast<int>(sizeof(SLteCaPathLossV3Type2Point)) + path + pair * kPairSize + half;
}

int CLtePathLossCaV3::TemperatureOffsetsAt(int routeType) const
{
    constexpr int base = offsetof(SLteCaPathLossV3Record, type1);
    return base + (routeType == 2 ? offsetof(SLteCaPathLossV3Type2, temperatureOffset)
                                  : offsetof(SLteCaPathLossV3Type1, temperatureOffset));
}

int CLtePathLossCaV3::ReadFromFile(TIniFile* file)
{
    m_message.clear();
    std::fill(m_isRouteValid.begin(), m_isRouteValid.end(), 0);
    m_isDataValid = false;
    if (file == nullptr)
        return 50;
    if (!RefreshRoutes()) {
        m_message = QString::fromLatin1(kNoRxRouteInfo);
        return 51;
    }
    if (m_routes.empty() || !HasAnyRouteSection(file))
        return 51;
    // This generation's files carry no RF chip check.
    if (!RefreshRoutes()) {
        m_message = QString::fromLatin1(kNoRxRouteInfo);
        return 1;
    }
    return ReadRoutes(file);
}
