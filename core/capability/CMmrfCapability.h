#pragma once
// Multi-RAT view of the target's RF capability over one process-wide cache (see
// CGsmCapability). RAT numbers are the bits of the RAT masks: 0 GSM, 1 TD-SCDMA, 2 C2K,
// 3 WCDMA, 4 LTE FDD, 5 LTE TDD, 6 NR.
#include <cstdint>

#include "capability/SCapabilityQueryStatus.h"

class CMmrfCapability {
public:
    static constexpr std::uint32_t kWorldModeC2k = 0x04;
    static constexpr std::uint32_t kWorldModeNr = 0x40;

    CMmrfCapability();

    bool QueryCapability() const;
    SCapabilityQueryStatus GetCapabilityStatus() const;

    bool IsSelfCalSupportedForRat(unsigned rat) const;
    bool IsSelfCalV2Supported() const;
    bool IsRatInWord28(unsigned rat) const;
    bool IsRatInWord32(unsigned rat) const;
    bool IsRatInWord36(unsigned rat) const;
    bool IsRatInWord40(unsigned rat) const;
    bool IsRatInWord96(unsigned rat) const;
    bool HasWorldModeId() const;
    std::uint32_t GetWorldModeRatMask() const;  // 0 when not valid
    bool IsMultiRatTadcSupported() const;
    std::uint32_t GetTadcVersion() const;       // 0 when not valid
    bool IsMmrfAfcSupported() const;
    std::uint32_t GetAfcCapVersion() const;     // without the valid test
    bool IsAfcDcxoLpmSupported() const;
    bool IsCapOffset108Set() const;
    bool HasGpsCoClockVersion() const;
    std::uint32_t GetGpsCoClockVersion() const; // without the valid test
    bool IsCapOffset124Set() const;
    bool IsCapOffset128Set() const;
    bool IsTasSupported() const;
    bool IsCapOffset152Set() const;
    // The AFC DAC words the RF pages take their limits and defaults from: the largest DAC (word
    // 164: bit 0 valid, the value from bit 2) and the initial DAC (word 104 from bit 6, valid by bit 0
    // of word 160), each 16 bits.
    bool IsMaxAfcDacValid() const;
    std::uint16_t GetMaxAfcDac() const;
    bool IsInitAfcDacValid() const;
    std::uint16_t GetInitAfcDac() const;
    // The 32-bit little-endian word at a byte offset of the record; 0 when unavailable.
    std::uint32_t GetCapabilityWord(int byteOffset) const;

    static void Reset();
};
