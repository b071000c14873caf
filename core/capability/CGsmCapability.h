#pragma once
// GSM view of the target's RF capability. The object holds no data: every instance reads and
// fills one process-wide cache, filled by the first question after a connection and emptied
// by Reset (at disconnect and by the cores' reset actions). Safe to use from any thread.
//
// Accessors run their query first (it returns at once after the first time) and answer false
// or 0 when the record they read is unavailable.
#include <cstdint>

#include "capability/SCapabilityQueryStatus.h"

struct QUIL_GsmTxCapability;

class CGsmCapability {
public:
    static constexpr int kBandCount = 5;  // GSM400, GSM850, GSM900, DCS1800, PCS1900

    CGsmCapability();

    // Queries: true when nothing failed (also when the target lacks the function).
    bool QueryMsCapability() const;
    bool QueryTxCapability() const;
    bool QueryRfId() const;

    // The MS status; also runs the TX capability query of V5 targets.
    SCapabilityQueryStatus GetMsCapabilityStatus() const;
    SCapabilityQueryStatus GetRfIdStatus() const;
    SCapabilityQueryStatus GetTxCapabilityStatus() const;
    std::uint32_t GetRfId() const;  // 0 when unavailable

    // Asked once per connection: the target packs two 10-bit values into an APC level word.
    bool IsApcPackedFormatSupported() const;
    // Generation of the BB TX configuration call: 2, 1, 3, 5, or 0 when none is supported.
    int GetSetBBTxCfgVersion() const;

    // Third-generation record.
    bool IsEx3Available() const;       // reads the cache without querying
    bool IsCrystalSupported() const;   // reads the cache without querying
    // The largest crystal cap ID of the Ex3 crystal word (its value above the two flag bits);
    // 255 without the Ex3 record, with the word not valid or with a value of 255 or more. Reads
    // the cache without querying.
    int GetMaxCapId() const;
    bool IsFhcSupported() const;       // Ex3 bit, or the Ex2 bit on targets without Ex3
    bool IsNsftSupported() const;      // likewise
    bool IsAfcCalSupported() const;
    bool IsPathLossCalSupported() const;
    bool IsRxLossTlfSupported() const;
    bool IsRxPathLossV3ExSupported() const;
    bool IsRxPathLossV3Supported() const;
    bool IsTxPclCalSupported() const;
    bool IsTxPclVersion1() const;
    bool IsTrxOffsetCalSupported() const;
    bool IsTxIqCalSupported() const;
    bool IsTxFbDacCalSupported() const;
    bool IsTxSlopeSkewCalSupported() const;
    bool IsWCoefficientSupported() const;
    bool IsCapOffset32Set() const;
    bool IsDcxoLpmSupported() const;
    bool IsApcExtensionSupported() const;
    bool IsApcVersion1() const;
    bool IsGainRfSupported() const;
    bool IsListModeSupported() const;
    bool HasWorldModeId() const;
    std::uint32_t GetWorldModeId() const;  // RAT mask; 0 when not valid
    bool IsRxPathLossL1Supported() const;
    // The two extra V5 RX losses are the ultra-high and ultra-low losses (else the external-LNA
    // ultra-high and bypass-low losses).
    bool IsRxLossUltraModeSupported() const;
    bool IsV5Supported() const;
    // When the V5 band word is valid: out[0] = false, out[1..4] = GSM850 .. PCS1900;
    // otherwise out is left unchanged.
    void GetSupportBandsV5(bool out[kBandCount]) const;
    // out[0] to out[4]: GSM450 to PCS1900 has an external LNA (bits 2 to 6 of the word at 84);
    // the buffer stays as it was when the word is not valid, all false when the query failed.
    void GetElnaSupportBands(bool out[kBandCount]) const;
    bool IsCapOffset116Set() const;
    bool IsCapOffset120Set() const;
    bool IsTxCalByTargetCommand() const;  // the same flag as IsCapOffset120Set

    // Second-generation record.
    bool IsInterslotRampSupported() const;
    bool IsEpskSupported() const;
    bool IsCrystalCapDataSupported() const;
    bool IsOpenLoopTxpcSupported() const;
    bool IsRxLossMiddleSupported() const;
    bool IsTadcSupported() const;
    bool IsTadcExSupported() const;
    void GetSupportBands(bool out[kBandCount]) const;  // all false when unavailable

    // Copy of the V5 TX capability record; false (out zeroed) when unavailable.
    bool GetTxCapability(QUIL_GsmTxCapability* out) const;

    static void Reset();
};
