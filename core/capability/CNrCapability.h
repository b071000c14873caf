#pragma once
// NR view of the target's RF capability over one process-wide cache (see CGsmCapability). The
// target has NR when the multi-RAT world-mode mask carries the NR bit.
#include <cstdint>

#include "capability/SCapabilityQueryStatus.h"

class CNrCapability {
public:
    CNrCapability();

    bool QueryCapability() const;
    SCapabilityQueryStatus GetCapabilityStatus() const;
    bool QueryRxGainInfoV7() const;
    // The receive-gain query's status when the NR record reports that record, else all clear.
    SCapabilityQueryStatus GetRxGainInfoV7Status() const;
    const std::uint8_t* GetSupportRxGainInfoV7(int pwrMode) const;  // see CLteCapability
    const std::uint8_t* GetRxGainInfoV7Table() const;

    std::uint32_t GetRfId() const;  // 0 when unavailable
    int GetDpdVersion() const;      // 0 when not valid
    bool IsDpdVersion1() const;
    int GetEtVersion() const;
    bool IsEtVersion1() const;
    int GetCapWord3() const;  // the version in word 3 (byte 12); 0 when not valid
    // Word `index` (0 to 14) of the 60-byte record as read; 0 when unavailable.
    std::uint32_t GetCapWord(int index) const;

    static void Reset();
};
