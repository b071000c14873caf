// Record lists read and written through the simulated target: round trips that survive a new
// run, the stop rules for invalid entries and failed records, the C2K record calls, the done
// signals and the TX IQ record format.
#include <array>
#include <ostream>
#include <cstring>
#include <vector>

#include <QSignalSpy>

#include "nvram/CNvramMan.h"
#include "NvramTestProfiles.h"
#include "testsupport/CConnectedTest.h"

namespace {

constexpr char kPairLid[] = "TEST_PAIR_LID";
constexpr char kImeiLid[] = "NVRAM_EF_IMEI_IMEISV_LID";

// Owns the arrays of a record list.
struct SRecords {
    std::vector<const char*> lids;
    std::vector<std::uint16_t> indexes;
    std::vector<std::int32_t> sizes;
    std::vector<std::vector<std::uint8_t>> data;
    std::vector<std::uint8_t*> buffers;

    void Add(const char* lid, std::uint16_t index, std::vector<std::uint8_t> bytes)
    {
        lids.push_back(lid);
        indexes.push_back(index);
        sizes.push_back(static_cast<std::int32_t>(bytes.size()));
        data.push_back(std::move(bytes));
    }
    SNvramRecordList List()
    {
        buffers.clear();
        for (auto& bytes : data)
            buffers.push_back(bytes.empty() ? nullptr : bytes.data());
        return SNvramRecordList{static_cast<std::int32_t>(lids.size()), lids.data(), indexes.data(), sizes.data(),
                                buffers.data()};
    }
};

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<std::uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

class NvramManTest : public CConnectedTest {};

TEST_F(NvramManTest, WrittenRecordsReadBackInALaterRun)
{
    ConnectWith(kNvramPhoneProfile);
    CNvramMan man;
    SRecords write;
    write.Add(kPairLid, 1, Bytes({1, 2, 3, 4, 5, 6, 7, 8}));
    write.Add(kPairLid, 3, Bytes({9, 9, 9, 9, 0, 0, 0, 1}));
    write.Add(kImeiLid, 2, Bytes({0x21, 0x43, 0x65, 0x87, 0x09, 0x21, 0x43, 0xF5, 0x01, 0x00}));
    ASSERT_EQ(man.WriteNvram(write.List()), 0);
    EXPECT_EQ(EntriesOf("QuilCore_NVRAM_Write_r").size(), 3u);
    for (const auto& entry : EntriesOf("QuilCore_NVRAM_Write_r"))
        EXPECT_EQ(entry.timeoutMs, CNvramMan::kTimeoutMs);

    // A new run of the program against the same target.
    Disconnect();
    quilsim::Reset();
    UseStateFolder();
    ConnectWith(kNvramPhoneProfile);
    SRecords read;
    read.Add(kPairLid, 1, std::vector<std::uint8_t>(8, 0xEE));
    read.Add(kPairLid, 2, std::vector<std::uint8_t>(8, 0xEE));  // never written: the default, zeros
    read.Add(kPairLid, 3, std::vector<std::uint8_t>(8, 0xEE));
    read.Add(kImeiLid, 2, std::vector<std::uint8_t>(10, 0xEE));
    ASSERT_EQ(man.ReadNvram(read.List()), 0);
    EXPECT_EQ(read.data[0], write.data[0]);
    EXPECT_EQ(read.data[1], std::vector<std::uint8_t>(8, 0));
    EXPECT_EQ(read.data[2], write.data[1]);
    EXPECT_EQ(read.data[3], write.data[2]);
}

TEST_F(NvramManTest, EachCallEmitsItsDoneSignalOnceWithTheResult)
{
    ConnectWith(kNvramPhoneProfile);
    CNvramMan man;
    QSignalSpy readSpy(&man, &CNvramMan::Signal_ReadNvramDone);
    QSignalSpy writeSpy(&man, &CNvramMan::Signal_WriteNvramDone);
    // The write's signal comes while the integrity recording still runs.
    int stopsAtSignal = -1;
    QObject::connect(&man, &CNvramMan::Signal_WriteNvramDone, &man,
                     [&] { stopsAtSignal = quilsim::CallCount("QUIL_MISC_CalDataIntegrity_StopRec_Ex_r"); });

    SRecords records;
    records.Add(kPairLid, 1, Bytes({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(man.WriteNvram(records.List()), 0);
    ASSERT_EQ(writeSpy.count(), 1);
    EXPECT_EQ(writeSpy.at(0).at(0).toInt(), 0);
    EXPECT_EQ(stopsAtSignal, 0);
    EXPECT_EQ(quilsim::CallCount("QUIL_MISC_CalDataIntegrity_StopRec_Ex_r"), 1);

    SRecords unknown;
    unknown.Add("NO_SUCH_LID", 1, std::vector<std::uint8_t>(4));
    const int result = man.ReadNvram(unknown.List());
    EXPECT_EQ(result, QUIL_CORE_NOT_FOUND);
    ASSERT_EQ(readSpy.count(), 1);
    EXPECT_EQ(readSpy.at(0).at(0).toInt(), result);
}

TEST_F(NvramManTest, EmptyListSucceedsAndStillRunsTheRecording)
{
    ConnectWith(kNvramPhoneProfile);
    CNvramMan man;
    QSignalSpy readSpy(&man, &CNvramMan::Signal_ReadNvramDone);
    QSignalSpy writeSpy(&man, &CNvramMan::Signal_WriteNvramDone);
    EXPECT_EQ(man.ReadNvram(SNvramRecordList{}), 0);
    EXPECT_EQ(man.WriteNvram(SNvramRecordList{}), 0);
    EXPECT_EQ(readSpy.count(), 1);
    ASSERT_EQ(writeSpy.count(), 1);
    EXPECT_EQ(writeSpy.at(0).at(0).toInt(), 0);
    EXPECT_EQ(CallsAmong({"QUIL_MISC_CalDataIntegrity_StartRec_Ex_r", "QuilCore_NVRAM_Write_r",
                          "QUIL_MISC_CalDataIntegrity_StopRec_Ex_r"}),
              (std::vector<std::string>{"QUIL_MISC_CalDataIntegrity_StartRec_Ex_r",
                                        "QUIL_MISC_CalDataIntegrity_StopRec_Ex_r"}));
}

struct SInvalidEntryCase {
    const char* name;
    const char* lid;
    std::uint16_t index;
    std::int32_t size;
    bool nullBuffer;
};

void PrintTo(const SInvalidEntryCase& c, std::ostream* os)
{
    *os << c.name;
}

class NvramManInvalidEntryTest : public CConnectedTest, public ::testing::WithParamInterface<SInvalidEntryCase> {};

// The entries before an invalid one are handled; it and those after are not.
TEST_P(NvramManInvalidEntryTest, StopsTheListWithOne)
{
    const SInvalidEntryCase& c = GetParam();
    ConnectWith(kNvramPhoneProfile);
    CNvramMan man;
    SRecords seed;
    seed.Add(kPairLid, 1, Bytes({1, 1, 1, 1, 1, 1, 1, 1}));
    seed.Add(kPairLid, 3, Bytes({3, 3, 3, 3, 3, 3, 3, 3}));
    ASSERT_EQ(man.WriteNvram(seed.List()), 0);
    quilsim::ClearJournal();

    SRecords read;
    read.Add(kPairLid, 1, std::vector<std::uint8_t>(8, 0));
    read.Add(c.lid, c.index, c.nullBuffer ? std::vector<std::uint8_t>() : std::vector<std::uint8_t>(8, 0));
    read.sizes[1] = c.size;
    read.Add(kPairLid, 3, std::vector<std::uint8_t>(8, 0));
    QSignalSpy spy(&man, &CNvramMan::Signal_ReadNvramDone);
    EXPECT_EQ(man.ReadNvram(read.List()), 1);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
    EXPECT_EQ(read.data[0], seed.data[0]);
    EXPECT_EQ(read.data[2], std::vector<std::uint8_t>(8, 0));
    EXPECT_EQ(EntriesOf("QuilCore_NVRAM_Read_r").size(), 1u);

    // The same list written: the first record goes out, the rest does not.
    quilsim::ClearJournal();
    read.data[0] = Bytes({7, 7, 7, 7, 7, 7, 7, 7});
    EXPECT_EQ(man.WriteNvram(read.List()), 1);
    EXPECT_EQ(EntriesOf("QuilCore_NVRAM_Write_r").size(), 1u);
}

std::vector<NvramManInvalidEntryTest::ParamType> EntriesOfNvramManInvalidEntryTest()
{
    return {
        SInvalidEntryCase{"RecordIndexZero", kPairLid, 0, 8, false},
        SInvalidEntryCase{"NullLid", nullptr, 2, 8, false},
        SInvalidEntryCase{"SizeZero", kPairLid, 2, 0, false},
        SInvalidEntryCase{"NullBuffer", kPairLid, 2, 8, true}
    };
}

INSTANTIATE_TEST_SUITE_P(Entries, NvramManInvalidEntryTest,
                         ::testing::ValuesIn(EntriesOfNvramManInvalidEntryTest()),
                         [](const ::testing::TestParamInfo<SInvalidEntryCase>& info) { return info.param.name; });

TEST_F(NvramManTest, FailedRecordEndsTheListWithoutRollback)
{
    ConnectWith(kNvramPhoneProfile);
    CNvramMan man;
    std::string error;
    ASSERT_TRUE(quilsim::SetFaults("QuilCore_NVRAM_Write_r=5@2", &error)) << error;
    SRecords records;
    records.Add(kPairLid, 1, Bytes({1, 2, 3, 4, 5, 6, 7, 8}));
    records.Add(kPairLid, 2, Bytes({2, 2, 2, 2, 2, 2, 2, 2}));
    records.Add(kPairLid, 3, Bytes({3, 3, 3, 3, 3, 3, 3, 3}));
    QSignalSpy spy(&man, &CNvramMan::Signal_WriteNvramDone);
    EXPECT_EQ(man.WriteNvram(records.List()), QUIL_CORE_TIMEOUT);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), QUIL_CORE_TIMEOUT);
    EXPECT_EQ(EntriesOf("QuilCore_NVRAM_Write_r").size(), 2u);
    // The recording was closed although the write failed.
    EXPECT_EQ(quilsim::CallCount("QUIL_MISC_CalDataIntegrity_StopRec_Ex_r"), 1);
    quilsim::ClearFaults();

    ASSERT_TRUE(quilsim::SetFaults("QuilCore_NVRAM_Read_r=9@2", &error)) << error;
    SRecords read;
    read.Add(kPairLid, 1, std::vector<std::uint8_t>(8, 0));
    read.Add(kPairLid, 2, std::vector<std::uint8_t>(8, 0xAA));
    read.Add(kPairLid, 3, std::vector<std::uint8_t>(8, 0xAA));
    EXPECT_EQ(man.ReadNvram(read.List()), QUIL_CORE_FILE_ERROR);
    EXPECT_EQ(read.data[0], records.data[0]);  // written before the failure, kept
    EXPECT_EQ(read.data[1], std::vector<std::uint8_t>(8, 0xAA));  // untouched by the failed call
    EXPECT_EQ(read.data[2], std::vector<std::uint8_t>(8, 0xAA));
    quilsim::ClearFaults();

    SRecords after;
    after.Add(kPairLid, 2, std::vector<std::uint8_t>(8, 0xAA));
    after.Add(kPairLid, 3, std::vector<std::uint8_t>(8, 0xAA));
    ASSERT_EQ(man.ReadNvram(after.List()), 0);
    EXPECT_EQ(after.data[0], std::vector<std::uint8_t>(8, 0));  // never reached the target
    EXPECT_EQ(after.data[1], std::vector<std::uint8_t>(8, 0));
}

struct SDeviceCheckCase {
    const char* name;
    const char* lid;
    std::uint16_t index;
    int bytes;
    bool write;
    int expected;
};

void PrintTo(const SDeviceCheckCase& c, std::ostream* os)
{
    *os << c.name;
}

class NvramManDeviceCheckTest : public CConnectedTest, public ::testing::WithParamInterface<SDeviceCheckCase> {};

// The target checks sizes and indices like a device: a record never spills past its end.
TEST_P(NvramManDeviceCheckTest, RefusesWhatDoesNotFitTheRecord)
{
    const SDeviceCheckCase& c = GetParam();
    ConnectWith(kNvramPhoneProfile);
    CNvramMan man;
    SRecords records;
    records.Add(c.lid, c.index, std::vector<std::uint8_t>(static_cast<std::size_t>(c.bytes), 0x5A));
    EXPECT_EQ(c.write ? man.WriteNvram(records.List()) : man.ReadNvram(records.List()), c.expected);
    if (!c.write) {
        EXPECT_EQ(records.data[0], std::vector<std::uint8_t>(static_cast<std::size_t>(c.bytes), 0x5A));
    }
}

std::vector<NvramManDeviceCheckTest::ParamType> RecordsOfNvramManDeviceCheckTest()
{
    return {
        SDeviceCheckCase{"WriteLongerThanRecord", kPairLid, 1, 9, true, QUIL_CORE_INVALID_ARGUMENT},
        SDeviceCheckCase{"WriteShorterThanRecord", kPairLid, 1, 7, true, QUIL_CORE_INVALID_ARGUMENT},
        SDeviceCheckCase{"WriteBeyondRecordCount", kPairLid, 4, 8, true, QUIL_CORE_INVALID_ARGUMENT},
        SDeviceCheckCase{"WriteUnknownLid", "NO_SUCH_LID", 1, 8, true, QUIL_CORE_NOT_FOUND},
        SDeviceCheckCase{"ReadIntoSmallerBuffer", kPairLid, 1, 7, false, QUIL_CORE_BUFFER_TOO_SMALL},
        SDeviceCheckCase{"ReadBeyondRecordCount", kImeiLid, 3, 10, false, QUIL_CORE_INVALID_ARGUMENT}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Records, NvramManDeviceCheckTest,
    ::testing::ValuesIn(RecordsOfNvramManDeviceCheckTest()),
    [](const ::testing::TestParamInfo<SDeviceCheckCase>& info) { return info.param.name; });

TEST_F(NvramManTest, C2kModemUsesItsOwnRecordCalls)
{
    ConnectWith(kNvramC2kProfile);
    CNvramMan man;
    SRecords records;
    records.Add(kPairLid, 1, Bytes({1, 2, 3, 4, 5, 6, 7, 8}));
    records.Add(kPairLid, 2, Bytes({8, 7, 6, 5, 4, 3, 2, 1}));
    ASSERT_EQ(man.WriteNvram(records.List()), 0);
    SRecords read;
    read.Add(kPairLid, 2, std::vector<std::uint8_t>(8, 0));
    ASSERT_EQ(man.ReadNvram(read.List()), 0);
    EXPECT_EQ(read.data[0], records.data[1]);
    EXPECT_EQ(EntriesOf("QuilCore_C2K_NVRAM_Write_r").size(), 2u);
    EXPECT_EQ(EntriesOf("QuilCore_C2K_NVRAM_Read_r").size(), 1u);
    EXPECT_TRUE(EntriesOf("QuilCore_NVRAM_Write_r").empty());
    EXPECT_TRUE(EntriesOf("QuilCore_NVRAM_Read_r").empty());
    // The service type is asked for every record.
    EXPECT_EQ(quilsim::CallCount("QuilConn_GetMdSrv"), 3);
}

struct STxIqCase {
    const char* name;
    const char* lidSection;
    int expected;
};

void PrintTo(const STxIqCase& c, std::ostream* os)
{
    *os << c.name;
}

class NvramManTxIqFormatTest : public CConnectedTest, public ::testing::WithParamInterface<STxIqCase> {};

TEST_P(NvramManTxIqFormatTest, FollowsTheFieldsOfTheDatabase)
{
    ConnectWith(std::string(kNvramPhoneProfile) + GetParam().lidSection);
    CNvramMan man;
    EXPECT_EQ(man.GetGsmTxIqFormat(), GetParam().expected);
    EXPECT_EQ(man.TxIqFormat(), GetParam().expected);
}

std::vector<NvramManTxIqFormatTest::ParamType> FormatsOfNvramManTxIqFormatTest()
{
    return {
        STxIqCase{"BuiltInHasCoarseDc", "", 3},
        STxIqCase{"RcSelectOnly",
                  "\n[NvramLid NVRAM_EF_L1_TXIQ_LID]\nSize = 12\n"
                  "Field = BBTXParameters.bbtx_calrcsel, uint8, 2\n"
                  "Field = BBTXParameters.bbtx_trimI, int8, 3\n",
                  2},
        STxIqCase{"Neither", "\n[NvramLid NVRAM_EF_L1_TXIQ_LID]\nSize = 12\nField = BBTXParameters.bbtx_trimI, int8, 3\n", 1},
        STxIqCase{"NoLid", "\n[NvramLid NVRAM_EF_L1_TXIQ_LID]\nRemove = true\n", 1}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Formats, NvramManTxIqFormatTest,
    ::testing::ValuesIn(FormatsOfNvramManTxIqFormatTest()),
    [](const ::testing::TestParamInfo<STxIqCase>& info) { return info.param.name; });

TEST_F(NvramManTest, PostDownloadCommandReportsNothing)
{
    ConnectWith(kNvramPhoneProfile);
    CNvramMan man;
    man.SendPostDownloadCommand();
    const auto calls = EntriesOf("QuilCore_MMRF_PostDownload_r");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].timeoutMs, CNvramMan::kTimeoutMs);
    EXPECT_EQ(calls[0].result, 0);

    std::string error;
    ASSERT_TRUE(quilsim::SetFaults("QuilCore_MMRF_PostDownload_r=1", &error)) << error;
    man.SendPostDownloadCommand();  // a failure goes unreported by design
    EXPECT_EQ(EntriesOf("QuilCore_MMRF_PostDownload_r").back().result, 1);
}

}  // namespace
