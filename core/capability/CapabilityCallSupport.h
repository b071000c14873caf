#pragma once
// What every capability cache shares: the device handle of the current connection, the
// support probe, and the reading of the records' versioned fields.
#include <cstdint>
#include "capability/CapabilityLogging.h"
#include <mutex>

#include <QDebug>
#include <QString>

#include "connection/CConnectionCtrl.h"
#include "common/CSupportQueryScope.h"
#include "QuilCore.h"
#include "QuilCoreCapability.h"

namespace capability {

constexpr int kTimeoutMs = 10000;

// Every cache guards its records with a recursive mutex: a getter may call the query it relies on.
using CacheLock = std::lock_guard<std::recursive_mutex>;

inline QuilContext Context()
{
    return CConnectionCtrl::GetConnectionContext();
}

// A probe that fails with anything but "not supported" is recorded (CSupportQueryScope): it is
// no answer, even though the cache then treats the function as absent.
inline bool IsFunctionSupported(const char* name, int timeoutMs = kTimeoutMs)
{
    return CSupportQueryScope::CheckSupport(name, QuilCore_IsFunctionSupported(Context(), name, timeoutMs)) == 0;
}

// The result of a capability query, recorded when it failed.
inline int Checked(const char* query, int result)
{
    return CSupportQueryScope::Check(query, result);
}

// Valid words: bit 0 valid, the value in the bits from bit 2 up.
inline bool IsValid(std::uint32_t word)
{
    return (word & 1u) != 0;
}
inline std::uint32_t ValueOf(std::uint32_t word)
{
    return word >> 2;
}
inline std::uint32_t ValidValue(std::uint32_t word)
{
    return IsValid(word) ? ValueOf(word) : 0;
}
inline bool HasVersion(std::uint32_t word, std::uint32_t version)
{
    return IsValid(word) && ValueOf(word) == version;
}
inline bool IsBitSet(std::uint32_t word, unsigned bit)
{
    return bit < 32 && ((word >> bit) & 1u) != 0;
}

// Per-feature fields of the GSM records: bit 0 valid, bit 1 supported, bits 9..15 version.
inline bool IsValidAndSupported(std::uint32_t field)
{
    return (field & 3u) == 3u;
}
inline std::uint32_t FeatureVersion(std::uint32_t field)
{
    return (field >> 9) & 0x7Fu;
}

// A power-mode entry of the receive-gain information (LTE and NR alike); null for a mode
// the record does not have, or when the record is unavailable.
inline const std::uint8_t* RxGainPwrModeEntry(const QUIL_RxGainInfoV7& record, bool ok, int pwrMode)
{
    if (pwrMode < 0 || pwrMode >= QUIL_RXGAIN_V7_PWR_MODES) {
        qCDebug(lcCapability).noquote() << QStringLiteral("GetSupportRxGainInfoV7: pwrMode(%1) >= MMTST_RX_PWR_MODE_NUM(%2)")
                                  .arg(pwrMode)
                                  .arg(QUIL_RXGAIN_V7_PWR_MODES);
        return nullptr;
    }
    return ok ? record.pwrModes[pwrMode] : nullptr;
}

}  // namespace capability
