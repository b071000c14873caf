/*
 * Moves V7 envelope-tracking calibration data between the target, memory and a calibration file.
 * Two members hold the data: m_bwInfos has the entry of each bandwidth slot, and m_blkDataList has
 * the blocks of those entries one after another, so the two must stay in step. QueryBwInfo fills
 * the entry list and has to succeed before data moves in either direction. Device transfers go out
 * in batches through the two Process methods. File transfers handle one section per entry, and the
 * section reader and writer must agree on keys, value order and scaling.
 */
#include "items/multirat/CMultiRatEtV7.h"

#include <cstring>
#include <memory>
#include <string>

#include <QLocale>

#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/multirat/V7DpdEtTexts.h"
#include "items/multirat/V7Values.h"
#include "nvram/CCalDataIntegritySentry.h"
#include "common/CSupportQueryScope.h"

namespace {

constexpr int kEtV7Luts = QUIL_V7_ET_LUTS;
// Values counted of a list that must hold exactly its count.
constexpr int kEtV7ExactLimit = 4 * v7_bw::kBlockValues;

// The section reader and writer both address these keys by position, so a new or moved key needs
// the same change in both. The first two values are kept in 8 bits, the others in 16.
const char* const kEtV7IntegerKeys[] = {"is_et_pa_temp_compensate_optimized",
                                        "PA section number",
                                        "ET mode threshold",
                                        "EtCalDoneFlag",
                                        "Delay K trial",
                                        "Delay K step",
                                        "Delay K cbw bitmap",
                                        "Algorithm control"};
// Voltage keys with the number of voltages each holds, in the order of the entry's voltages.
struct SEtV7VoltageKey {
    const char* key;
    int count;
};
// The counts add up to 10. The reader and the writer each walk SBwInfo::voltages with one running
// index over this table, so reordering rows or changing a count shifts each voltage behind it.
const SEtV7VoltageKey kEtV7VoltageKeys[] = {{"etm_ldo_pavcc1", 2}, {"vpa_max", 2}, {"vpa_min", 2}, {"vset_max", 1},
                                            {"vset_min", 1},       {"vab_max", 1}, {"vab_min", 1}};

// A voltage text: a decimal number of volts at its start (optionally followed by "V" or
// anything else), stored in tenths, truncated toward zero, in 8 bits; no number reads as 0.
std::uint8_t EtV7VoltageTenths(const std::string& text)
{
    // The number is cut out by hand because a conversion of the whole text would fail on a
    // trailing unit: "1.85V" gives "1.85", then 18.5 tenths, stored as 18.
    std::size_t end = 0;
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t'))
        ++end;
    const std::size_t begin = end;
    if (end < text.size() && (text[end] == '+' || text[end] == '-'))
        ++end;
    // Digits and dots are taken without checking their order, so "1.2.3" passes here, fails in the
    // conversion below and ends as 0. An exponent is not part of the number: "1e3" stops after the
    // 1 and gives 10 tenths.
    while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.'))
        ++end;
    bool ok = false;
    // The C locale keeps the dot as decimal separator whatever the system locale is. Blank text,
    // or a sign alone, fails to convert and leaves ok false.
    const double volts = QLocale::c().toDouble(QString::fromStdString(text.substr(begin, end - begin)), &ok);
    return ok ? v7_bw::WrapScaled<std::uint8_t>(volts, 10) : 0;
}

// Reads one 16-bit control value of a section. A missing key gives 0 rather than an error, so a
// section lacking these keys is still accepted.
std::uint16_t EtV7Word(TIniFile* file, const char* section, const char* key)
{
    return v7_bw::WrapScaled<std::uint16_t>(file->ReadInteger(section, key, 0), 1);
}

}  // namespace

// The capability buffer is allocated once here and used again by each capability query. No device
// call is made until a method needs the entries.
CMultiRatEtV7::CMultiRatEtV7(short rat) : m_rat(rat), m_bwCapability(MakeZeroed<QUIL_V7EtBwCapability>()) {}

CMultiRatEtV7::~CMultiRatEtV7() = default;

// Clearing the ready flag together with the entries makes the next QueryBwInfo ask the target
// again instead of treating the empty list as the answer.
void CMultiRatEtV7::ResetData()
{
    m_isDataValid = false;
    m_isBwInfoReady = false;
    m_bwInfos.clear();
    m_blkDataList.clear();
}

// Asks the target for its bandwidth slots once and keeps the result: after a success, further
// calls return true without a device call until ResetData. This also protects block counts that a
// file read has put into the entries, which a new query would replace while the block list stayed
// as it was.
bool CMultiRatEtV7::QueryBwInfo()
{
    if (m_isBwInfoReady)
        return true;
    // Cleared before the call so that a failed command is not taken for a capability that was read
    // and refused. ReadFromFile returns different codes for the two.
    m_isBwInfoRefused = false;
    // The buffer is reused, so the slots of an earlier answer must not show through in this one.
    std::memset(m_bwCapability.get(), 0, sizeof(*m_bwCapability));
    const int result = CSupportQueryScope::Check(
        "QuilCore_MMRf_GetEtBwInfo_V7",
        QuilCore_MMRf_GetEtBwInfo_V7(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, m_rat, m_bwCapability.get()));
    if (result != 0) {
        m_message = QString::fromLatin1(v7_dpd_et_texts::kEtBwInfoFailed);
        return false;
    }
    // The largest number of blocks one call can carry goes in as a limit, so a slot that could
    // never be moved is refused here and not in the middle of a transfer.
    if (!v7_bw::BuildEntries(*m_bwCapability, kMaxBlocksPerCall, &m_bwInfos, &m_message)) {
        m_isBwInfoRefused = true;
        return false;
    }
    m_isBwInfoReady = true;
    return true;
}

// Replaces whatever the item holds with the target's data. The old entries go first, so the block
// counts come from a fresh capability and not from an earlier file. The data-valid flag is set
// only after the last batch; after a failed batch the blocks already received stay in the list
// with the flag false.
int CMultiRatEtV7::UploadFromFlash()
{
    m_message.clear();
    ResetData();
    if (!QueryBwInfo())
        return EQuilAppStatusCode_General_Error;
    // About 60 KB of buffers, per operation and off the worker's stack.
    auto request = std::make_unique<QUIL_V7EtReadRequest>();
    auto response = std::make_unique<QUIL_V7EtReadResponse>();
    auto blocks = std::make_unique<QUIL_V7EtReadBlocks>();
    // A batch is limited both by its blocks and by its entries, because entries without blocks
    // would otherwise fill the request's entry table without ever reaching the block limit.
    for (const v7_bw::SBatch& batch : v7_bw::Batches(m_bwInfos, false, kMaxBlocksPerCall, QUIL_V7_ET_READ_ENTRIES)) {
        // The same buffers serve each batch. Without clearing, the request would still carry the
        // keys and entry count of the batch before.
        std::memset(request.get(), 0, sizeof(*request));
        std::memset(response.get(), 0, sizeof(*response));
        std::memset(blocks.get(), 0, sizeof(*blocks));
        for (const v7_bw::SBatchEntry& at : batch.entries) {
            v7_bw::AddReadKey(*request, m_bwInfos[static_cast<std::size_t>(at.index)], m_rat);
            request->one = 1;
        }
        // Only the index of the batch's first entry is handed on. The reply is matched to first,
        // first + 1 and so on, so the entries of a read batch have to be neighbours in m_bwInfos,
        // in the order their keys were added.
        if (ProcessGetDPDCommand(batch.entries.front().index, *request, response.get(), blocks.get()) != 0)
            return EQuilAppStatusCode_General_CommandFailed;
    }
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

// Sends one read request and spreads the reply over the entries starting at first, appending their
// blocks to m_blkDataList. It can fail on two levels: the command itself, or a command that went
// through but whose reply reports a failure with a text. Messages are appended, so the caller
// clears m_message beforehand.
int CMultiRatEtV7::ProcessGetDPDCommand(int first, const QUIL_V7EtReadRequest& request, QUIL_V7EtReadResponse* reply,
                                        QUIL_V7EtReadBlocks* replyBlocks)
{
    const int result =
        QUIL_MMRf_GetEtCalibrationResult_V7_r(ConnectionContext(), v7_bw::kReadTimeoutMs, &request, reply, replyBlocks);
    if (result != 0) {
        m_message += CQuilDeviceCall::ResultMessage(result);
        return result;
    }
    const QUIL_V7EtReadResponse& response = *reply;
    const QUIL_V7EtReadBlocks& blocks = *replyBlocks;
    if (response.okFlag == 0) {
        m_message += QLatin1String(v7_dpd_et_texts::kEtReadStatus) +
                     v7_bw::BoundedText(response.statusText, sizeof(response.statusText));
        return EQuilAppStatusCode_General_Error;
    }
    // Byte offset into the reply's block area, where the blocks of the requested entries follow
    // each other without gaps. If the first entry has 2 blocks, the second entry's data starts at
    // 2 * sizeof(QUIL_V7EtBlock).
    std::size_t next = 0;
    for (int u = 0; u < request.entryCount; ++u) {
        const std::size_t index = static_cast<std::size_t>(first + u);
        // Checked before the entry is touched, so a request that runs past the entry list ends in
        // an error instead of an access outside the vector.
        if (index >= m_bwInfos.size()) {
            m_message += QLatin1String(v7_dpd_et_texts::kEtBwIndexOver);
            return EQuilAppStatusCode_General_Error;
        }
        SBwInfo& e = m_bwInfos[index];
        const QUIL_V7EtEntry& record = response.entries[u];
        // Marks the entry as holding data; the file reader sets the same flag once a section has
        // been read completely.
        e.present = true;
        e.paTempCompOptimized = record.paTempCompOptimized;
        e.paSectionNumber = record.paSectionNumber;
        e.etModeThreshold = record.etModeThreshold;
        e.etCalDone = record.etCalDone;
        e.delayKTrial = record.delayKTrial;
        e.delayKStep = record.delayKStep;
        e.delayKCbwBitmap = record.delayKCbwBitmap;
        e.algorithmControl = record.algorithmControl;
        std::memcpy(e.voltages, record.voltages, sizeof(e.voltages));
        // The number of blocks comes from the capability entry, not from the reply, so the offset
        // advances by exactly what was counted when the batch was formed.
        for (int b = 0; b < e.blockCount; ++b) {
            QUIL_V7EtBlock block;
            // Copied through a local block, so the byte area needs no particular alignment for the
            // block type.
            std::memcpy(&block, blocks.bytes + next, sizeof(block));
            next += sizeof(block);
            m_blkDataList.push_back(block);
        }
    }
    return EQuilAppStatusCode_Success;
}

// Writes the held entries and their blocks to the target, batch by batch. All checks on the data
// come before the first write. A batch that fails ends the run, and batches sent before it are not
// taken back here.
int CMultiRatEtV7::DownloadToFlash()
{
    m_message.clear();
    if (!m_isDataValid)
        return RefuseInvalidData();
    // After a read from the target or from a file the capability is already held, so this normally
    // returns at once and leaves the entries' block counts alone.
    if (!QueryBwInfo())
        return EQuilAppStatusCode_General_Error;
    // Created only after the refusals above and alive until the function returns, so it spans
    // every batch on both the success and the error paths.
    CCalDataIntegritySentry sentry;
    auto header = std::make_unique<QUIL_V7EtWriteHeader>();
    auto data = std::make_unique<QUIL_V7EtWriteData>();

    std::size_t blocks = 0;
    // Besides the batches this reports the total number of blocks they refer to, which is then
    // compared with the list.
    const std::vector<v7_bw::SBatch> batches =
        v7_bw::Batches(m_bwInfos, true, kMaxBlocksPerCall, QUIL_V7_ET_BATCH_BLOCKS, &blocks);
    // Each block access below is at.firstBlock + b without a check of its own; this comparison
    // keeps those indexes inside the list.
    if (blocks > m_blkDataList.size()) {
        m_message = QString::fromLatin1(v7_dpd_et_texts::kEtWriteSizeExceeds);
        return EQuilAppStatusCode_General_Error;
    }
    for (const v7_bw::SBatch& batch : batches) {
        std::memset(header.get(), 0, sizeof(*header));
        std::memset(data.get(), 0, sizeof(*data));
        // Counts positions within this batch's data area, while at.firstBlock counts within the
        // whole list. A batch that starts at list block 20 with a 3-block entry copies blocks 20
        // to 22 to positions 0 to 2.
        int next = 0;
        for (const v7_bw::SBatchEntry& at : batch.entries) {
            const SBwInfo& e = m_bwInfos[static_cast<std::size_t>(at.index)];
            // The entry count was zeroed with the header and doubles as the index of the next free
            // record, so it is raised only after the record has been filled.
            QUIL_V7EtEntry& record = header->entries[header->entryCount];
            record.paTempCompOptimized = e.paTempCompOptimized;
            record.paSectionNumber = e.paSectionNumber;
            record.etModeThreshold = e.etModeThreshold;
            record.band = e.band;
            record.compRoute = e.compRoute;
            record.blockCount = e.blockCount;
            record.etCalDone = e.etCalDone;
            record.bwValue = e.bwValue;
            record.delayKTrial = e.delayKTrial;
            record.delayKStep = e.delayKStep;
            record.delayKCbwBitmap = e.delayKCbwBitmap;
            record.algorithmControl = e.algorithmControl;
            std::memcpy(record.voltages, e.voltages, sizeof(record.voltages));
            header->ratCode = static_cast<std::uint16_t>(m_rat);
            ++header->entryCount;
            for (int b = 0; b < e.blockCount; ++b)
                data->blocks[next++] = m_blkDataList[at.firstBlock + static_cast<std::size_t>(b)];
        }
        if (ProcessSetDPDCommand(*header, *data) != 0)
            return EQuilAppStatusCode_General_CommandFailed;
    }
    return EQuilAppStatusCode_Success;
}

// Sends one prepared batch. As with reading, a zero result only says that the command went
// through; okFlag tells whether the target accepted the data, and its text then goes into the
// message.
int CMultiRatEtV7::ProcessSetDPDCommand(const QUIL_V7EtWriteHeader& header, const QUIL_V7EtWriteData& data)
{
    QUIL_V7EtWriteStatus status;
    std::memset(&status, 0, sizeof(status));
    const int result = QUIL_MMRf_SetEtCalibrationResult_V7_r(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs,
                                                             &header, &data, &status);
    if (result != 0) {
        m_message += CQuilDeviceCall::ResultMessage(result);
        return result;
    }
    if (status.okFlag == 0) {
        m_message += QLatin1String(v7_dpd_et_texts::kEtWriteStatus) +
                     v7_bw::BoundedText(status.statusText, sizeof(status.statusText));
        return EQuilAppStatusCode_General_Error;
    }
    return EQuilAppStatusCode_Success;
}

// False covers more than absent sections: a failed capability query, an empty entry list and a
// null file give it too. After a failed query m_message holds the reason.
bool CMultiRatEtV7::IsAnyEtSectionExist(TIniFile* file)
{
    m_message.clear();
    if (!QueryBwInfo() || m_bwInfos.empty() || file == nullptr)
        return false;
    return v7_bw::AnySectionExists(file, m_rat, m_bwInfos, v7_dpd_et_texts::kEtKind);
}

// Loads the entries found in the file in place of the held data. The section names depend on the
// target's capability, so the target must answer before the file can be searched.
int CMultiRatEtV7::ReadFromFile(TIniFile* file)
{
    // The held data counts as invalid from here on, even if the file turns out to be null or to
    // have no matching section.
    m_isDataValid = false;
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    m_message.clear();
    // A capability that was read but refused is a real error. When the query itself failed, no
    // section name can be formed, and that is reported as a missing section.
    if (!QueryBwInfo())
        return m_isBwInfoRefused ? EQuilAppStatusCode_General_Error : EQuilAppStatusCode_File_SectionNonExist;
    if (m_bwInfos.empty() || !IsAnyEtSectionExist(file))
        return EQuilAppStatusCode_File_SectionNonExist;
    if (!QueryBwInfo())
        return EQuilAppStatusCode_General_Error;
    // Emptied before the sections are read because each one appends its own blocks, which keeps
    // the list in entry order.
    m_blkDataList.clear();
    const auto readOne = [&](const char* section, SBwInfo& e) { return ReadFromFileSingleBw(section, file, e) == 0; };
    const bool read = v7_bw::ReadSections(file, m_rat, m_bwInfos, v7_dpd_et_texts::kEtKind, readOne, &m_isDataValid);
    return read ? EQuilAppStatusCode_Success : EQuilAppStatusCode_General_Error;
}

// Fills one entry from its section and appends its blocks. The control values come first, then the
// Tx compensation list, whose length decides the block count, and then the remaining lists, which
// are checked against that count. The entry is marked present only at the end, so a section
// refused halfway is not marked by this call.
int CMultiRatEtV7::ReadFromFileSingleBw(const char* section, TIniFile* file, SBwInfo& e)
{
    using namespace v7_dpd_et_texts;
    e.paTempCompOptimized = v7_bw::WrapScaled<std::uint8_t>(file->ReadInteger(section, kEtV7IntegerKeys[0], 0), 1);
    e.paSectionNumber = v7_bw::WrapScaled<std::uint8_t>(file->ReadInteger(section, kEtV7IntegerKeys[1], 0), 1);
    e.etModeThreshold = EtV7Word(file, section, kEtV7IntegerKeys[2]);
    e.etCalDone = EtV7Word(file, section, kEtV7IntegerKeys[3]);
    e.delayKTrial = EtV7Word(file, section, kEtV7IntegerKeys[4]);
    e.delayKStep = EtV7Word(file, section, kEtV7IntegerKeys[5]);
    e.delayKCbwBitmap = EtV7Word(file, section, kEtV7IntegerKeys[6]);
    e.algorithmControl = EtV7Word(file, section, kEtV7IntegerKeys[7]);
    int voltage = 0;
    for (const SEtV7VoltageKey& key : kEtV7VoltageKeys) {
        // The default serves keys of one and of two voltages: a single-voltage key takes just the
        // number at its start, which is 0.
        const std::string text = file->ReadString(section, key.key, "0,0");
        if (key.count == 1) {
            e.voltages[voltage++] = EtV7VoltageTenths(text);
            continue;
        }
        std::string texts[2];
        // Both strings are new for each key, so the second voltage cannot be left over from the
        // key before.
        ParseStringList(text.c_str(), texts, 2);
        e.voltages[voltage++] = EtV7VoltageTenths(texts[0]);
        e.voltages[voltage++] = EtV7VoltageTenths(texts[1]);
    }

    std::vector<double> txComp;
    const int txCompCount =
        v7_bw::ReadNumbers(file, section, "Tx compensation pa gain", "", 4 * QUIL_V7_BLOCK_TX_COMP, &txComp);
    // Whole blocks only. A list one value short of two blocks gives 1 here and is turned down by
    // the exact comparison further below.
    const int blocks = txCompCount / QUIL_V7_BLOCK_TX_COMP;
    if (blocks == 0) {
        m_message = QString::fromLatin1(kEtTxCompNotEnough);
        return EQuilAppStatusCode_General_Error;
    }
    // The count from the file replaces the one from the capability, and later downloads and file
    // writes go by it.
    e.blockCount = static_cast<std::uint16_t>(blocks);
    const std::size_t first = v7_bw::AppendZeroBlocks(m_blkDataList, blocks);
    // Blocks are reached through their position behind first. The list does not grow again in this
    // function, so references obtained here stay good.
    const auto block = [&](int b) -> QUIL_V7EtBlock& { return m_blkDataList[first + static_cast<std::size_t>(b)]; };

    // PA control and the temperature table: the same in every block. Short lists leave zeros.
    std::vector<double> values;
    // paControl holds prf and gain in turn: elements 0 and 2 are the two prf values, 1 and 3 the
    // two gains. They are stored in 1/32 steps, so 1.5 becomes 48.
    v7_bw::ReadNumbers(file, section, "Pa control prf", "0,0", 2, &values);
    block(0).paControl[0] = v7_bw::WrapScaled<std::int16_t>(values[0], 32);
    block(0).paControl[2] = v7_bw::WrapScaled<std::int16_t>(values[1], 32);
    v7_bw::ReadNumbers(file, section, "Pa control pa gain", "0,0", 2, &values);
    block(0).paControl[1] = v7_bw::WrapScaled<std::int16_t>(values[0], 32);
    block(0).paControl[3] = v7_bw::WrapScaled<std::int16_t>(values[1], 32);
    v7_bw::ReadNumbers(file, section, "Tx compensation pa gain pa 0 temperature", "0,0,0,0,0,0,0,0",
                       QUIL_V7_TEMPERATURES, &values);
    for (int i = 0; i < QUIL_V7_TEMPERATURES; ++i)
        block(0).txGainCompTemperature[i] = v7_bw::WrapScaled<std::int16_t>(values[static_cast<std::size_t>(i)], 32);
    // Everything from paControl to the end of the struct is copied from block 0, so a field added
    // behind paControl becomes shared by all blocks. The copy has to come after block 0's values
    // above and before the per-block lists below, or it would replace per-block values in that
    // part.
    constexpr std::size_t kSharedFrom = offsetof(QUIL_V7EtBlock, paControl);
    for (int b = 1; b < blocks; ++b)
        std::memcpy(reinterpret_cast<char*>(&block(b)) + kSharedFrom, reinterpret_cast<const char*>(&block(0)) + kSharedFrom,
                    sizeof(QUIL_V7EtBlock) - kSharedFrom);

    // Catches a list that does not end on a block boundary, since the division above dropped the
    // remainder.
    if (txCompCount != QUIL_V7_BLOCK_TX_COMP * blocks) {
        m_message = QString::asprintf(kEtTxCompAligned, QUIL_V7_BLOCK_TX_COMP * blocks, section);
        return EQuilAppStatusCode_General_Error;
    }
    v7_bw::StoreTxGainCompensation(txComp, blocks, block);

    // A list of perBlock values per block. exact: the values found (up to 32) must be exactly
    // perBlock x blocks; otherwise at least that many, the rest ignored.
    const auto list = [&](const std::string& key, int perBlock, bool exact, const char* format, int scale,
                          auto store) {
        const int expected = perBlock * blocks;
        // An exact list is read beyond what is expected so that surplus values are noticed: 2
        // blocks of 8 expect 16, and 17 are refused. Other lists are read only up to the expected
        // number.
        const int found =
            v7_bw::ReadNumbers(file, section, key.c_str(), "", exact ? kEtV7ExactLimit : expected, &values);
        if (exact ? found != expected : found < expected) {
            // The formats take different arguments: kEtListAligned starts with the key, the other
            // has no place for it. They are told apart by pointer, so callers must pass the
            // constant itself and a further format needs its own case here.
            m_message = format == kEtListAligned ? QString::asprintf(format, key.c_str(), expected, section)
                                                 : QString::asprintf(format, expected, section);
            return false;
        }
        // Values stand block after block in the list: with 8 per block, value 3 of block 1 is
        // element 11. The writer gathers them in the same order.
        for (int b = 0; b < blocks; ++b)
            for (int i = 0; i < perBlock; ++i)
                store(block(b), i, values[static_cast<std::size_t>(perBlock * b + i)], scale);
        return true;
    };
    const auto wrap8 = [](double v, int scale) { return v7_bw::WrapScaled<std::int8_t>(v, scale); };
    const auto wrap16 = [](double v, int scale) { return v7_bw::WrapScaled<std::int16_t>(v, scale); };
    const auto wrap32 = [](double v, int scale) { return v7_bw::WrapScaled<std::int32_t>(v, scale); };
    const char* const aligned = kEtListAligned;

    // The chain stops at the first bad list, so m_message names that one and is not overwritten by
    // a later key.
    if (!list("rg_la_zero_bw", v7_bw::kBlockValues, true, aligned, 1,
              [&](QUIL_V7EtBlock& k, int v, double x, int s) { k.zeroBw[v] = wrap8(x, s); }) ||
        !list("Algorithm Parameter0", v7_bw::kBlockValues, true, aligned, 1,
              [&](QUIL_V7EtBlock& k, int v, double x, int s) { k.algorithmParameter0[v] = wrap32(x, s); }) ||
        !list("Algorithm Parameter1", v7_bw::kBlockValues, true, aligned, 1,
              [&](QUIL_V7EtBlock& k, int v, double x, int s) { k.algorithmParameter1[v] = wrap32(x, s); }))
        return EQuilAppStatusCode_General_Error;
    // From here ok carries the result through the loops. It is tested in the innermost condition,
    // so after a failure the outer loops still turn but read nothing more. The gain compensation
    // is stored in 1/16 steps: 1.5 becomes 24.
    bool ok = true;
    for (int l = 0; ok && l < kEtV7Luts; ++l)
        ok = list(v7_bw::Key("LUT%d_GainComp_dB", l), v7_bw::kBlockValues, true, aligned, 16,
                  [&](QUIL_V7EtBlock& k, int v, double x, int s) { k.gainComp[v][l] = wrap8(x, s); });
    for (int l = 0; l < kEtV7Luts; ++l)
        for (int c = 0; ok && c < QUIL_V7_ET_GROUP_DELAY_CASES; ++c)
            ok = list(v7_bw::Key("LUT%d_Groupdelay_case%d", l, c), v7_bw::kBlockValues, true, aligned, 1,
                      [&](QUIL_V7EtBlock& k, int v, double x, int s) { k.groupDelay[v][l][c] = wrap16(x, s); });
    for (int l = 0; ok && l < kEtV7Luts; ++l)
        ok = list(v7_bw::Key("LUT%d_Txrf_gain_idx", l), v7_bw::kBlockValues, true, aligned, 1,
                  [&](QUIL_V7EtBlock& k, int v, double x, int s) { k.txrfGainIndex[v][l] = wrap8(x, s); });
    // From this group on a list may be longer than needed; the surplus is ignored, but too few
    // values still refuse the section.
    for (int l = 0; l < kEtV7Luts; ++l)
        for (int c = 0; ok && c < QUIL_V7_ET_CBWS; ++c)
            ok = list(v7_bw::Key("LUT%d_Cbw%d_PathDelay", l, c), v7_bw::kBlockValues, false, aligned, 1,
                      [&](QUIL_V7EtBlock& k, int v, double x, int s) { k.pathDelay[v][l][c] = wrap8(x, s); });
    for (int l = 0; l < kEtV7Luts; ++l)
        for (int n = 0; ok && n < QUIL_V7_ET_VINVPA_ENTRIES; ++n)
            ok = list(v7_bw::Key("LUT%d_VinVpaLut_entry%d", l, n), v7_bw::kBlockValues, false, aligned, 1,
                      [&](QUIL_V7EtBlock& k, int v, double x, int s) { k.vinVpaLut[v][l][n] = wrap8(x, s); });
    for (int l = 0; ok && l < kEtV7Luts; ++l)
        ok = list(v7_bw::Key("LUT%d_Poutmax", l), v7_bw::kBlockValues, false, aligned, 1,
                  [&](QUIL_V7EtBlock& k, int v, double x, int s) { k.poutMax[v][l] = wrap16(x, s); });
    for (int l = 0; l < kEtV7Luts; ++l)
        for (int d = 0; d < QUIL_V7_DEPTHS; ++d)
            for (int q = 0; ok && q < QUIL_V7_LUT_K; ++q)
                ok = list(v7_bw::Key("LUT%d_DPD_LUT_Depth%d %d", l, d, q), v7_bw::kBlockValues, false, aligned, 1,
                          [&](QUIL_V7EtBlock& k, int v, double x, int s) { k.dpdLut[v][l][d][q] = wrap32(x, s); });
    ok = ok && list("Tr Value", v7_bw::kBlockValues, false, kEtTrAligned, 1,
                    [&](QUIL_V7EtBlock& k, int v, double x, int s) { k.trValue[v] = wrap16(x, s); });
    // The edge lists hold kEdgeRegions values per block instead of kBlockValues. In lutEdge the
    // edge index comes before the LUT index, although the key names the LUT first.
    for (int l = 0; l < kEtV7Luts; ++l) {
        for (int g = 0; g < QUIL_V7_EDGES; ++g)
            for (int d = 0; d < QUIL_V7_DEPTHS; ++d)
                for (int q = 0; ok && q < QUIL_V7_LUT_K; ++q)
                    ok = list(v7_bw::Key("LUT%d_DPD_LUT_Edge%d_Depth%d %d", l, g, d, q), v7_bw::kEdgeRegions, false,
                              aligned, 1, [&](QUIL_V7EtBlock& k, int r, double x, int s) {
                                  k.edges[r].lutEdge[g][l][d][q] = wrap32(x, s);
                              });
        // These keys carry no LUT number and trValueEdge has no LUT index, so each pass of l reads
        // and stores the same values.
        for (int g = 0; ok && g < QUIL_V7_EDGES; ++g)
            ok = list(v7_bw::Key("Tr Value Edge%d", g), v7_bw::kEdgeRegions, false, aligned, 1,
                      [&](QUIL_V7EtBlock& k, int r, double x, int s) { k.edges[r].trValueEdge[g] = wrap16(x, s); });
    }
    if (!ok)
        return EQuilAppStatusCode_General_Error;
    e.present = true;
    return EQuilAppStatusCode_Success;
}

// Writes the held entries as sections. The data-valid flag is not consulted here; what can stop it
// is a null file, a failed capability query or entries that refer to more blocks than the list
// holds.
int CMultiRatEtV7::WriteToFile(TIniFile* file)
{
    m_message.clear();
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    if (!QueryBwInfo())
        return EQuilAppStatusCode_General_Error;
    const auto write = [&](const char* section, const SBwInfo& e, int first) {
        WriteToFileSingleBw(section, file, e, first);
    };
    if (!v7_bw::WriteSections(m_rat, m_bwInfos, m_blkDataList.size(), v7_dpd_et_texts::kEtKind, write)) {
        m_message = QString::fromLatin1(v7_dpd_et_texts::kEtWriteSizeExceeds);
        return EQuilAppStatusCode_File_OperateFailed;
    }
    return EQuilAppStatusCode_Success;
}

// Counterpart of ReadFromFileSingleBw: keys, value order and scales have to match it, or a written
// file will not load back the same. firstBlock is the position of the entry's first block in the
// whole list.
void CMultiRatEtV7::WriteToFileSingleBw(const char* section, TIniFile* file, const SBwInfo& e, int firstBlock)
{
    v7_bw::WriteSectionHead(file, section, m_rat, m_rfCapSet, e.compRoute);
    const int blocks = e.blockCount;
    const auto block = [&](int b) -> const QUIL_V7EtBlock& {
        return m_blkDataList[static_cast<std::size_t>(firstBlock + b)];
    };
    const auto write = [&](const std::string& key, const std::string& text) {
        file->WriteString(section, key.c_str(), text.c_str());
    };
    // Same order as kEtV7IntegerKeys, since the loop below pairs the two by index.
    const int integers[] = {e.paTempCompOptimized, e.paSectionNumber, e.etModeThreshold, e.etCalDone,
                            e.delayKTrial,         e.delayKStep,      e.delayKCbwBitmap, e.algorithmControl};
    for (int i = 0; i < 8; ++i)
        file->WriteInteger(section, kEtV7IntegerKeys[i], integers[i]);
    int voltage = 0;
    for (const SEtV7VoltageKey& key : kEtV7VoltageKeys) {
        std::string text;
        for (int i = 0; i < key.count; ++i)
            text += (i == 0 ? "" : ",") + v7_values::DcDcLevelText(e.voltages[voltage++]);
        write(key.key, text);
    }

    // PA control is written from block 0 alone, because the reader copies that block's values to
    // the others.
    const QUIL_V7EtBlock& head = block(0);
    // Negative values go out as their unsigned 16-bit pattern: a raw -32 becomes 65504, written as
    // 2047 after division by 32. Reading multiplies by 32 again and narrows back to -32.
    const auto unsignedWord = [](std::int16_t v) { return static_cast<std::uint16_t>(v); };
    write("Pa control prf",
          v7_bw::ScaledList(v7_bw::Gather(1, 2, [&](int, int i) { return unsignedWord(head.paControl[2 * i]); }), 32));
    write("Pa control pa gain",
          v7_bw::ScaledList(v7_bw::Gather(1, 2, [&](int, int i) { return unsignedWord(head.paControl[2 * i + 1]); }),
                            32));
    v7_bw::WriteTxGainCompensation(file, section, blocks, block);

    const auto perValue = [&](auto get) { return v7_bw::Gather(blocks, v7_bw::kBlockValues, get); };
    // Fields passed through u8 or u32 appear in the file as unsigned numbers, so a stored -1 is
    // written as 255 in 8 bits. The reader narrows to the field's width and gets the same bits
    // back.
    const auto u8 = [](std::int8_t v) { return static_cast<std::uint8_t>(v); };
    const auto u32 = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    write("rg_la_zero_bw", v7_bw::IntegerList(perValue([&](int b, int v) { return u8(block(b).zeroBw[v]); })));
    write("Algorithm Parameter0",
          v7_bw::IntegerList(perValue([&](int b, int v) { return u32(block(b).algorithmParameter0[v]); })));
    write("Algorithm Parameter1",
          v7_bw::IntegerList(perValue([&](int b, int v) { return u32(block(b).algorithmParameter1[v]); })));
    // Written signed, unlike the 8-bit fields around it, and divided by the 16 that the reader
    // multiplies by.
    for (int l = 0; l < kEtV7Luts; ++l)
        write(v7_bw::Key("LUT%d_GainComp_dB", l),
              v7_bw::ScaledList(perValue([&](int b, int v) { return block(b).gainComp[v][l]; }), 16));
    for (int l = 0; l < kEtV7Luts; ++l)
        for (int c = 0; c < QUIL_V7_ET_GROUP_DELAY_CASES; ++c)
            write(v7_bw::Key("LUT%d_Groupdelay_case%d", l, c),
                  v7_bw::IntegerList(perValue([&](int b, int v) { return block(b).groupDelay[v][l][c]; })));
    for (int l = 0; l < kEtV7Luts; ++l)
        write(v7_bw::Key("LUT%d_Txrf_gain_idx", l),
              v7_bw::IntegerList(perValue([&](int b, int v) { return u8(block(b).txrfGainIndex[v][l]); })));
    for (int l = 0; l < kEtV7Luts; ++l)
        for (int c = 0; c < QUIL_V7_ET_CBWS; ++c)
            write(v7_bw::Key("LUT%d_Cbw%d_PathDelay", l, c),
                  v7_bw::IntegerList(perValue([&](int b, int v) { return block(b).pathDelay[v][l][c]; })));
    for (int l = 0; l < kEtV7Luts; ++l)
        for (int n = 0; n < QUIL_V7_ET_VINVPA_ENTRIES; ++n)
            write(v7_bw::Key("LUT%d_VinVpaLut_entry%d", l, n),
                  v7_bw::IntegerList(perValue([&](int b, int v) { return u8(block(b).vinVpaLut[v][l][n]); })));
    for (int l = 0; l < kEtV7Luts; ++l)
        write(v7_bw::Key("LUT%d_Poutmax", l),
              v7_bw::IntegerList(perValue([&](int b, int v) { return block(b).poutMax[v][l]; })));
    for (int l = 0; l < kEtV7Luts; ++l)
        for (int d = 0; d < QUIL_V7_DEPTHS; ++d)
            for (int q = 0; q < QUIL_V7_LUT_K; ++q)
                write(v7_bw::Key("LUT%d_DPD_LUT_Depth%d %d", l, d, q),
                      v7_bw::IntegerList(perValue([&](int b, int v) { return u32(block(b).dpdLut[v][l][d][q]); })));
    write("Tr Value", v7_bw::IntegerList(perValue([&](int b, int v) { return block(b).trValue[v]; })));
    // Same gathering as perValue but with the edge regions as inner count, matching the reader's
    // perBlock of kEdgeRegions.
    const auto perEdge = [&](auto get) { return v7_bw::Gather(blocks, v7_bw::kEdgeRegions, get); };
    for (int l = 0; l < kEtV7Luts; ++l) {
        for (int g = 0; g < QUIL_V7_EDGES; ++g)
            for (int d = 0; d < QUIL_V7_DEPTHS; ++d)
                for (int q = 0; q < QUIL_V7_LUT_K; ++q)
                    write(v7_bw::Key("LUT%d_DPD_LUT_Edge%d_Depth%d %d", l, g, d, q),
                          v7_bw::IntegerList(perEdge([&](int b, int r) { return u32(block(b).edges[r].lutEdge[g][l][d][q]); })));
        for (int g = 0; g < QUIL_V7_EDGES; ++g)
            write(v7_bw::Key("Tr Value Edge%d", g),
                  v7_bw::IntegerList(perEdge([&](int b, int r) { return block(b).edges[r].trValueEdge[g]; })));
    }
}
