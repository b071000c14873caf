#include "items/multirat/SAptProfileRecord.h"

#include <cstring>

namespace apt_blocks {

namespace {

constexpr int kAptBlockPoints = QUIL_V7_APT_BLOCK_POINTS;

}  // namespace

QUIL_V7AptBlock BlockOf(const SAptProfileRecord& record, int b)
{
    QUIL_V7AptBlock block{};
    block.band = record.band;
    block.temperatureIndex = record.temperatureIndex;
    block.paSectionNumber = record.paSectionNumber;
    block.paModeNumber = record.paModeNumber;
    std::memcpy(block.paModes, record.paModes, sizeof(block.paModes));
    std::memcpy(block.couplerLoss, record.couplerLoss, sizeof(block.couplerLoss));
    std::memcpy(block.frequencies, record.frequencies + kAptBlockPoints * b, sizeof(block.frequencies));
    for (int pa = 0; pa < QUIL_V7_APT_PAS; ++pa) {
        QUIL_V7AptBlockPaPart& part = block.pa[pa];
        part.prfIndex = record.prfIndex[pa];
        std::memcpy(part.txCompPaGain, record.txCompPaGain[pa] + kAptBlockPoints * b, sizeof(part.txCompPaGain));
        std::memcpy(part.temperatureOffsetPaGain, record.temperatureOffsetPaGain[pa],
                    sizeof(part.temperatureOffsetPaGain));
        std::memcpy(part.txCompPowerDetector, record.txCompPowerDetector[pa] + kAptBlockPoints * b,
                    sizeof(part.txCompPowerDetector));
        std::memcpy(part.temperatureOffsetPowerDetector, record.temperatureOffsetPowerDetector[pa],
                    sizeof(part.temperatureOffsetPowerDetector));
    }
    return block;
}

void RecordFromBlocks(const QUIL_V7AptBlock* blocks, int blockCount, std::uint16_t route, SAptProfileRecord* record)
{
    const QUIL_V7AptBlock& first = blocks[0];
    std::memset(record, 0, sizeof(*record));
    record->band = first.band;
    record->route = route;
    record->temperatureIndex = first.temperatureIndex;
    record->paSectionNumber = first.paSectionNumber;
    record->paModeNumber = first.paModeNumber;
    std::memcpy(record->paModes, first.paModes, sizeof(record->paModes));
    std::memcpy(record->couplerLoss, first.couplerLoss, sizeof(record->couplerLoss));
    record->blockCount = blockCount;
    for (int pa = 0; pa < QUIL_V7_APT_PAS; ++pa) {
        record->prfIndex[pa] = first.pa[pa].prfIndex;
        std::memcpy(record->temperatureOffsetPaGain[pa], first.pa[pa].temperatureOffsetPaGain,
                    sizeof(record->temperatureOffsetPaGain[pa]));
        std::memcpy(record->temperatureOffsetPowerDetector[pa], first.pa[pa].temperatureOffsetPowerDetector,
                    sizeof(record->temperatureOffsetPowerDetector[pa]));
    }
    // Chunks from blockCount on stay zero.
    for (int b = 0; b < blockCount && b < QUIL_V7_APT_MAX_BLOCKS_PER_RECORD; ++b) {
        const QUIL_V7AptBlock& block = blocks[b];
        std::memcpy(record->frequencies + kAptBlockPoints * b, block.frequencies, sizeof(block.frequencies));
        for (int pa = 0; pa < QUIL_V7_APT_PAS; ++pa) {
            std::memcpy(record->txCompPaGain[pa] + kAptBlockPoints * b, block.pa[pa].txCompPaGain,
                        sizeof(block.pa[pa].txCompPaGain));
            std::memcpy(record->txCompPowerDetector[pa] + kAptBlockPoints * b, block.pa[pa].txCompPowerDetector,
                        sizeof(block.pa[pa].txCompPowerDetector));
        }
    }
}

}  // namespace apt_blocks
