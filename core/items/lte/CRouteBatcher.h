#pragma once
// Groups per-route records into the batches the target takes in one command. The items that
// move their data by route (RX path loss and TPC by route, and the DPD, ET, APT and path-loss
// items of later generations) differ only in their limits, so those are data here:
//
// - a count limit per route type: a batch closes as soon as it holds that many entries of that
//   type (whatever the next record would be);
// - a byte limit: a record whose size would take the batch past it opens the next batch;
// - a block limit: the same, counted in blocks of a record;
// - the split-record rule per route type: a splittable record's blocks may go into different
//   batches one block at a time; any other record goes into one batch whole.
//
// Records go in the order given; the caller leaves out the records it does not send (flags
// clear, kinds a route lacks). A record that alone breaks the byte or block limit still goes
// into a batch of its own, so every record is sent exactly once.
#include <vector>

class CRouteBatcher {
public:
    static constexpr int kNoLimit = 0;

    struct SLimits {
        int maxType1Entries = kNoLimit;
        int maxType2Entries = kNoLimit;
        int maxBytes = kNoLimit;
        int maxBlocks = kNoLimit;
        bool splitType1 = false;
        bool splitType2 = false;
    };

    // One record to send: route type 1 or 2, its size in the batch, its blocks.
    struct SRecord {
        int routeType = 1;
        int bytes = 0;
        int blocks = 1;
    };

    // The part of one record that goes into a batch: the record's index in the input, and the
    // blocks [firstBlock, firstBlock + blockCount) of it (the whole record when not split).
    struct SEntry {
        int record = 0;
        int firstBlock = 0;
        int blockCount = 0;
        bool operator==(const SEntry& other) const
        {
            return record == other.record && firstBlock == other.firstBlock && blockCount == other.blockCount;
        }
    };
    using Batch = std::vector<SEntry>;

    // The batches, in sending order; none for no records.
    static std::vector<Batch> Plan(const std::vector<SRecord>& records, const SLimits& limits);

    // The limits of the route-batched LTE commands.
    static SLimits LteCaPathLossV2Limits();  // 65 type-1 / 5 type-2 routes, 51200 bytes of entries
    static SLimits LteCaPathLossV3Limits();  // 57 type-1 / 3 type-2 routes, 51200 bytes of entries
    static SLimits LteTpcRouteLimits();      // 32 route records (all type 1)
};
