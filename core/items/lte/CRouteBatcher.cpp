#include "items/lte/CRouteBatcher.h"

#include "QuilCoreLteRoutes.h"

namespace {

constexpr int kLteCaBatchEntryBytes = 51200;

class CBatchBuilder {
public:
    CBatchBuilder(const CRouteBatcher::SLimits& limits, std::vector<CRouteBatcher::Batch>* out)
        : m_limits(limits), m_out(out)
    {
    }

    // A count limit closes the batch once reached, before the next record is looked at.
    void CloseIfCountReached()
    {
        if ((m_limits.maxType1Entries > 0 && m_count[1] >= m_limits.maxType1Entries) ||
            (m_limits.maxType2Entries > 0 && m_count[2] >= m_limits.maxType2Entries))
            Close();
    }

    // Opens the next batch when bytes / blocks more would pass a limit; an empty batch takes
    // anything.
    void MakeRoomFor(int bytes, int blocks)
    {
        const bool bytesFit = m_limits.maxBytes <= 0 || m_bytes + bytes <= m_limits.maxBytes;
        const bool blocksFit = m_limits.maxBlocks <= 0 || m_blocks + blocks <= m_limits.maxBlocks;
        if (!(bytesFit && blocksFit))
            Close();
    }

    void Add(int record, int routeType, int firstBlock, int blocks, int bytes)
    {
        if (!m_current.empty() && m_current.back().record == record) {
            m_current.back().blockCount += blocks;
        } else {
            m_current.push_back(CRouteBatcher::SEntry{record, firstBlock, blocks});
            ++m_count[routeType == 2 ? 2 : 1];
        }
        m_bytes += bytes;
        m_blocks += blocks;
    }

    void Close()
    {
        if (!m_current.empty())
            m_out->push_back(m_current);
        m_current.clear();
        m_count[1] = m_count[2] = 0;
        m_bytes = 0;
        m_blocks = 0;
    }

private:
    const CRouteBatcher::SLimits& m_limits;
    std::vector<CRouteBatcher::Batch>* m_out;
    CRouteBatcher::Batch m_current;
    int m_count[3] = {0, 0, 0};
    long long m_bytes = 0;
    long long m_blocks = 0;
};

}  // namespace

std::vector<CRouteBatcher::Batch> CRouteBatcher::Plan(const std::vector<SRecord>& records, const SLimits& limits)
{
    std::vector<Batch> batches;
    CBatchBuilder builder(limits, &batches);
    for (int i = 0; i < static_cast<int>(records.size()); ++i) {
        const SRecord& record = records[static_cast<std::size_t>(i)];
        const int blocks = record.blocks > 0 ? record.blocks : 1;
        const bool split = record.routeType == 2 ? limits.splitType2 : limits.splitType1;
        if (!split) {
            builder.CloseIfCountReached();
            builder.MakeRoomFor(record.bytes, blocks);
            builder.Add(i, record.routeType, 0, blocks, record.bytes);
            continue;
        }
        // A split record is placed block by block; a block that opens a new batch opens a new
        // entry of the record there.
        const int blockBytes = record.bytes / blocks;
        for (int b = 0; b < blocks; ++b) {
            builder.CloseIfCountReached();
            builder.MakeRoomFor(blockBytes, 1);
            builder.Add(i, record.routeType, b, 1, blockBytes);
        }
    }
    builder.Close();
    return batches;
}

namespace {

// The path-loss region of the LTE batch record: its entry counts per route type, and never more
// than 51200 bytes of entries.
CRouteBatcher::SLimits LteCaPathLossLimits(int type1Entries, int type2Entries)
{
    CRouteBatcher::SLimits limits;
    limits.maxType1Entries = type1Entries;
    limits.maxType2Entries = type2Entries;
    limits.maxBytes = kLteCaBatchEntryBytes;
    return limits;
}

}  // namespace

CRouteBatcher::SLimits CRouteBatcher::LteCaPathLossV2Limits()
{
    return LteCaPathLossLimits(QUIL_LTE_CA_V2_BATCH_TYPE1, QUIL_LTE_CA_V2_BATCH_TYPE2);
}

CRouteBatcher::SLimits CRouteBatcher::LteCaPathLossV3Limits()
{
    return LteCaPathLossLimits(QUIL_LTE_CA_V3_BATCH_TYPE1, QUIL_LTE_CA_V3_BATCH_TYPE2);
}

CRouteBatcher::SLimits CRouteBatcher::LteTpcRouteLimits()
{
    SLimits limits;
    limits.maxType1Entries = QUIL_LTE_TPC_BATCH_ENTRIES;
    return limits;
}
