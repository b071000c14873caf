#pragma once
// C2K view of the target's RF capability over one process-wide cache. The record exists in two
// layouts; the query asks the library's structure version (1 selects the version-1 record) and
// the accessors read the cached record with that layout until the cache is emptied, when the
// next query asks again. Constructing an object empties the cache, so the next question after
// any construction reads the target again. The disconnect does not reset this cache; the C2K
// core's reset action does.
#include <cstdint>

#include "capability/SCapabilityQueryStatus.h"

class CC2kCapability {
public:
    static constexpr int kBandClassCount = 16;

    CC2kCapability();

    bool QueryCapability() const;
    SCapabilityQueryStatus GetCapabilityStatus() const;
    // The layout of the cached record; without a queried record, the library's answer.
    bool IsCapabilityV1() const;

    std::uint32_t GetRfId() const;  // 0 when unavailable
    bool IsRfChipType3() const;
    bool IsRfChipType5() const;
    bool IsBandSupported(int bandClass) const;
    bool IsRxDiversityBandSupported(int bandClass) const;
    bool IsRxDiversitySupported() const;
    bool IsDpdProfileSupported() const;
    bool IsDpdProfileBandSupported(int bandClass) const;
    std::uint32_t GetCapWord5() const;  // reads the cache without querying; 2 before version 1
    bool IsCapByte28Bit2() const;
    // The RX setting with AGC fields and the RX/TX gain reports (bit 1 of the check word).
    bool IsCapByte28Bit1() const;
    // The diversity RX paths of a version-1 target (the path-loss word); 2 on other targets.
    int GetDiversityRxPathCount() const;
    // A version-1 target keeps the DPD calibration flag (bit 2 of the check word).
    bool IsDpdCalFlagSupported() const { return IsCapByte28Bit2(); }
    // Logs "C2KCapbility check : <word>" and answers bit 3 of the check word.
    bool CheckCapability() const;

    // EQuilAppStatusCode: 0 done, 3 a device call failed.
    int SetCalibrationFlag(int type) const;
    int RegisterRxCallback() const;
    void SetHandlerMode(int mode) const;

    static void Reset();
};
