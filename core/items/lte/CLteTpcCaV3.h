#pragma once
// LTE TPC data per TX route for targets with LTE capability version 3 or 4: CLteTpcCaV2 with the
// 1560-byte record (no VM0 and VM1), 150 route slots and the generation-3 batch commands. Files
// are read without the RF chip check; a file written for capability version 4 leaves out the
// VM and PGA-G12 keys.
#include <cstdint>
#include <vector>

#include "common/TZeroedArray.h"
#include "items/lte/CLteTpcCaV2.h"

class CLteTpcCaV3 : public CLteTpcCaV2 {
public:
    static constexpr int kMaxRoutes = kLteTxCaV4Capacity;  // 150

    CLteTpcCaV3();
    ~CLteTpcCaV3() override;

    // The LTE capability version (3 or 4) that the next file write follows.
    void SetCapabilityVersion(std::uint8_t version) { m_capabilityVersion = version; }
    std::uint8_t GetCapabilityVersion() const { return m_capabilityVersion; }

protected:
    int ReadBatch(const std::vector<SPair>& pairs) override;
    int WriteBatch(const std::vector<SPair>& pairs) override;
    SRouteView ViewOf(int routeIndex, int kind) const override;
    void Store(int routeIndex, int kind, const SRouteView& view) override;
    std::uint8_t* RecordBytes(int routeIndex, int kind) override;
    const std::uint8_t* RecordBytes(int routeIndex, int kind) const override;
    int RecordSize() const override;
    bool WritesVmAndPga() const override { return m_capabilityVersion != 4; }
    bool ChecksChipIdOnRead() const override { return false; }
    void LogRouteRead(int routeIndex, int kind) const override;

private:
    std::uint8_t m_capabilityVersion = 0;
    // About 0.9 MB: kept on the heap.
    TZeroedArray<SLteTpcRouteRecordV3> m_recordsV3;
};
