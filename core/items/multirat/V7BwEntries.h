#pragma once
// The bandwidth-entry model the V7 DPD and ET items share. The target's BW capability lists,
// per band and CA combination, up to four bandwidth slots with their data blocks; the items keep
// one BW entry per valid slot, name its calibration-file section by RAT, band, CA number and BW
// number, and move the blocks of several entries per device call.
//
// The capability is outside input: its counts are checked before they index anything, and an
// entry that could never be moved (more blocks than one call carries, or more entries without
// blocks than a read request has room for) refuses the whole capability with a message rather
// than overflowing a request later.
#include <cmath>
#include <cstring>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include "QuilCoreV7DpdEt.h"
#include "items/common/CCalItemConventions.h"

class TIniFile;
struct SRfCapabilitySet;

namespace v7_bw {

constexpr int kMaxZeroBlockEntries = 40;
// A read of the DPD or ET results of many blocks takes the target far longer than other calls.
constexpr int kReadTimeoutMs = 120000;
// Values of one block and of its edge regions, as the items' per-block keys list them.
constexpr int kBlockValues = QUIL_V7_BLOCK_VALUES;
constexpr int kEdgeRegions = QUIL_V7_EDGE_REGIONS;

// What every BW entry holds; the items add their own fields.
struct SBwEntry {
    std::uint16_t band = 0;
    std::uint16_t compRoute = 0;
    std::uint16_t blockCount = 0;  // replaced by the count a file load finds
    std::uint32_t bwValue = 0;
    std::uint32_t caIndex = 0;     // 0 for a band's first capability entry, k for its (k+1)-th
    std::uint32_t bwIndex = 0;     // position among the valid slots of its capability entry
    bool present = false;          // its blocks are held by the item
};

// The capability's entries as BW entries, in capability order (Entry derives from SBwEntry, its
// own fields start zeroed). False, with *message, when the record cannot be used: more than 100
// entries or 4 slots in an entry, a slot with more than maxBlocks blocks, or more than 40 slots
// without blocks.
template <typename Entry, typename Capability>
bool BuildEntries(const Capability& capability, int maxBlocks, std::vector<Entry>* out, QString* message);

// "LTE BAND%d BW%d DPD", "LTE BAND%d CA%d BW%d DPD" for RAT code 16 ("NR n%d ..." for any other
// code); kind is "DPD" or "ET".
QByteArray SectionName(short rat, const SBwEntry& entry, const char* kind);

// Groups entries into device calls, in entry order: an entry joins the open call while the
// call's blocks stay within maxBlocks and its entries within maxEntries; otherwise the open call
// is closed and the entry opens the next. The last call is kept only when it holds blocks.
struct SBatchEntry {
    int index = 0;               // in the entry list
    std::size_t firstBlock = 0;  // of its blocks in the item's block list (the present entries')
};
struct SBatch {
    std::vector<SBatchEntry> entries;
    int blocks = 0;
};
std::vector<SBatch> Batches(const std::vector<int>& blockCounts, const std::vector<bool>& taken, int maxBlocks,
                            int maxEntries);
// The calls of all entries (presentOnly false) or of the present ones, whose blocks follow one
// another in the block list; *blocks gets the blocks of the entries taken.
template <typename Entry>
std::vector<SBatch> Batches(const std::vector<Entry>& entries, bool presentOnly, int maxBlocks, int maxEntries,
                            std::size_t* blocks = nullptr)
{
    std::vector<int> blockCounts;
    std::vector<bool> taken;
    std::size_t total = 0;
    for (const Entry& e : entries) {
        blockCounts.push_back(e.blockCount);
        taken.push_back(!presentOnly || e.present);
        total += taken.back() ? e.blockCount : 0;
    }
    if (blocks != nullptr)
        *blocks = total;
    return Batches(blockCounts, taken, maxBlocks, maxEntries);
}

// Calls fn(entry, first block) for each present entry in order, the blocks of the present
// entries following one another in a block list of blockListSize; false, before the entry, when
// an entry's blocks would run past the list.
template <typename Entry, typename Fn>
bool ForEachPresent(const std::vector<Entry>& entries, std::size_t blockListSize, Fn fn)
{
    std::size_t running = 0;
    for (const Entry& e : entries) {
        if (!e.present)
            continue;
        if (running + e.blockCount > blockListSize)
            return false;
        fn(e, running);
        running += e.blockCount;
    }
    return true;
}

// A file number times scale, truncated toward zero, wrapped through 64 bits into T's width, so
// a value written as an unsigned decimal reads back as the signed value it was; numbers beyond
// the 64-bit range saturate (never an out-of-range conversion).
template <typename T>
T WrapScaled(double value, int scale);

// At most `limit` numbers of the key (the default text when the key is absent) into a list of
// `limit` zeros; returns how many the text held (up to limit).
int ReadNumbers(TIniFile* file, const char* section, const char* key, const char* defaultText, int limit,
                std::vector<double>* values);

// Values as "v0,v1,..." with five decimals after dividing by scale.
template <typename T>
std::string ScaledList(const T* values, int count, int scale);

// A status text of the target, bounded by its field (which need not hold a terminator).
QString BoundedText(const char* text, std::size_t size);

// A key name from one of the items' formats and up to four numbers.
std::string Key(const char* format, int a = 0, int b = 0, int c = 0, int d = 0);

// Every value of one key across an entry's blocks, block 0 first: get(b, i) for the perBlock
// values i of each block b.
template <typename Get>
std::vector<double> Gather(int blocks, int perBlock, Get get)
{
    std::vector<double> values;
    for (int b = 0; b < blocks; ++b)
        for (int i = 0; i < perBlock; ++i)
            values.push_back(static_cast<double>(get(b, i)));
    return values;
}

// Whole numbers joined by ",".
std::string IntegerList(const std::vector<double>& values);
// Values divided by scale, five decimals, joined by ",".
std::string ScaledList(const std::vector<double>& values, int scale);

// The calibration-file frame of the two items: one section per entry, named by SectionName.

bool HasSection(TIniFile* file, const QByteArray& section);
void WriteText(TIniFile* file, const char* section, const char* key, const std::string& text);

// Whether the file holds the section of any entry.
template <typename Entry>
bool AnySectionExists(TIniFile* file, short rat, const std::vector<Entry>& entries, const char* kind)
{
    for (const Entry& e : entries)
        if (HasSection(file, SectionName(rat, e, kind)))
            return true;
    return false;
}

// A file load's walk: every entry starts absent, then read(section, entry) runs for each entry
// whose section the file holds, in entry order, *anyRead turning true after each read that
// succeeds. False as soon as one read fails; the entries read before keep what they read.
template <typename Entry, typename Read>
bool ReadSections(TIniFile* file, short rat, std::vector<Entry>& entries, const char* kind, Read read, bool* anyRead)
{
    for (Entry& e : entries)
        e.present = false;
    for (Entry& e : entries) {
        const QByteArray section = SectionName(rat, e, kind);
        if (!HasSection(file, section))
            continue;
        if (!read(section.constData(), e))
            return false;
        *anyRead = true;
    }
    return true;
}

// A file save's walk: write(section, entry, first block) for each present entry that has
// blocks, as ForEachPresent; false when an entry's blocks would run past the block list. An
// entry the target reported without blocks has no section: its keys are read from its first
// block, and a section without blocks is one no file load accepts.
template <typename Entry, typename Write>
bool WriteSections(short rat, const std::vector<Entry>& entries, std::size_t blockListSize, const char* kind,
                   Write write)
{
    return ForEachPresent(entries, blockListSize, [&](const Entry& e, std::size_t first) {
        if (e.blockCount > 0)
            write(SectionName(rat, e, kind).constData(), e, static_cast<int>(first));
    });
}

// The head of an entry's section: the target's RF chip id (LTE's for RAT code 16, else NR's) and
// the entry's "Comp route".
void WriteSectionHead(TIniFile* file, const char* section, short rat, SRfCapabilitySet& capabilities,
                      std::uint16_t compRoute);

// Room for `count` zeroed blocks at the end of an item's block list; the index of the first.
template <typename Block>
std::size_t AppendZeroBlocks(std::vector<Block>& list, int count)
{
    Block zero;
    std::memset(&zero, 0, sizeof(zero));
    const std::size_t first = list.size();
    list.insert(list.end(), static_cast<std::size_t>(count), zero);
    return first;
}

// An entry's key (band, route, bandwidth) appended to a read request of the target's results.
template <typename Request>
void AddReadKey(Request& request, const SBwEntry& e, short rat)
{
    QUIL_V7BwKey& key = request.entries[request.entryCount];
    key.band = e.band;
    key.compRoute = e.compRoute;
    key.bwValue = e.bwValue;
    request.ratCode = static_cast<std::uint16_t>(rat);
    ++request.entryCount;
}

// The TX gain compensation of a file's list: QUIL_V7_BLOCK_TX_COMP values per block, in 1/32.
template <typename BlockAt>
void StoreTxGainCompensation(const std::vector<double>& values, int blocks, BlockAt block)
{
    for (int b = 0; b < blocks; ++b)
        for (int i = 0; i < QUIL_V7_BLOCK_TX_COMP; ++i)
            block(b).txGainComp[i] =
                WrapScaled<std::int16_t>(values[static_cast<std::size_t>(QUIL_V7_BLOCK_TX_COMP * b + i)], 32);
}

// The TX gain compensation keys of a section: every block's values, then block 0's temperature
// table.
template <typename BlockAt>
void WriteTxGainCompensation(TIniFile* file, const char* section, int blocks, BlockAt block)
{
    WriteText(file, section, "Tx compensation pa gain",
              ScaledList(Gather(blocks, QUIL_V7_BLOCK_TX_COMP, [&](int b, int i) { return block(b).txGainComp[i]; }),
                         32));
    WriteText(file, section, "Tx compensation pa gain pa 0 temperature",
              ScaledList(block(0).txGainCompTemperature, QUIL_V7_TEMPERATURES, 32));
}

// The messages of the refusals of BuildEntries.
QString TooManyEntriesMessage(int count);
QString TooManySlotsMessage(int band, int compRoute, int slotCount);
QString TooManyBlocksMessage(int band, int compRoute, std::uint32_t bwValue, int blocks, int maxBlocks);
QString TooManyEmptySlotsMessage(int count);

template <typename Entry, typename Capability>
bool BuildEntries(const Capability& capability, int maxBlocks, std::vector<Entry>* out, QString* message)
{
    out->clear();
    const int count = capability.entryCount;
    if (count > QUIL_V7_BW_CAP_ENTRIES) {
        *message = TooManyEntriesMessage(count);
        return false;
    }
    std::map<int, std::uint32_t> entriesOfBand;
    int emptySlots = 0;
    std::vector<Entry> entries;
    for (int c = 0; c < count; ++c) {
        const auto& cap = capability.entries[c];
        if (cap.slotCount > QUIL_V7_BW_SLOTS) {
            *message = TooManySlotsMessage(cap.band, cap.compRoute, cap.slotCount);
            return false;
        }
        const auto seen = entriesOfBand.find(cap.band);
        const std::uint32_t caIndex = seen == entriesOfBand.end() ? 0u : seen->second + 1u;
        entriesOfBand[cap.band] = caIndex;
        std::uint32_t bwIndex = 0;
        for (int i = 0; i < cap.slotCount; ++i) {
            if (cap.slotValid[i] == 0)
                continue;
            if (cap.blockCount[i] > maxBlocks) {
                *message = TooManyBlocksMessage(cap.band, cap.compRoute, cap.bwValue[i], cap.blockCount[i], maxBlocks);
                return false;
            }
            if (cap.blockCount[i] == 0 && ++emptySlots > kMaxZeroBlockEntries) {
                *message = TooManyEmptySlotsMessage(emptySlots);
                return false;
            }
            Entry entry{};
            entry.band = cap.band;
            entry.compRoute = cap.compRoute;
            entry.blockCount = cap.blockCount[i];
            entry.bwValue = cap.bwValue[i];
            entry.caIndex = caIndex;
            entry.bwIndex = bwIndex++;
            entries.push_back(entry);
        }
    }
    *out = std::move(entries);
    return true;
}

template <typename T>
T WrapScaled(double value, int scale)
{
    const double product = std::trunc(value * scale);
    if (!(product > -9.2e18))
        return static_cast<T>(static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::min()));
    if (!(product < 9.2e18))
        return static_cast<T>(static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
    return static_cast<T>(static_cast<std::uint64_t>(static_cast<std::int64_t>(product)));
}

template <typename T>
std::string ScaledList(const T* values, int count, int scale)
{
    std::vector<double> real(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        real[static_cast<std::size_t>(i)] = static_cast<double>(values[i]) / scale;
    return CCalItemConventions::JoinList(real.data(), count, 5);
}

}  // namespace v7_bw
