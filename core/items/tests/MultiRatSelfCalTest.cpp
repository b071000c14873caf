// The multi-RAT self-calibration items of both generations and their shared LID table: round
// trips per RAT, the batch splits, the file texts and every refusal of what the target reports.
#include <cstring>
#include <string>

#include "C2kItemsTestBase.h"
#include "items/multirat/CMultiRatSelfCal.h"
#include "items/multirat/CMultiRatSelfCalV2.h"
#include "items/multirat/CSelfCalLidTable.h"
#include "QuilCoreSelfCal.h"

using namespace c2k_items_test;

namespace {

// A phone with GSM and C2K LIDs of both generations.
constexpr const char kSelfCalProfile[] = R"INI(
[Target]
Name = Self-cal test phone
Modems = 1

[Modem0]
ServiceType = 1
Rats = GSM, WCDMA, LTE

[Capability.MMRF]
SelfCalLid = GSM, GSM_TX_DC, 3
SelfCalLid = GSM, GSM_RX_IQ, 5
SelfCalLid = C2K, C2K_POC_A, 4
SelfCalLidV2 = GSM, 7, GSM_V2_A, 3
SelfCalLidV2 = GSM, 255, GSM_V2_B, 6
SelfCalLidV2 = C2K, 0, C2K_V2_A, 2
)INI";

const QString kC2kSection = QString::fromUtf8("C2K RF SELF CAIBRATION");

class MultiRatSelfCalTest : public CC2kItemsTestBase {};

std::vector<std::pair<int, int>> Split(const std::vector<std::uint32_t>& lengths, CSelfCalLidTable::SLimits limits)
{
    CSelfCalLidTable table(CSelfCalLidTable::EGeneration::V2);
    for (std::uint32_t length : lengths)
        table.Add(0, "LID", 4, length);
    std::vector<std::pair<int, int>> batches;
    for (const CSelfCalLidTable::SBatch& b : table.Batches(limits))
        batches.emplace_back(b.first, b.count);
    return batches;
}

}  // namespace

TEST_F(MultiRatSelfCalTest, BothGenerationsMakeTheRoundTripPerRat)
{
    struct SCase {
        const char* what;
        ItemFactory make;
    };
    const SCase cases[] = {
        {"first generation, GSM", [] { return std::unique_ptr<ICalItemByL1Operation>(new CMultiRatSelfCal(0)); }},
        {"first generation, C2K", [] { return std::unique_ptr<ICalItemByL1Operation>(new CMultiRatSelfCal(2)); }},
        {"second generation, GSM", [] { return std::unique_ptr<ICalItemByL1Operation>(new CMultiRatSelfCalV2(0)); }},
        {"second generation, C2K", [] { return std::unique_ptr<ICalItemByL1Operation>(new CMultiRatSelfCalV2(2)); }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        RoundTrip(kSelfCalProfile, c.make);
    }
}

TEST_F(MultiRatSelfCalTest, BatchSplits)
{
    const CSelfCalLidTable::SLimits v2 = CMultiRatSelfCalV2::kBatchLimits;
    using Batches = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Split({40000, 20000, 30000}, v2), (Batches{{0, 2}, {2, 1}}));
    EXPECT_EQ(Split({61000, 500}, v2), (Batches{{0, 1}, {1, 1}}));
    EXPECT_EQ(Split(std::vector<std::uint32_t>(20, 10), v2), (Batches{{0, 16}, {16, 4}}));
    EXPECT_EQ(Split({61440, 1}, v2), (Batches{{0, 1}, {1, 1}}));
    EXPECT_EQ(Split({}, v2), Batches{});
    // The first generation moves one LID per command.
    EXPECT_EQ(Split({3, 4, 5}, {1, QUIL_SELFCAL_V1_MAX_DATA}), (Batches{{0, 1}, {1, 1}, {2, 1}}));
}

TEST_F(MultiRatSelfCalTest, BatchesReachTheTarget)
{
    ConnectFresh("[Capability.MMRF]\nSelfCalLidV2 = C2K, 1, A, 40000\nSelfCalLidV2 = C2K, 2, B, 20000\n"
                 "SelfCalLidV2 = C2K, 3, C, 30000\n");
    CMultiRatSelfCalV2 selfCal(2);
    ASSERT_EQ(selfCal.UploadFromFlash(), 0) << selfCal.GetMessage().toStdString();
    EXPECT_EQ(CountOf("QuilCore_SelfCal_ReadBatchV2"), 2);
    EXPECT_TRUE(WasCalledWith("QuilCore_SelfCal_ReadBatchV2", "mask=0x4;n=2;lids=0 1;bytes=60000"));
    EXPECT_TRUE(WasCalledWith("QuilCore_SelfCal_ReadBatchV2", "n=1;lids=2;bytes=30000"));
    ASSERT_EQ(selfCal.DownloadToFlash(), 0);
    const auto writes = EntriesOf("QuilCore_SelfCal_WriteBatchV2");
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].timeoutMs, 20000);
    // The writes run inside the integrity recording.
    EXPECT_EQ(CountOf("QUIL_MISC_CalDataIntegrity_StartRec_Ex_r") + CountOf("QUIL_MISC_CalDataIntegrity_StartRec_r"), 1);
}

TEST_F(MultiRatSelfCalTest, FileValueLengths)
{
    ConnectFresh(kSelfCalProfile);
    struct SCase {
        const char* value;
        int v1Result;  // C2K_POC_A is 4 bytes in the first generation
        int v2Result;  // C2K_V2_A is 2 bytes in the second
    };
    const SCase cases[] = {
        {"0A FF", 0, 0},
        {"0A FF ", 0, 0},
        {"0A FF 10", 0, 1},
        {"0A FF 10 20 30", 1, 1},
        {"0A:FF", 1, 1},
        {"0AFF", 1, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.value);
        CMultiRatSelfCal v1(2);
        auto in1 = OpenIni(QString::fromUtf8("v1.ini"), QByteArray("[C2K RF SELF CAIBRATION]\nC2K_POC_A=") + c.value + "\n");
        EXPECT_EQ(v1.ReadFromFile(in1.get()), c.v1Result);
        CMultiRatSelfCalV2 v2(2);
        auto in2 = OpenIni(QString::fromUtf8("v2.ini"), QByteArray("[C2K RF SELF CAIBRATION]\nC2K_V2_A=") + c.value + "\n");
        EXPECT_EQ(v2.ReadFromFile(in2.get()), c.v2Result);
    }

    // A shorter value after a full one: the record's tail is zero, not the earlier value's.
    {
        CMultiRatSelfCal first(2);
        auto full = OpenIni(QString::fromUtf8("full.ini"), "[C2K RF SELF CAIBRATION]\nC2K_POC_A=01 02 03 04\n");
        ASSERT_EQ(first.ReadFromFile(full.get()), 0);
        auto shorter = OpenIni(QString::fromUtf8("short.ini"), "[C2K RF SELF CAIBRATION]\nC2K_POC_A=0A FF\n");
        ASSERT_EQ(first.ReadFromFile(shorter.get()), 0);
        auto out = OpenIni(QString::fromUtf8("out.ini"), QByteArray());
        ASSERT_EQ(first.WriteToFile(out.get()), 0) << first.GetMessage().toStdString();
        EXPECT_EQ(out->ReadString(kC2kSection.toStdString().c_str(), "C2K_POC_A", ""), "0A FF 00 00");
    }

    CMultiRatSelfCal v1(2);
    auto longer = OpenIni(QString::fromUtf8("long.ini"), "[C2K RF SELF CAIBRATION]\nC2K_POC_A=00 01 02 03 04\n");
    EXPECT_EQ(v1.ReadFromFile(longer.get()), 1);
    EXPECT_EQ(v1.GetMessage(), "Execution Error : The data length (5) of Key value [C2K_POC_A] under Section [C2K RF SELF "
                               "CAIBRATION] \nis larger than data length (4) which reported from Dut. Please Check the "
                               "INI/Cal file.\n");
    auto missing = OpenIni(QString::fromUtf8("missing.ini"), "[C2K RF SELF CAIBRATION]\nOther=00\n");
    EXPECT_EQ(v1.ReadFromFile(missing.get()), 52);
    EXPECT_EQ(v1.GetMessage(), "Execution Error : The Key value [C2K_POC_A] does not exist under Section [C2K RF SELF "
                               "CAIBRATION].\nPlease Check the INI/Cal file.\n");
    auto bad = OpenIni(QString::fromUtf8("bad.ini"), "[C2K RF SELF CAIBRATION]\nC2K_POC_A=0A:FF\n");
    EXPECT_EQ(v1.ReadFromFile(bad.get()), 1);
    EXPECT_EQ(v1.GetMessage(), "Transform the text to the binary data failed.");

    CMultiRatSelfCalV2 v2(2);
    auto three = OpenIni(QString::fromUtf8("three.ini"), "[C2K RF SELF CAIBRATION]\nC2K_V2_A=0A FF 10\n");
    EXPECT_EQ(v2.ReadFromFile(three.get()), 1);
    EXPECT_EQ(v2.GetMessage(), "Execution Warning : The data length (3) of Key value [C2K_V2_A] under Section [C2K RF "
                               "SELF CAIBRATION] \nis inconsistent with the data length (2) which reported from Dut. "
                               "Please Check the INI/Cal file.\n");
    EXPECT_EQ(v2.ReadFromFile(missing.get()), 52);
    EXPECT_EQ(v2.GetMessage(), "Execution Warning : The Key value [C2K_V2_A] does not exist under Section [C2K RF SELF "
                               "CAIBRATION].\nPlease Check the INI/Cal file.\n");
    EXPECT_FALSE(v2.IsDataValid());
    EXPECT_EQ(v2.DownloadToFlash(), 2);
}

TEST_F(MultiRatSelfCalTest, FilesWrittenPerRat)
{
    ConnectFresh(kSelfCalProfile);
    CMultiRatSelfCal gsm(0);
    auto out = OpenIni(QString::fromUtf8("out.ini"));
    // Right after the collection the buffers hold zeros.
    ASSERT_EQ(gsm.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("GSM RF SELF CAIBRATION", "GSM_RX_IQ", ""), "00 00 00 00 00");
    EXPECT_TRUE(out->KeyExists("GSM RF SELF CAIBRATION", "RF Chip ID"));
    CMultiRatSelfCalV2 c2k(2);
    ASSERT_EQ(c2k.WriteToFile(out.get()), 0);
    EXPECT_TRUE(out->KeyExists("C2K RF SELF CAIBRATION", "C2K_V2_A"));
    EXPECT_FALSE(out->KeyExists("C2K RF SELF CAIBRATION", "RF Chip ID"));
    EXPECT_TRUE(c2k.IsAnySelfCalSectionExist(out.get()));
    EXPECT_FALSE(CMultiRatSelfCalV2(3).IsAnySelfCalSectionExist(out.get()));
    EXPECT_FALSE(c2k.IsAnySelfCalSectionExist(nullptr));

    // Names are taken by id: id 255 is the last entry of the name table.
    ASSERT_EQ(CMultiRatSelfCalV2(0).WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("GSM RF SELF CAIBRATION", "GSM_V2_B", ""), "00 00 00 00 00 00");
}

TEST_F(MultiRatSelfCalTest, NoLidsAndCountsThatDisagree)
{
    ConnectFresh("[Capability.MMRF]\nSelfCalLid = none\nSelfCalLidV2 = none\n");
    CMultiRatSelfCal v1(2);
    CMultiRatSelfCalV2 v2(2);
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[C2K RF SELF CAIBRATION]\n");
    for (ICalItemByL1Operation* item : {static_cast<ICalItemByL1Operation*>(&v1), static_cast<ICalItemByL1Operation*>(&v2)}) {
        EXPECT_EQ(item->UploadFromFlash(), 0);
        EXPECT_EQ(item->ReadFromFile(in.get()), 0);
        EXPECT_EQ(item->DownloadToFlash(), 0);
        auto out = OpenIni(QString::fromUtf8("out.ini"));
        EXPECT_EQ(item->WriteToFile(out.get()), 0);
        EXPECT_FALSE(out->SectionExists("C2K RF SELF CAIBRATION"));
    }

    const QString failed = QString::fromUtf8("Failed to collect self-cal LID info of ") + kC2kSection;
    ConnectFresh(std::string(kSelfCalProfile) + "SelfCalNamesCount = 9\n");
    CMultiRatSelfCal v1Mismatch(2);
    CMultiRatSelfCalV2 v2Mismatch(2);
    for (ICalItemByL1Operation* item :
         {static_cast<ICalItemByL1Operation*>(&v1Mismatch), static_cast<ICalItemByL1Operation*>(&v2Mismatch)}) {
        EXPECT_EQ(item->UploadFromFlash(), 1);
        EXPECT_EQ(item->GetMessage(), failed);
        EXPECT_EQ(item->ReadFromFile(in.get()), 1);
        auto out = OpenIni(QString::fromUtf8("out.ini"));
        EXPECT_EQ(item->WriteToFile(out.get()), 1);
        EXPECT_EQ(item->GetMessage(), failed);
    }

    // A target that is not connected.
    Disconnect();
    CMultiRatSelfCalV2 offline(2);
    EXPECT_EQ(offline.ReadFromFile(in.get()), 1);
    EXPECT_EQ(offline.GetMessage(), failed);
}

TEST_F(MultiRatSelfCalTest, ResetDataCollectsTheListAgain)
{
    ConnectFresh(kSelfCalProfile);
    CMultiRatSelfCal v1(0);
    CMultiRatSelfCalV2 v2(0);
    ASSERT_EQ(v1.UploadFromFlash(), 0);
    ASSERT_EQ(v1.UploadFromFlash(), 0);
    ASSERT_EQ(v2.UploadFromFlash(), 0);
    ASSERT_EQ(v2.UploadFromFlash(), 0);
    EXPECT_EQ(CountOf("QuilCore_SelfCal_GetCount"), 1);
    EXPECT_EQ(CountOf("QuilCore_SelfCal_GetLidListV2"), 1);
    v1.ResetData();
    v2.ResetData();
    EXPECT_FALSE(v1.IsDataValid());
    ASSERT_EQ(v1.UploadFromFlash(), 0);
    ASSERT_EQ(v2.UploadFromFlash(), 0);
    EXPECT_EQ(CountOf("QuilCore_SelfCal_GetCount"), 2);
    EXPECT_EQ(CountOf("QuilCore_SelfCal_GetLidListV2"), 2);
}

TEST_F(MultiRatSelfCalTest, FirstGenerationRefusesWhatItCannotHold)
{
    std::string many = "[Capability.MMRF]\n";
    for (int i = 0; i < 65; ++i)
        many += "SelfCalLid = C2K, LID_" + std::to_string(i) + ", 1\n";
    struct SCase {
        const char* what;
        std::string profile;
        std::string faults;
        int result;
        std::string message;
    };
    const SCase cases[] = {
        {"65 LIDs", many, "", 1, "The target reports 65 self-cal LIDs of C2K RF SELF CAIBRATION; at most 64 are supported."},
        {"a LID above 16384 bytes", "[Capability.MMRF]\nSelfCalLid = C2K, BIG, 16385\n", "", 1,
         "Self-cal LID [BIG] of C2K RF SELF CAIBRATION is 16385 bytes long; one transfer carries at most 16384 bytes."},
        // A failed size query no longer leaves entries without buffers counted as collected.
        {"a failed size query", kSelfCalProfile, "QuilCore_SelfCal_GetInfo=5", 1,
         "Failed to collect self-cal LID info of C2K RF SELF CAIBRATION"},
        {"a read larger than the LID", "[Capability.MMRF]\nSelfCalLid = C2K, A, 4, 9\n", "", 1,
         "Self-cal LID [A] of C2K RF SELF CAIBRATION: the target read 9 bytes, its size is 4 bytes."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(c.profile);
        if (!c.faults.empty())
            InjectFaults(c.faults);
        CMultiRatSelfCal selfCal(2);
        EXPECT_EQ(selfCal.UploadFromFlash(), c.result);
        EXPECT_EQ(selfCal.GetMessage().toStdString(), c.message);
        EXPECT_FALSE(selfCal.IsDataValid());
    }
}

TEST_F(MultiRatSelfCalTest, SecondGenerationListRefusals)
{
    auto list = std::make_unique<QUIL_SELFCAL_V2_List_Cnf>();
    auto names = std::make_unique<QUIL_SELFCAL_V2_Names_Cnf>();
    struct SCase {
        const char* what;
        int count;
        std::uint16_t id;
        std::uint16_t size;
        int result;
        const char* message;
    };
    const SCase cases[] = {
        {"fits", 256, 255, 61440, 0, ""},
        {"257 LIDs", 257, 1, 1, 1, "The target reports 257 self-cal LIDs of C2K RF SELF CAIBRATION; at most 256 are supported."},
        {"an id without a name", 2, 256, 1, 1,
         "Self-cal LID 1 of C2K RF SELF CAIBRATION has the id 256, which has no name (ids 0 to 255)."},
        // The name fills its field without a terminator: it is cut at 63 characters.
        {"a LID longer than a batch", 2, 9, 61441, 1, "is 61441 bytes long; one transfer carries at most 61440 bytes."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(list.get(), 0, sizeof(*list));
        std::memset(names.get(), 0, sizeof(*names));
        list->count = names->count = static_cast<std::uint16_t>(c.count);
        // Entry 1 carries the case's id and size; its name fills the field without a terminator.
        list->id[1] = c.id;
        list->size[1] = c.size;
        std::memset(names->names[9], 'x', sizeof(names->names[9]));
        std::memcpy(names->names[9], "LONG NAME WITHOUT END", 21);
        CSelfCalLidTable lids(CSelfCalLidTable::EGeneration::V2);
        QString problem;
        EXPECT_EQ(CMultiRatSelfCalV2::TakeLidList(*list, *names, kC2kSection, &lids, &problem), c.result);
        if (c.result == 0) {
            EXPECT_EQ(lids.Count(), 256);
            EXPECT_EQ(lids.At(1).length, 61440u);
        } else if (c.size == 61441) {
            EXPECT_EQ(problem.toStdString(), "Self-cal LID [LONG NAME WITHOUT END" + std::string(42, 'x') +
                                                 "] of C2K RF SELF CAIBRATION " + c.message);
        } else {
            EXPECT_EQ(problem.toStdString(), c.message);
        }
    }
    // Different counts: the collection's own message.
    list->count = 2;
    names->count = 3;
    CSelfCalLidTable lids(CSelfCalLidTable::EGeneration::V2);
    QString problem = QString::fromUtf8("x");
    EXPECT_EQ(CMultiRatSelfCalV2::TakeLidList(*list, *names, kC2kSection, &lids, &problem), 1);
    EXPECT_TRUE(problem.isEmpty());
}

TEST_F(MultiRatSelfCalTest, SecondGenerationBatchReplyRefusals)
{
    CSelfCalLidTable lids(CSelfCalLidTable::EGeneration::V2);
    lids.Add(1, "A", 2, 4);
    lids.Add(2, "B", 2, 8);
    lids.Add(3, "C", 2, 2);
    const CSelfCalLidTable::SBatch batch{1, 2};
    auto reply = std::make_unique<QUIL_SELFCAL_V2_Read_Cnf>();
    struct SCase {
        const char* what;
        std::uint16_t index;
        std::uint16_t length;
        std::uint16_t offset;
        const char* message;
    };
    const SCase cases[] = {
        {"fits", 1, 8, 61432, ""},
        {"index outside the batch", 0, 4, 0,
         "Self-cal read of C2K RF SELF CAIBRATION answered list index 0, which the request did not ask for."},
        {"index outside the list", 300, 4, 0,
         "Self-cal read of C2K RF SELF CAIBRATION answered list index 300, which the request did not ask for."},
        {"length other than the list's", 1, 9, 0,
         "Self-cal LID [B] of C2K RF SELF CAIBRATION: the target read 9 bytes, its size is 8 bytes."},
        {"beyond the data area", 1, 8, 61433,
         "Self-cal LID [B] of C2K RF SELF CAIBRATION: offset 61433 and length 8 lie beyond the 61440-byte data area."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(reply.get(), 0, sizeof(*reply));
        reply->listIndex[0] = c.index;
        reply->length[0] = c.length;
        reply->offset[0] = c.offset;
        reply->data[QUIL_SELFCAL_V2_DATA_AREA - 1] = 0x5A;
        reply->listIndex[1] = 2;
        reply->length[1] = 2;
        QString problem;
        const int result = CMultiRatSelfCalV2::TakeBatch(*reply, batch, kC2kSection, &lids, &problem);
        EXPECT_EQ(result, *c.message ? 1 : 0);
        EXPECT_EQ(problem.toStdString(), c.message);
        if (result == 0) {
            EXPECT_EQ(lids.At(1).data[7], 0x5A);
        }
    }
}
