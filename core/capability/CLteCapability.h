#pragma once
// LTE view of the target's RF capability over one process-wide cache (see CGsmCapability):
// the capability record, the versioned band information, CA combinations, route tables, the
// MIPI PA capability and the receive-gain information.
#include <cstdint>

#include "capability/LteCapabilityTypes.h"
#include "capability/SCapabilityQueryStatus.h"

class CLteCapability {
public:
    static constexpr int kBandSlots = 64;
    static constexpr std::uint8_t kBandNotFound = 255;
    static constexpr int kRxPwrModeCount = 2;
    // Per-path values of band information version 4 that the RF test side looks up.
    enum EPathAttribute { RxPathMask = 0, RxGainTableType = 1, RxGainTableVariant = 2, RxElnaMode = 3 };

    CLteCapability();

    bool QueryCapability() const;
    SCapabilityQueryStatus GetCapabilityStatus() const;
    bool QueryCaBandInfo() const;
    bool QueryBandInfoV2() const;
    bool QueryBandInfoV3() const;
    bool QueryBandInfoV4() const;
    bool QueryRxGainInfoV7() const;
    // Status of the band information that the reported version uses.
    SCapabilityQueryStatus GetBandInfoStatus() const;

    std::uint32_t GetRfId() const;  // a reported 0 reads 1; 0 when unavailable
    int GetCapabilityVersion() const;  // band-information version 0, 2, 3, 4 or 5

    std::uint8_t GetBandIndex(std::uint16_t band) const;   // 0 .. 63, kBandNotFound when absent
    std::uint16_t GetBandByIndex(std::uint8_t index) const;

    // index i = band i + 1 on targets without a band table; false (all clear) when unavailable.
    bool GetSupportBands(bool out[kBandSlots]) const;
    bool GetTxSupportBands(std::uint8_t out[kBandSlots]) const;
    bool GetTxSupportBandsEx(std::uint8_t out[kBandSlots]) const;
    bool GetDpdSupportBands(bool out[kBandSlots]) const;
    bool GetCim3SupportBands(bool out[kBandSlots]) const;

    bool GetCaBandCombinations(int* count, SLteCaRouteInfo out[kLteCaRouteCapacity]) const;
    bool GetCaBandCombinationsV2(int* count, SLteCaRouteInfoV2 out[kLteCaRouteV2Capacity]) const;
    bool GetCaBandCombinationsV3(int* count, SLteCaRouteInfoV3 out[kLteCaRouteV3Capacity]) const;
    bool GetCaBandCombinationsV5(int* count, SLteCaRouteInfoV5 out[kLteCaRouteV5Capacity]) const;
    // out holds kLteTxCaV2Capacity, kLteTxCaV3Capacity or kLteTxCaV4Capacity entries for
    // band-information version 2, 3 or 4. option is reserved and passed as 0.
    bool GetTxCaCombinations(int* count, SLteTxCaRouteInfo* out, int option) const;
    bool GetDpdRouteTableV5(int* count, SLteRouteTableEntry out[kLteRouteTableCapacity],
                            std::uint16_t* value = nullptr) const;
    bool GetEtRouteTableV5(int* count, SLteRouteTableEntry out[kLteRouteTableCapacity]) const;
    bool GetMipiPaCapability(int paType, LteMipiPaMap* map) const;
    // Filled by GetCaBandCombinationsV5: a per-path value of the version-4 band information.
    static bool GetPathAttributeV5(EPathAttribute attribute, std::uint16_t pathId, std::uint8_t* value);

    // Address of a 610-byte power-mode entry (0 or 1) of the receive-gain information; null
    // for another mode (logged) or when the record is unavailable.
    const std::uint8_t* GetSupportRxGainInfoV7(int pwrMode) const;
    const std::uint8_t* GetRxGainInfoV7Table() const;  // the gain table, or null

    bool IsCapOffset68Set() const;
    bool IsCapOffset272Set() const;  // the long paired TX route record of the V7 route model
    bool IsRssiTwoPassBand(int band) const;  // the band's RSSI is measured per antenna (V1)
    bool IsCapOffset80Set() const;
    int GetEtVersion() const;  // 0 when not valid
    bool IsEtVersion1() const;
    bool IsEtVersion2() const;
    bool IsEtVersion3() const;
    bool IsEtVersion4() const;
    bool IsEtVersion0() const;  // the ET word is valid and holds version 0
    // The word at byte 232 has bits 0 and 4 set and holds `version` above bit 10.
    bool IsCapOffset232Version(int version) const;
    bool IsCapOffset104Set() const;
    bool IsGpsCoClockSupported() const;
    bool IsCaSupported() const;
    int GetDpdVersion() const;  // 0 when not valid
    bool IsDpdVersion1() const;
    bool IsDpdVersion2() const;
    bool IsDpdVersion3() const;
    bool IsDpdVersion4() const;
    bool IsCapOffset132Set() const;
    bool IsCapOffset136Set() const;
    bool IsPaBiasSupported(int type) const;

    // The 32-bit little-endian word at a byte offset of the capability record (0 when the
    // record is unavailable or the offset lies outside it): for the flags and masks that only
    // the RF test side reads.
    std::uint32_t GetCapabilityWord(int byteOffset) const;
    // The same over the CA band information (queried first), and a copy of `size` of its bytes
    // (false when unavailable or outside the record).
    std::uint32_t GetCaBandInfoWord(int byteOffset) const;
    bool GetCaBandInfoBytes(int byteOffset, void* out, int size) const;

    // What the calibration-data items call these flags: crystal capacitor data (offset 104),
    // the normal TPC kind moved by the TPC commands (80), HRM-mode (136) and filter-mode (132)
    // TX calibration data.
    bool IsCrystalCapDataSupported() const { return IsCapOffset104Set(); }
    bool IsNormalTpcSupported() const { return IsCapOffset80Set(); }
    bool IsHrmModeSupported() const { return IsCapOffset136Set(); }
    bool IsFilterModeSupported() const { return IsCapOffset132Set(); }

    static void Reset();
    // How often Reset ran: a cache kept beside this one is stale once the count moved.
    static std::uint64_t ResetCount();
};
