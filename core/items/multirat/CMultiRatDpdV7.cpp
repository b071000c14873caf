/*
 * Moves V7 DPD calibration data between the target, memory and the calibration file. The transfers
 * rely on QueryBwInfo, which turns the target's BW capability into the entry list and keeps it
 * until ResetData. An entry holds header values and a block count, while the blocks lie in one
 * shared list in entry order, so the place of an entry's blocks follows from the counts before it.
 * An upload or a load fills both lists; a download or a save walks them again.
 */
#include "items/multirat/CMultiRatDpdV7.h"

#include <cstring>
#include <string>

#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/common/CCalItemConventions.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/lte/LteItemValues.h"
#include "items/multirat/DcDcLevelCode.h"
#include "items/multirat/V7DpdEtTexts.h"
#include "nvram/CCalDataIntegritySentry.h"
#include "common/CSupportQueryScope.h"

namespace {

// Must stay six while the default texts in ReadFromFileSingleBw list six values: with a larger
// count, a section lacking the key would fail its count check instead of reading as defaults.
constexpr int kDpdV7PaSections = QUIL_V7_DPD_PA_SECTIONS;

}  // namespace

// The capability buffer is allocated once for the life of the item, unlike the transfer buffers,
// which exist only during an upload or a download.
CMultiRatDpdV7::CMultiRatDpdV7(short rat)
    : m_bwCapability(MakeZeroed<QUIL_V7DpdBwCapability>()), m_rat(rat)
{
}

namespace {

// Two transfer buffers for the length of one upload or download, zero to begin with.
template <typename First, typename Second>
class CTransferBuffers {
public:
    // Keeps references to the item's own pointers: the command methods reach the buffers through
    // the members, while the lifetime of this object decides when they are freed. The destructor
    // also runs on early returns.
    CTransferBuffers(TZeroedPtr<First>& first, TZeroedPtr<Second>& second) : m_first(first), m_second(second)
    {
        m_first = MakeZeroed<First>();
        m_second = MakeZeroed<Second>();
    }
    ~CTransferBuffers()
    {
        m_first.reset();
        m_second.reset();
    }
    // A copy would refer to the same pointers, and the first one destroyed would free the buffers
    // under the other.
    CTransferBuffers(const CTransferBuffers&) = delete;
    CTransferBuffers& operator=(const CTransferBuffers&) = delete;

private:
    TZeroedPtr<First>& m_first;
    TZeroedPtr<Second>& m_second;
};

}  // namespace

CMultiRatDpdV7::~CMultiRatDpdV7() = default;

void CMultiRatDpdV7::ResetData()
{
    // Clearing this flag makes the next QueryBwInfo ask the target again; with the entries cleared
    // alone, it would report success over an empty list.
    m_isBwInfoReady = false;
    m_bwInfos.clear();
    m_blkDataList.clear();
}

// Answers from the entries already built, if there are some. The ready flag is set only after both
// the command and BuildEntries have succeeded, so a failed query is repeated by the next caller
// instead of being remembered.
bool CMultiRatDpdV7::QueryBwInfo()
{
    if (m_isBwInfoReady)
        return true;
    std::memset(m_bwCapability.get(), 0, sizeof(*m_bwCapability));
    const int result = CSupportQueryScope::Check(
        "QuilCore_MMRf_GetDpdBwInfo_V7",
        QuilCore_MMRf_GetDpdBwInfo_V7(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, m_rat, m_bwCapability.get()));
    if (result != 0) {
        m_message = QString::fromLatin1(v7_dpd_et_texts::kDpdBwInfoFailed);
        return false;
    }
    if (!v7_bw::BuildEntries(*m_bwCapability, kMaxBlocksPerCall, &m_bwInfos, &m_message))
        return false;
    m_isBwInfoReady = true;
    return true;
}

int CMultiRatDpdV7::UploadFromFlash()
{
    m_message.clear();
    // A file load may have replaced the entries' block counts with those of the file. The
    // capability is therefore read afresh, because ProcessGetDPDCommand cuts the reply into blocks
    // by these counts.
    ResetData();
    if (!QueryBwInfo())
        return EQuilAppStatusCode_General_Error;
    // The object needs its name: an unnamed one would free the buffers again at the end of this
    // statement.
    const CTransferBuffers<QUIL_V7DpdReadRequest, QUIL_V7DpdReadResponse> buffers(m_readRequest, m_readResponse);
    for (const v7_bw::SBatch& batch :
         v7_bw::Batches(m_bwInfos, false, kMaxBlocksPerCall, QUIL_V7_DPD_BATCH_BLOCKS)) {
        // The same two buffers serve one batch after another, so the previous keys and reply are
        // wiped before new keys are added.
        std::memset(m_readRequest.get(), 0, sizeof(*m_readRequest));
        std::memset(m_readResponse.get(), 0, sizeof(*m_readResponse));
        for (const v7_bw::SBatchEntry& at : batch.entries)
            v7_bw::AddReadKey(*m_readRequest, m_bwInfos[static_cast<std::size_t>(at.index)], m_rat);
        bool overLimit = false;
        // Only the batch's first index is passed on; the other entries are taken to follow it
        // without gaps. A reply with more entries than requested is told apart through overLimit
        // and gives the general error instead of command failed.
        if (ProcessGetDPDCommand(batch.entries.front().index, &overLimit) != 0)
            return overLimit ? EQuilAppStatusCode_General_Error : EQuilAppStatusCode_General_CommandFailed;
    }
    // This upload sets the flag only after the reply of its last batch has been stored.
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

// Sends the prepared read request and files the reply's entries by position, not by band: with
// first = 5 and a count of 3 they go to entries 5, 6 and 7. A count below the request is accepted,
// and the remaining entries of the batch are left untouched.
int CMultiRatDpdV7::ProcessGetDPDCommand(int first, bool* overLimit)
{
    using namespace v7_dpd_et_texts;
    const int result = QUIL_MMRf_GetDpdPaAndDpdFacCalAll_V7_r(ConnectionContext(), v7_bw::kReadTimeoutMs,
                                                              m_readRequest.get(), m_readResponse.get());
    if (result != 0) {
        m_message += CQuilDeviceCall::ResultMessage(result);
        return result;
    }
    // A result of 0 is not enough: the reply carries its own status text, and anything but OK ends
    // the upload. The array size is passed along to bound the text.
    const QString status = v7_bw::BoundedText(m_readResponse->statusText, sizeof(m_readResponse->statusText));
    if (status != QLatin1String("OK")) {
        m_message += QLatin1String(kDpdReadStatus) + status;
        return EQuilAppStatusCode_General_Error;
    }
    // The reply's count indexes its entry and block areas: never more than was asked for.
    const int count = m_readResponse->entryCount;
    if (count > m_readRequest->entryCount) {
        m_message = lte_values::OverMaxRouteMessage(kReplyCountHead, count, m_readRequest->entryCount);
        *overLimit = true;
        return EQuilAppStatusCode_General_Error;
    }
    // Runs on across the entries, as the reply's blocks are packed without gaps. The split uses
    // the block counts of the capability: for counts 2 and 3, the first entry takes blocks 0 and 1
    // and the second takes blocks 2 to 4.
    int next = 0;
    for (int u = 0; u < count; ++u) {
        const std::size_t index = static_cast<std::size_t>(first + u);
        if (index >= m_bwInfos.size()) {
            m_message += QLatin1String(kDpdBwIndexOver);
            return EQuilAppStatusCode_General_Error;
        }
        SBwInfo& e = m_bwInfos[index];
        const QUIL_V7DpdEntry& entry = m_readResponse->entries[u];
        e.present = true;
        e.paSectionNumber = entry.paSectionNumber;
        e.dpdModeThreshold = entry.dpdModeThreshold;
        e.calDone = entry.calDone;
        for (int b = 0; b < e.blockCount; ++b)
            m_blkDataList.push_back(m_readResponse->blocks[next++]);
    }
    return EQuilAppStatusCode_Success;
}

// Sends batch after batch and stops at the first failed call; batches already sent are not taken
// back here.
int CMultiRatDpdV7::DownloadToFlash()
{
    m_message.clear();
    if (!m_isDataValid)
        return RefuseInvalidData();
    if (!QueryBwInfo())
        return EQuilAppStatusCode_General_Error;
    // Lives until the method returns, so its scope spans the write calls of the whole download,
    // including an early exit.
    CCalDataIntegritySentry sentry;
    const CTransferBuffers<QUIL_V7DpdWriteHeader, QUIL_V7DpdWriteData> buffers(m_writeHeader, m_writeData);

    // The present entries, in calls of at most 17 blocks; their blocks follow one another in the
    // block list.
    std::size_t blocks = 0;
    const std::vector<v7_bw::SBatch> batches =
        v7_bw::Batches(m_bwInfos, true, kMaxBlocksPerCall, QUIL_V7_DPD_BATCH_BLOCKS, &blocks);
    // Protects the block indexing below before anything is sent. If the present entries claim 20
    // blocks in total and the list holds 18, the download ends here with no write made.
    if (blocks > m_blkDataList.size()) {
        m_message = QString::fromLatin1(v7_dpd_et_texts::kDpdWriteSizeExceeds);
        return EQuilAppStatusCode_General_Error;
    }
    for (const v7_bw::SBatch& batch : batches) {
        // Counts within one call, while firstBlock is a position in the whole list. For an entry
        // with firstBlock 17 that opens a batch, list block 17 goes to place 0 of the call.
        int next = 0;
        for (const v7_bw::SBatchEntry& at : batch.entries) {
            const SBwInfo& e = m_bwInfos[static_cast<std::size_t>(at.index)];
            QUIL_V7DpdEntry& entry = m_writeHeader->entries[m_writeHeader->entryCount];
            entry.paSectionNumber = e.paSectionNumber;
            entry.dpdModeThreshold = e.dpdModeThreshold;
            entry.band = e.band;
            entry.compRoute = e.compRoute;
            entry.blockCount = e.blockCount;
            entry.calDone = e.calDone;
            entry.bwValue = e.bwValue;
            // Set inside the loop because the header is wiped after each call; repeating it for
            // further entries of the batch changes nothing.
            m_writeHeader->ratCode = static_cast<std::uint16_t>(m_rat);
            ++m_writeHeader->entryCount;
            for (int b = 0; b < e.blockCount; ++b)
                m_writeData->blocks[next++] = m_blkDataList[at.firstBlock + static_cast<std::size_t>(b)];
        }
        if (ProcessSetDPDCommand() != 0)
            return EQuilAppStatusCode_General_CommandFailed;
        // entryCount is also the write index used above, so it must be back at zero for the next
        // batch. The first batch starts from the zeros of MakeZeroed.
        std::memset(m_writeHeader.get(), 0, sizeof(*m_writeHeader));
        std::memset(m_writeData.get(), 0, sizeof(*m_writeData));
    }
    return EQuilAppStatusCode_Success;
}

// Success takes both a zero result and the status text OK. DownloadToFlash looks only at zero or
// non-zero and reports command failed for either kind of failure, so the difference survives only
// in m_message.
int CMultiRatDpdV7::ProcessSetDPDCommand()
{
    QUIL_V7DpdWriteStatus status;
    std::memset(&status, 0, sizeof(status));
    const int result = QUIL_MMRf_SetDpdPaAndDpdFacCalAll_V7_r(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs,
                                                              m_writeHeader.get(), m_writeData.get(), &status);
    if (result != 0) {
        m_message += CQuilDeviceCall::ResultMessage(result);
        return result;
    }
    const QString text = v7_bw::BoundedText(status.statusText, sizeof(status.statusText));
    if (text != QLatin1String("OK")) {
        m_message += QLatin1String(v7_dpd_et_texts::kDpdWriteStatus) + text;
        return EQuilAppStatusCode_General_Error;
    }
    return EQuilAppStatusCode_Success;
}

// False means either a failed query or no matching section. ReadFromFile tells the two apart by
// m_message, which is emptied here first, so this method must not leave a text for a plain
// absence. The query comes before the null check and runs even without a file.
bool CMultiRatDpdV7::IsAnyDpdSectionExist(TIniFile* file)
{
    m_message.clear();
    if (!QueryBwInfo() || file == nullptr)
        return false;
    return v7_bw::AnySectionExists(file, m_rat, m_bwInfos, v7_dpd_et_texts::kDpdKind);
}

int CMultiRatDpdV7::ReadFromFile(TIniFile* file)
{
    m_message.clear();
    // Cleared ahead of the first check, so a load that fails early also blocks a later download.
    m_isDataValid = false;
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    if (!IsAnyDpdSectionExist(file))
        return m_message.isEmpty() ? EQuilAppStatusCode_File_SectionNonExist : EQuilAppStatusCode_General_Error;
    // Returns at once when the check above has built the entries. It still matters because
    // IsAnyDpdSectionExist is virtual, and an override need not query them.
    if (!QueryBwInfo())
        return EQuilAppStatusCode_General_Error;
    // Each section read appends its blocks, so the list must start empty for the block order to
    // match the entry order.
    m_blkDataList.clear();
    const auto readOne = [&](const char* section, SBwInfo& e) { return ReadFromFileSingleBw(file, section, e) == 0; };
    const bool read = v7_bw::ReadSections(file, m_rat, m_bwInfos, v7_dpd_et_texts::kDpdKind, readOne, &m_isDataValid);
    return read ? EQuilAppStatusCode_Success : EQuilAppStatusCode_General_Error;
}

// Reads one section into its entry and appends the entry's blocks to the shared list. It returns
// at the first value list that does not have the needed length; blocks appended by then stay in
// the list.
int CMultiRatDpdV7::ReadFromFileSingleBw(TIniFile* file, const char* section, SBwInfo& e)
{
    using namespace v7_dpd_et_texts;
    e.calDone = v7_bw::WrapScaled<std::uint16_t>(file->ReadInteger(section, "Cal done", 0), 1);
    e.paSectionNumber = v7_bw::WrapScaled<std::uint8_t>(file->ReadInteger(section, "PA section number", 0), 1);
    e.dpdModeThreshold = v7_bw::WrapScaled<std::uint16_t>(file->ReadInteger(section, "DPD mode threshold", 0), 1);

    // The file, not the capability, decides the block count: the length of the Num0 norm list
    // divided by the values per block. Integer division drops an incomplete block, so two and a
    // half blocks' worth counts as two, and less than one block is refused.
    std::vector<double> values;
    const int blocks =
        v7_bw::ReadNumbers(file, section, "DPD Norm Num0", "", 4 * v7_bw::kBlockValues, &values) / v7_bw::kBlockValues;
    if (blocks == 0) {
        m_message = QString::fromLatin1(kDpdNormNotEnough);
        return EQuilAppStatusCode_General_Error;
    }
    e.blockCount = static_cast<std::uint16_t>(blocks);
    // The start is kept as an index rather than a pointer, since growing the vector can move its
    // blocks.
    const std::size_t first = v7_bw::AppendZeroBlocks(m_blkDataList, blocks);
    const auto block = [&](int b) -> QUIL_V7DpdBlock& { return m_blkDataList[first + static_cast<std::size_t>(b)]; };

    // The PA section table and the temperature table: six and eight values, kept alike in
    // every block.
    const auto sixOf = [&](const char* key, const char* defaultText) {
        if (v7_bw::ReadNumbers(file, section, key, defaultText, kDpdV7PaSections, &values) < kDpdV7PaSections) {
            m_message = QString::asprintf(kDpdPaCountFormat, key, section);
            return false;
        }
        return true;
    };
    // A section without this key falls back to six zeros and passes; a key that is there with
    // fewer than six values fails the load.
    if (!sixOf("Pa control prf", "0,0,0,0,0,0"))
        return EQuilAppStatusCode_General_Error;
    // The factor 32 pairs with the 32 given to ScaledList in WriteToFileSingleBw. Changing only
    // one of them would make a saved file load with different values.
    for (int i = 0; i < kDpdV7PaSections; ++i)
        block(0).paSections[i].prf = v7_bw::WrapScaled<std::uint16_t>(values[static_cast<std::size_t>(i)], 32);
    if (!sixOf("Pa control pa gain", "0,0,0,0,0,0"))
        return EQuilAppStatusCode_General_Error;
    for (int i = 0; i < kDpdV7PaSections; ++i)
        block(0).paSections[i].paGain = v7_bw::WrapScaled<std::uint16_t>(values[static_cast<std::size_t>(i)], 32);
    std::string levels[kDpdV7PaSections];
    const std::string levelText =
        file->ReadString(section, "Pa control dc2dc level", "0.9V,0.9V,0.9V,0.9V,0.9V,0.9V");
    if (ParseStringList(levelText.c_str(), levels, kDpdV7PaSections) < kDpdV7PaSections) {
        m_message = QString::asprintf(kDpdPaCountFormat, "Pa control dc2dc level", section);
        return EQuilAppStatusCode_General_Error;
    }
    // The file carries levels as text such as 0.9V, the block as a code; the save goes back
    // through TextOfCode.
    for (int i = 0; i < kDpdV7PaSections; ++i)
        block(0).paSections[i].dcdcLevel = dcdc_level::CodeOfText(QString::fromStdString(levels[i]));
    if (v7_bw::ReadNumbers(file, section, "Tx compensation pa gain pa 0 temperature", "0,0,0,0,0,0,0,0",
                           QUIL_V7_TEMPERATURES, &values) < QUIL_V7_TEMPERATURES) {
        m_message = QString::asprintf(kDpdTemperatureCount, section);
        return EQuilAppStatusCode_General_Error;
    }
    for (int i = 0; i < QUIL_V7_TEMPERATURES; ++i)
        block(0).txGainCompTemperature[i] = v7_bw::WrapScaled<std::int16_t>(values[static_cast<std::size_t>(i)], 32);
    // Starts at 1 because block 0 is the source; with a single block nothing is copied. This must
    // come after the reads above, which fill block 0 only.
    for (int b = 1; b < blocks; ++b) {
        std::memcpy(block(b).paSections, block(0).paSections, sizeof(block(0).paSections));
        std::memcpy(block(b).txGainCompTemperature, block(0).txGainCompTemperature,
                    sizeof(block(0).txGainCompTemperature));
    }

    // Unlike the lists below, this one needs the exact length: with one block, a list of two
    // blocks' worth is refused rather than cut.
    if (v7_bw::ReadNumbers(file, section, "Tx compensation pa gain", "", 4 * QUIL_V7_BLOCK_TX_COMP, &values) !=
        QUIL_V7_BLOCK_TX_COMP * blocks) {
        m_message = QString::asprintf(kDpdTxCompAligned, QUIL_V7_BLOCK_TX_COMP * blocks, section);
        return EQuilAppStatusCode_General_Error;
    }
    v7_bw::StoreTxGainCompensation(values, blocks, block);

    // The lists of `perBlock` values per block: at least that many per block, the rest ignored.
    const auto list = [&](const std::string& key, int perBlock, bool trValue, auto store) {
        const int expected = perBlock * blocks;
        // Values lie block by block, value i of block b at perBlock * b + i: with 3 values per
        // block, value 2 of block 1 is at index 5. The length check keeps that index inside the
        // list. The trValue flag only picks the message.
        if (v7_bw::ReadNumbers(file, section, key.c_str(), "", expected, &values) < expected) {
            m_message = trValue ? QString::asprintf(kDpdTrCount, expected, section)
                                : QString::asprintf(kDpdListCount, key.c_str(), expected, section);
            return false;
        }
        for (int b = 0; b < blocks; ++b)
            for (int i = 0; i < perBlock; ++i)
                store(block(b), i, values[static_cast<std::size_t>(perBlock * b + i)]);
        return true;
    };
    // Num0 is read a second time, now to be stored; the first read served to count the blocks. The
    // key fixes num, and the position m within a block's values becomes the first index of
    // dpdNorm.
    for (int num = 0; num < QUIL_V7_DPD_NUMS; ++num) {
        if (!list(v7_bw::Key("DPD Norm Num%d", num), v7_bw::kBlockValues, false,
                  [num](QUIL_V7DpdBlock& k, int m, double v) {
                      k.dpdNorm[m][num] = v7_bw::WrapScaled<std::int16_t>(v, 1);
                  }))
            return EQuilAppStatusCode_General_Error;
    }
    // Gains are 32 bits wide where the norms are 16. The save writes them as unsigned numbers, so
    // wrapping into a signed value restores negative ones: 4294967295 becomes -1.
    for (int num = 0; num < QUIL_V7_DPD_NUMS; ++num)
        for (int depth = 0; depth < QUIL_V7_DEPTHS; ++depth)
            for (int k = 0; k < QUIL_V7_LUT_K; ++k) {
                if (!list(v7_bw::Key("DPD LUT Gain Num%d Depth%d %d", num, depth, k), v7_bw::kBlockValues, false,
                          [num, depth, k](QUIL_V7DpdBlock& blk, int m, double v) {
                              blk.lutGain[m][num][depth][k] = v7_bw::WrapScaled<std::int32_t>(v, 1);
                          }))
                    return EQuilAppStatusCode_General_Error;
            }
    if (!list("Tr Value", v7_bw::kBlockValues, true,
              [](QUIL_V7DpdBlock& k, int m, double v) { k.trValue[m] = v7_bw::WrapScaled<std::int16_t>(v, 1); }))
        return EQuilAppStatusCode_General_Error;
    // The edge lists hold kEdgeRegions values per block instead of kBlockValues, and the position
    // r selects the region's own table.
    for (int num = 0; num < QUIL_V7_DPD_NUMS; ++num)
        for (int edge = 0; edge < QUIL_V7_EDGES; ++edge) {
            if (!list(v7_bw::Key("DPD Norm Edge%d Num%d", edge, num), v7_bw::kEdgeRegions, false,
                      [edge, num](QUIL_V7DpdBlock& k, int r, double v) {
                          k.edges[r].normEdge[edge][num] = v7_bw::WrapScaled<std::int16_t>(v, 1);
                      }))
                return EQuilAppStatusCode_General_Error;
        }
    for (int num = 0; num < QUIL_V7_DPD_NUMS; ++num)
        for (int edge = 0; edge < QUIL_V7_EDGES; ++edge)
            for (int depth = 0; depth < QUIL_V7_DEPTHS; ++depth)
                for (int k = 0; k < QUIL_V7_LUT_K; ++k) {
                    if (!list(v7_bw::Key("DPD LUT Gain Edge%d Num%d Depth%d %d", edge, num, depth, k),
                              v7_bw::kEdgeRegions, false, [edge, num, depth, k](QUIL_V7DpdBlock& blk, int r, double v) {
                                  blk.edges[r].lutGainEdge[edge][num][depth][k] = v7_bw::WrapScaled<std::int32_t>(v, 1);
                              }))
                        return EQuilAppStatusCode_General_Error;
                }
    for (int edge = 0; edge < QUIL_V7_EDGES; ++edge) {
        if (!list(v7_bw::Key("Tr Value Edge%d", edge), v7_bw::kEdgeRegions, true,
                  [edge](QUIL_V7DpdBlock& k, int r, double v) {
                      k.edges[r].trValueEdge[edge] = v7_bw::WrapScaled<std::int16_t>(v, 1);
                  }))
            return EQuilAppStatusCode_General_Error;
    }
    // Set last, so this read marks the entry only after its lists have all been stored. A download
    // sends only entries marked this way.
    e.present = true;
    return EQuilAppStatusCode_Success;
}

int CMultiRatDpdV7::WriteToFile(TIniFile* file)
{
    m_message.clear();
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    if (!QueryBwInfo())
        return EQuilAppStatusCode_General_Error;
    // WriteSections supplies each entry's first block. It is also given the size of the block
    // list, and its false return is reported as entries exceeding that list.
    const auto write = [&](const char* section, const SBwInfo& e, int first) {
        WriteToFileSingleBw(file, section, e, first);
    };
    if (!v7_bw::WriteSections(m_rat, m_bwInfos, m_blkDataList.size(), v7_dpd_et_texts::kDpdKind, write)) {
        m_message = QString::fromLatin1(v7_dpd_et_texts::kDpdWriteSizeExceeds);
        return EQuilAppStatusCode_File_OperateFailed;
    }
    return EQuilAppStatusCode_Success;
}

// The counterpart of ReadFromFileSingleBw: key texts, scale factors and the block-by-block value
// order must match that method, or a saved section will not load back.
void CMultiRatDpdV7::WriteToFileSingleBw(TIniFile* file, const char* section, const SBwInfo& e, int firstBlock)
{
    v7_bw::WriteSectionHead(file, section, m_rat, m_rfCapSet, e.compRoute);
    const int blocks = e.blockCount;
    const auto block = [&](int b) -> const QUIL_V7DpdBlock& {
        return m_blkDataList[static_cast<std::size_t>(firstBlock + b)];
    };
    const auto write = [&](const std::string& key, const std::string& text) {
        file->WriteString(section, key.c_str(), text.c_str());
    };
    file->WriteInteger(section, "Cal done", e.calDone);
    file->WriteInteger(section, "PA section number", e.paSectionNumber);
    file->WriteInteger(section, "DPD mode threshold", e.dpdModeThreshold);

    // Only block 0 supplies the PA sections, in line with the load, which copies them to the other
    // blocks. The entry must therefore have at least one block.
    const QUIL_V7DpdBlock& head = block(0);
    std::string levels;
    std::uint16_t prf[kDpdV7PaSections];
    std::uint16_t paGain[kDpdV7PaSections];
    for (int i = 0; i < kDpdV7PaSections; ++i) {
        // The comma goes before each text but the first, giving the 0.9V,0.9V form that the load
        // splits again.
        levels += (i == 0 ? "" : ",") + dcdc_level::TextOfCode(head.paSections[i].dcdcLevel).toStdString();
        prf[i] = head.paSections[i].prf;
        paGain[i] = head.paSections[i].paGain;
    }
    write("Pa control dc2dc level", levels);
    write("Pa control prf", v7_bw::ScaledList(prf, kDpdV7PaSections, 32));
    write("Pa control pa gain", v7_bw::ScaledList(paGain, kDpdV7PaSections, 32));
    v7_bw::WriteTxGainCompensation(file, section, blocks, block);

    for (int num = 0; num < QUIL_V7_DPD_NUMS; ++num)
        write(v7_bw::Key("DPD Norm Num%d", num),
              v7_bw::IntegerList(
                  v7_bw::Gather(blocks, v7_bw::kBlockValues, [&](int b, int m) { return block(b).dpdNorm[m][num]; })));
    for (int num = 0; num < QUIL_V7_DPD_NUMS; ++num)
        for (int depth = 0; depth < QUIL_V7_DEPTHS; ++depth)
            for (int k = 0; k < QUIL_V7_LUT_K; ++k)
                write(v7_bw::Key("DPD LUT Gain Num%d Depth%d %d", num, depth, k),
                      v7_bw::IntegerList(v7_bw::Gather(blocks, v7_bw::kBlockValues, [&](int b, int m) {
                          // Going through the unsigned type writes a negative gain as its 32-bit
                          // pattern: -1 becomes 4294967295, which a double holds exactly.
                          return static_cast<double>(static_cast<std::uint32_t>(block(b).lutGain[m][num][depth][k]));
                      })));
    write("Tr Value", v7_bw::IntegerList(v7_bw::Gather(blocks, v7_bw::kBlockValues,
                                                       [&](int b, int m) { return block(b).trValue[m]; })));
    for (int num = 0; num < QUIL_V7_DPD_NUMS; ++num)
        for (int edge = 0; edge < QUIL_V7_EDGES; ++edge)
            write(v7_bw::Key("DPD Norm Edge%d Num%d", edge, num),
                  v7_bw::IntegerList(v7_bw::Gather(blocks, v7_bw::kEdgeRegions, [&](int b, int r) {
                      return block(b).edges[r].normEdge[edge][num];
                  })));
    for (int num = 0; num < QUIL_V7_DPD_NUMS; ++num)
        for (int edge = 0; edge < QUIL_V7_EDGES; ++edge)
            for (int depth = 0; depth < QUIL_V7_DEPTHS; ++depth)
                for (int k = 0; k < QUIL_V7_LUT_K; ++k)
                    write(v7_bw::Key("DPD LUT Gain Edge%d Num%d Depth%d %d", edge, num, depth, k),
                          v7_bw::IntegerList(v7_bw::Gather(blocks, v7_bw::kEdgeRegions, [&](int b, int r) {
                              return static_cast<double>(
                                  static_cast<std::uint32_t>(block(b).edges[r].lutGainEdge[edge][num][depth][k]));
                          })));
    // With two blocks, a list gives the regions of block 0 first and then those of block 1, as the
    // load expects.
    for (int edge = 0; edge < QUIL_V7_EDGES; ++edge)
        write(v7_bw::Key("Tr Value Edge%d", edge),
              v7_bw::IntegerList(v7_bw::Gather(blocks, v7_bw::kEdgeRegions,
                                               [&](int b, int r) { return block(b).edges[r].trValueEdge[edge]; })));
}
