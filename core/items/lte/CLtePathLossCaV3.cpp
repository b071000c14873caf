#include "items/lte/CLtePathLossCaV3.h"

#include <cstddef>

#include "common/TIniFile.h"
#include "items/lte/LteItemTexts.h"

namespace {

constexpr int kPairSize = sizeof(SLteLossPair);
constexpr int kPartialOnPairs = 2 * QUIL_LTE_CA_V3_LNA_MODES;

}  // namespace

CLtePathLossCaV3::CLtePathLossCaV3() : CLtePathLossCaV3(kMaxRoutes) {}

CLtePathLossCaV3::CLtePathLossCaV3(int routeLimit)
    : CLtePathLossCaV2(SLayout{routeLimit, QUIL_LTE_CA_V3_LNA_MODES, QUIL_LTE_CA_V3_TYPE1_ENTRY_SIZE,
                               QUIL_LTE_CA_V3_TYPE2_ENTRY_SIZE, lte_texts::kV3OverMaxRouteHead,
                               CRouteBatcher::LteCaPathLossV3Limits()}),
      m_recordsV3(static_cast<std::size_t>(routeLimit))
{
}

CLtePathLossCaV3::~CLtePathLossCaV3() = default;

bool CLtePathLossCaV3::QueryRoutes()
{
    return QueryRoutesWith<SLteCaRouteInfoV3>(
        [this](int* count, SLteCaRouteInfoV3* out) { return m_lteCapObj.GetCaBandCombinationsV3(count, out); },
        kLteCaRouteV3Capacity);
}

int CLtePathLossCaV3::ReadBatch(const std::vector<int>& type1Routes, const std::vector<int>& type2Routes)
{
    return ReadBatchWith<SLteCaPathLossV3Selection, SLteCaPathLossV3Batch>(&QuilCore_LTE_GetCaRouteBatchV3, type1Routes,
                                                                          type2Routes);
}

int CLtePathLossCaV3::WriteBatch(const std::vector<int>& type1Routes, const std::vector<int>& type2Routes)
{
    return WriteBatchWith<SLteCaPathLossV3Batch, SLteCaBatchWriteReplyV3>(&QuilCore_LTE_SetCaRouteBatchV3, type1Routes,
                                                                        type2Routes);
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
    // This generation's files carry no RF chip check.
    if (!RefreshRoutes()) {
        m_message = QString::fromLatin1(kNoRxRouteInfo);
        return EQuilAppStatusCode_General_Error;
    }
    return ReadRoutes(file);
}
