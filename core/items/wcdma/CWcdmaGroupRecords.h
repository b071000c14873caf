#pragma once
// The grouped L1 records that carry WCDMA RX path loss of both paths and TPC band records in one
// device call, and the packer that moves band records through them.
//
// A write record begins with 1 and the number of main-path, diversity-path and TPC records; the
// target updates only the regions whose count is not 0. A read request names the bands of each
// region; the response carries the records of each region, each beginning with its band number,
// and files them by that number, never by position. The three forms differ in the number of
// band records per region (5 or 8), the path-loss band record and the device functions.
#include <cstdint>
#include <functional>
#include <vector>

#include <QString>

#include "QuilApp.h"
#include "QuilCoreWcdma.h"

// Regions of a grouped record, in record order.
enum EWcdmaGroupRegion { kWcdmaRegionMain = 0, kWcdmaRegionDiversity = 1, kWcdmaRegionTpc = 2 };

struct SWcdmaGroupV3 {
    using Record = QUIL_WCDMA_GroupV3Record;
    using ReadReq = QUIL_WCDMA_GroupV3ReadReq;
    using PathLossBand = QUIL_WCDMA_PathLossV3Band;
    static constexpr int kBands = QUIL_WCDMA_GROUP_V3_BANDS;
    static int Set(QuilContext ctx, int timeoutMs, const Record* r) { return QuilCore_WCDMA_SetGroupV3(ctx, timeoutMs, r); }
    static int Get(QuilContext ctx, int timeoutMs, const ReadReq* q, Record* r)
    {
        return QuilCore_WCDMA_GetGroupV3(ctx, timeoutMs, q, r);
    }
};

struct SWcdmaGroupV5 {
    using Record = QUIL_WCDMA_GroupV5Record;
    using ReadReq = QUIL_WCDMA_GroupV5ReadReq;
    using PathLossBand = QUIL_WCDMA_PathLossV3Band;
    static constexpr int kBands = QUIL_WCDMA_GROUP_V5_BANDS;
    static int Set(QuilContext ctx, int timeoutMs, const Record* r) { return QuilCore_WCDMA_SetGroupV5(ctx, timeoutMs, r); }
    static int Get(QuilContext ctx, int timeoutMs, const ReadReq* q, Record* r)
    {
        return QuilCore_WCDMA_GetGroupV5(ctx, timeoutMs, q, r);
    }
};

struct SWcdmaGroupV7 {
    using Record = QUIL_WCDMA_GroupV7Record;
    using ReadReq = QUIL_WCDMA_GroupV5ReadReq;
    using PathLossBand = QUIL_WCDMA_PathLossV7Band;
    static constexpr int kBands = QUIL_WCDMA_GROUP_V7_BANDS;
    static int Set(QuilContext ctx, int timeoutMs, const Record* r) { return QuilCore_WCDMA_SetGroupV7(ctx, timeoutMs, r); }
    static int Get(QuilContext ctx, int timeoutMs, const ReadReq* q, Record* r)
    {
        return QuilCore_WCDMA_GetGroupV7(ctx, timeoutMs, q, r);
    }
};

class CWcdmaGroupPacker {
public:
    // Fills the band record of band into out (recordSize bytes); out is zero-filled.
    using Fill = std::function<void(int band, std::uint8_t* out)>;
    // Takes a returned record of a band 1 .. 19.
    using Take = std::function<void(int band, const std::uint8_t* record)>;

    struct SResult {
        int quilResult = 0;               // first failed device call, 0 when none failed
        std::vector<int> ignoredBands;    // returned records whose band byte is outside 1 .. 19
    };

    // The bands in order, cut into groups of at most perCall.
    static std::vector<std::vector<int>> Groups(const std::vector<int>& bands, int perCall);

    // One write record per group (each at most Form::kBands bands); stops at the first failure.
    template <typename Form>
    static SResult Write(QuilContext ctx, int timeoutMs, EWcdmaGroupRegion region,
                         const std::vector<std::vector<int>>& groups, const Fill& fill);
    // One read per group; every returned record of the region goes to take by its band byte.
    template <typename Form>
    static SResult Read(QuilContext ctx, int timeoutMs, EWcdmaGroupRegion region,
                        const std::vector<std::vector<int>>& groups, const Take& take);

    // The message of records ignored for their band byte.
    static QString IgnoredMessage(const std::vector<int>& bands);

private:
    template <typename Form>
    static std::uint8_t* RegionOf(typename Form::Record& record, EWcdmaGroupRegion region, int* recordSize);
};

#include "items/wcdma/CWcdmaGroupRecords.inl"
