#pragma once
// LTE receive path loss of targets with LTE capability version 3: the files, sections and
// batching of CLtePathLossCaV2 with seven LNA modes, (lpm, hpm) pairs in a 13490-byte record,
// the version-3 route list (at most 110 routes) and the generation-3 batch commands. Files are
// read without the RF chip check.
#include <vector>

#include "common/TZeroedArray.h"
#include "items/lte/CLtePathLossCaV2.h"

class CLtePathLossCaV3 : public CLtePathLossCaV2 {
public:
    static constexpr int kMaxRoutes = kLteCaRouteV3Capacity;  // 110

    CLtePathLossCaV3();
    ~CLtePathLossCaV3() override;

    int ReadFromFile(TIniFile* file) override;

protected:
    // For CLtePathLossCaV5: its own route limit.
    explicit CLtePathLossCaV3(int routeLimit);

    bool QueryRoutes() override;
    int ReadBatch(const std::vector<int>& type1Routes, const std::vector<int>& type2Routes) override;
    int WriteBatch(const std::vector<int>& type1Routes, const std::vector<int>& type2Routes) override;
    std::uint8_t* RecordBytes(int routeIndex) override;
    const std::uint8_t* RecordBytes(int routeIndex) const override;
    int LossOffset(const SLossCell& cell) const override;
    int TemperatureOffsetsAt(int routeType) const override;

private:
    // 1.5 MB (V3) or 11.6 MB (V5): kept on the heap.
    TZeroedArray<SLteCaPathLossV3Record> m_recordsV3;
};
