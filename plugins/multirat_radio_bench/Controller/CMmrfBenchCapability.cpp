#include "Controller/CMmrfBenchCapability.h"

#include <algorithm>
#include <cstring>

#include "common/CSupportQueryScope.h"
#include "connection/CConnectionCtrl.h"
#include "QuilCoreItems.h"

namespace {

constexpr int kTimeoutMs = 10000;

bool IsValidWord(std::uint32_t word)
{
    return (word & 1u) != 0;
}

bool IsRatBit(std::uint32_t word, const int* rat)
{
    return rat != nullptr && *rat >= 0 && *rat < 30 && IsValidWord(word) && (((word >> 2) >> *rat) & 1u) != 0;
}

unsigned char StateCountOf(std::uint32_t word)
{
    return static_cast<unsigned char>((word >> 17) & 0xFFu);
}

}  // namespace

bool CMmrfBenchCapability::IsLegacyTasSupported() const
{
    return IsValidWord(GetCapabilityWord(40));
}

bool CMmrfBenchCapability::IsRatInWord40(const int* rat) const
{
    return IsRatBit(GetCapabilityWord(40), rat);
}

bool CMmrfBenchCapability::GetMipiPortCount(unsigned char* count) const
{
    if (count != nullptr)
        *count = 0;
    const std::uint32_t word = GetCapabilityWord(116);
    if (!IsValidWord(word))
        return false;
    if (count != nullptr)
        *count = static_cast<unsigned char>((word >> 2) & 0xFFu);
    return true;
}

bool CMmrfBenchCapability::IsCmrSupported() const
{
    return IsValidWord(GetCapabilityWord(120));
}

bool CMmrfBenchCapability::IsCmrVersion2() const
{
    const std::uint32_t word = GetCapabilityWord(120);
    return IsValidWord(word) && (word >> 2) == 2;
}

bool CMmrfBenchCapability::IsUtasSupported() const
{
    return IsValidWord(GetCapabilityWord(132));
}

unsigned char CMmrfBenchCapability::GetUtasStateCount() const
{
    return StateCountOf(GetCapabilityWord(132));
}

bool CMmrfBenchCapability::IsRatInWord148(const int* rat) const
{
    return IsRatBit(GetCapabilityWord(148), rat);
}

unsigned char CMmrfBenchCapability::GetTasV7StateCount() const
{
    return StateCountOf(GetCapabilityWord(148));
}

void CMmrfBenchCapability::GetTadcTemperaturePoints(std::int16_t points[8]) const
{
    std::memset(points, 0, 8 * sizeof(std::int16_t));
    QUIL_MMRF_TadcData_Cnf record{};
    const int result = QuilCore_MMRF_GetTadcData(CConnectionCtrl::GetConnectionContext(), kTimeoutMs, &record);
    if (result == 0)
        std::memcpy(points, record.temperatures, 8 * sizeof(std::int16_t));
    else  // captions of zeros would pass for the handset's temperatures
        CSupportQueryScope::Record("QuilCore_MMRF_GetTadcData", result);
}

int CMmrfBenchCapability::TadcRows() const
{
    return static_cast<int>(std::min<std::uint32_t>(GetTadcVersion(), 8));
}
