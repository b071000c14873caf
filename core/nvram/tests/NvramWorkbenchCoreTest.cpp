// The NVRAM tree of the workbench core against the simulated target: categories, lazy LIDs
// and records, status texts, field changes with their modified marks, and the write of the
// modified records.
#include <cstring>
#include <ostream>
#include <vector>

#include <QFile>
#include <QSignalSpy>
#include <QThreadPool>

#include "nvram/CNvramMan.h"
#include "connection/QuilPaths.h"
#include "CWorkbenchTest.h"
#include "QuilApp.h"
#include "testsupport/QuilWaitFor.h"

namespace {

class NvramWorkbenchCoreTest : public CWorkbenchTest {
protected:
    QStringList CategoryNames()
    {
        QStringList names;
        for (NvramTreeCategory* category : *Core().LidTree())
            names << category->m_name;
        return names;
    }
    NvramTreeCategory* CategoryOf(const QString& lid)
    {
        for (NvramTreeCategory* category : *Core().LidTree()) {
            for (NvramTreeLid* entry : category->m_lids) {
                if (entry->m_name == lid)
                    return category;
            }
        }
        return nullptr;
    }
};

TEST_F(NvramWorkbenchCoreTest, TreeSortsTheDatabaseIntoCategories)
{
    ASSERT_NE(ConnectAndLoad(), 0);
    EXPECT_EQ(CategoryNames(), QStringList({"System related LID", "L1 LID", "UL1 LID", "JQD LID", "EL1 LID", "CL1 LID",
                                            "NL1 LID", "MML1 LID", "Other LID"}));
    EXPECT_EQ(CategoryOf("NVRAM_EF_L1_AFCDATA_LID")->m_name, "L1 LID");
    EXPECT_EQ(CategoryOf("NVRAM_EF_UL1_AFCDAC_LID")->m_name, "UL1 LID");
    EXPECT_EQ(CategoryOf("NVRAM_EF_EL1_PWRONCAL_LID")->m_name, "EL1 LID");
    EXPECT_EQ(CategoryOf("NVRAM_EF_SYS_CONFIG_LID")->m_name, "System related LID");
    EXPECT_EQ(CategoryOf("NVRAM_EF_IMEI_IMEISV_LID")->m_name, "Other LID");
    int total = 0;
    for (NvramTreeCategory* category : *Core().LidTree()) {
        for (int i = 1; i < category->m_lids.size(); ++i)  // database order within a category
            EXPECT_LT(category->m_lids.at(i - 1)->m_lidNumber, category->m_lids.at(i)->m_lidNumber);
        total += category->m_lids.size();
    }
    EXPECT_GE(total, 250);
    // Nothing opened or read yet.
    NvramTreeLid* lid = CategoryOf("NVRAM_EF_L1_AFCDATA_LID")->FindLidByName("NVRAM_EF_L1_AFCDATA_LID");
    EXPECT_EQ(lid->m_lidHandle, nullptr);
    EXPECT_TRUE(lid->m_records.empty());
    EXPECT_EQ(lid->m_recordSize, -1);
    EXPECT_EQ(CountOf("QuilCore_NvDb_OpenLid"), 0);
}

TEST_F(NvramWorkbenchCoreTest, UserCategoriesComeFirstAndEmptyOnesGo)
{
    WriteFile(QuilUserLatestSettingsFile(), "[NVRAMWORKBENCH LID Customize List Category 1]\n"
                                            "Category Name = Favourites\n"
                                            "LID1 = NVRAM_EF_L1_AFCDATA_LID\n"
                                            "LID2 = NVRAM_EF_NOT_IN_DATABASE_LID\n"
                                            "[NVRAMWORKBENCH LID Customize List Category 2]\n"
                                            "LID1 = NVRAM_EF_NOT_IN_DATABASE_LID\n"
                                            "[Customer NVRAMWORKBENCH LID Category]\n"
                                            "Customer defined LID category1 = AUDIO\n");
    WriteFile(QuilConnectionSettingsFile(), "[QZV Internal NVRAMWORKBENCH LID Category]\n"
                                            "QZV User defined LID category1 = L1\n"
                                            "QZV User defined LID category2 = DPD\n");
    ASSERT_NE(ConnectAndLoad(), 0);
    // The second list and the second "L1 LID" (its fragment is taken first) stay empty.
    EXPECT_EQ(CategoryNames(), QStringList({"Favourites", "System related LID", "L1 LID", "UL1 LID", "JQD LID",
                                            "EL1 LID", "CL1 LID", "NL1 LID", "MML1 LID", "DPD LID", "AUDIO LID",
                                            "Other LID"}));
    EXPECT_EQ(CategoryOf("NVRAM_EF_L1_AFCDATA_LID")->m_name, "Favourites");
    EXPECT_EQ(CategoryOf("NVRAM_EF_DPD_AMAM_B1_LID")->m_name, "DPD LID");
    EXPECT_EQ(CategoryOf("NVRAM_EF_AUDIO_EQ_LID")->m_name, "AUDIO LID");
}

TEST_F(NvramWorkbenchCoreTest, OtherLidGoesWhenEveryLidHasACategory)
{
    ASSERT_NE(ConnectAndLoad("[NvramDatabase]\nBuiltIn = false\n[NvramLid NVRAM_EF_EL1_ONLY_LID]\nSize = 4\n"
                             "Field = v, int32, 0\n"),
              0);
    EXPECT_EQ(CategoryNames(), QStringList({"EL1 LID"}));
}

TEST_F(NvramWorkbenchCoreTest, NoTreeWithoutTheLoadedDatabase)
{
    ASSERT_NE(ConnectAndLoad(), 0);
    NvramWorkbenchCore core;
    EXPECT_FALSE(core.OpenNvramDb(0));
    EXPECT_EQ(core.InitLidTree(), nullptr);
    EXPECT_FALSE(core.OpenNvramDb(m_dbStatus + 1));
    EXPECT_EQ(core.InitLidTree(), nullptr);
    ASSERT_TRUE(core.OpenNvramDb(m_dbStatus));
    ASSERT_NE(core.InitLidTree(), nullptr);
    EXPECT_FALSE(core.LidTree()->isEmpty());
    // A later database load makes the opened one stale: the tree is not rebuilt from it.
    ASSERT_NE(LoadDatabaseAgain(), 0);
    EXPECT_EQ(core.InitLidTree(), nullptr);
    EXPECT_TRUE(core.LidTree()->isEmpty());
}

struct SStatusCase {
    const char* prefix;
    const char* lid;
    int recIndex;
    const char* suffix;
    const char* expected;
};

void PrintTo(const SStatusCase& c, std::ostream* os)
{
    *os << c.expected;
}

class NvramStatusTextTest : public ::testing::TestWithParam<SStatusCase> {};

TEST_P(NvramStatusTextTest, JoinsThePartsWithBlanks)
{
    NvramWorkbenchCore core;
    QString lid = QString::fromLatin1(GetParam().lid ? GetParam().lid : "");
    QString out = QString::fromUtf8("old");
    core.MakeStatusText(&out, GetParam().prefix, GetParam().lid ? &lid : nullptr, GetParam().recIndex, GetParam().suffix);
    EXPECT_EQ(out, QString::fromLatin1(GetParam().expected));
}

std::vector<NvramStatusTextTest::ParamType> PartsOfNvramStatusTextTest()
{
    return {
        SStatusCase{"Reading", "X", 2, "......", "Reading X record 3......"},
        SStatusCase{nullptr, "X", 0, " has been read.", "X record 1 has been read."},
        SStatusCase{"", "X", -1, nullptr, "X"},
        SStatusCase{"Failed to read", "X", 4, nullptr, "Failed to read X record 5"},
        SStatusCase{nullptr, nullptr, 1, ".", "record 2."},
        SStatusCase{nullptr, nullptr, -1, nullptr, ""}
    };
}

INSTANTIATE_TEST_SUITE_P(Parts, NvramStatusTextTest,
                         ::testing::ValuesIn(PartsOfNvramStatusTextTest()));

TEST_F(NvramWorkbenchCoreTest, RecordsAreReadOnceUnlessForced)
{
    ASSERT_NE(ConnectAndLoad(kNvramPhoneProfile), 0);
    // What another tool wrote before.
    {
        CNvramMan man;
        const char* lids[] = {"TEST_PAIR_LID"};
        const std::uint16_t indexes[] = {2};
        const std::int32_t sizes[] = {8};
        std::uint8_t bytes[] = {1, 0, 0, 0, 0xFE, 0xFF, 7, 8};
        std::uint8_t* buffers[] = {bytes};
        ASSERT_EQ(man.WriteNvram(1, lids, indexes, sizes, buffers), 0);
    }
    NvramTreeLid* lid = Lid("TEST_PAIR_LID");
    ASSERT_NE(lid, nullptr);
    ASSERT_EQ(lid->m_records.size(), 3u);
    TakeStatus();
    QSignalSpy readEnd(&Core(), &NvramWorkbenchCore::Signal_ReadNvramEnd);
    EXPECT_EQ(Core().ReadLidRecord(lid, 1, false), 0);
    EXPECT_EQ(lid->m_recordSize, 8);
    EXPECT_EQ(TakeStatus(), QStringList({"Reading TEST_PAIR_LID record 2......", "TEST_PAIR_LID record 2 has been read."}));
    ASSERT_EQ(readEnd.count(), 1);
    EXPECT_EQ(readEnd.at(0).at(1).toInt(), 1);
    EXPECT_EQ(Values("TEST_PAIR_LID", 1), QStringList({"first=1", "second=-2", "spare[0]=7", "spare[1]=8"}));

    EXPECT_EQ(Core().ReadLidRecord(lid, 1, false), NvramWorkbenchCore::kNothingToDo);
    EXPECT_TRUE(TakeStatus().isEmpty());
    EXPECT_EQ(Core().ReadLidRecord(lid, 1, true), 0);
    EXPECT_EQ(TakeStatus().size(), 2);
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Read_r"), 2);

    ASSERT_TRUE(quilsim::SetFaults("QuilCore_NVRAM_Read_r=5"));
    EXPECT_EQ(Core().ReadLidRecord(lid, 2, false), 5);
    EXPECT_EQ(TakeStatus(), QStringList({"Reading TEST_PAIR_LID record 3......", "Failed to read TEST_PAIR_LID record 3"}));
    EXPECT_FALSE(lid->m_records[2]->m_buffer);
}

TEST_F(NvramWorkbenchCoreTest, MarkedOnlyReadRightAfterTheTreeReadsNothing)
{
    ASSERT_NE(ConnectAndLoad(), 0);
    Core();
    quilsim::ClearJournal();
    EXPECT_TRUE(Core().ReadAllLidRecords(true));
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Read_r"), 0);
    EXPECT_EQ(CountOf("QuilCore_NvDb_OpenLid"), 0);
}

// A read queued just as the queue's job runs dry (here from the job's last signal before it
// ends) is still that job's: the buttons stay locked through its read, and the wait for the
// queue waits for it too. Its read hangs in the target, so the test sees the queue mid-read.
TEST_F(NvramWorkbenchCoreTest, AReadQueuedAsTheQueueEndsKeepsTheButtonsLocked)
{
    ASSERT_NE(ConnectAndLoad(kNvramPhoneProfile), 0);
    NvramTreeLid* lid = Lid("TEST_PAIR_LID");
    ASSERT_NE(lid, nullptr);
    ASSERT_EQ(Core().ReadLidRecord(lid, 0, false), 0);  // queued again below: nothing to read
    quilsim::ClearJournal();
    quilsim::BlockUntilCancelled("QuilCore_NVRAM_Read_r");
    // However the test ends, the hanging read is let go and the queue has ended before the core goes.
    struct SRelease {
        NvramWorkbenchCore& core;
        ~SRelease()
        {
            QuilConn_ForceCancelAllBlockingCall();
            core.WaitForReadQueue();
        }
    } release{Core()};
    bool isQueued = false;
    QObject::connect(&Core(), &NvramWorkbenchCore::Signal_UpdateLidTreeModifiedColor, &Core(), [&] {
        if (!isQueued) {
            isQueued = true;
            Core().QueueRecordRead(lid, 1, false);
        }
    }, Qt::DirectConnection);
    QSignalSpy locks(&Core(), &NvramWorkbenchCore::Signal_LockButtons);
    Core().QueueRecordRead(lid, 0, false);
    ASSERT_TRUE(quilsim::WaitForBlockedCalls(1, 20000));
    // Only the hanging read's job is left: any other pool job has returned with its signals.
    ASSERT_TRUE(QuilWaitFor([] { return QThreadPool::globalInstance()->activeThreadCount() == 1; }));
    EXPECT_EQ(locks.size(), 1);
    EXPECT_TRUE(locks.last().at(0).toBool());

    QuilConn_ForceCancelAllBlockingCall();
    Core().WaitForReadQueue();
    EXPECT_EQ(locks.size(), 2);
    EXPECT_FALSE(locks.last().at(0).toBool());
    EXPECT_FALSE(lid->m_records[1]->m_buffer);  // the cancelled read left it unread
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Read_r"), 1);
}

TEST_F(NvramWorkbenchCoreTest, WritingWithNothingModifiedStillLocksAndUnlocks)
{
    ASSERT_NE(ConnectAndLoad(), 0);
    QSignalSpy lock(&Core(), &NvramWorkbenchCore::Signal_LockUI);
    int count = -1;
    EXPECT_TRUE(Core().WriteModifiedLids(&count));
    EXPECT_EQ(count, 0);
    ASSERT_EQ(lock.count(), 2);
    EXPECT_TRUE(lock.at(0).at(0).toBool());
    EXPECT_FALSE(lock.at(1).at(0).toBool());
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), 0);
}

// A field counts as changed when its value text changed, whatever its bytes did: bytes that
// stay the same keep the text, and bytes that differ may still read the same (another NaN); a
// union switches its alternative without a byte changing.
TEST_F(NvramWorkbenchCoreTest, ChangedMeansTheValueTextChanged)
{
    ASSERT_NE(ConnectAndLoad(kNvramPhoneProfile + "\n[NvramLid TEST_VALUES_LID]\nSize = 16\nRecords = 1\n"
                                                  "Field = level, float, 0\nField = gain, int16, 4\n"
                                                  "Union = cfg, 8, 4\nField = cfg.a.x, int32, 0\n"
                                                  "Field = cfg.b.y, uint32, 0\n"),
              0);
    NvramTreeLid* lid = Lid("TEST_VALUES_LID");
    ASSERT_NE(lid, nullptr);
    ASSERT_EQ(Core().ReadLidRecord(lid, 0, false), 0);
    std::uint8_t* buffer = lid->m_records[0]->m_buffer.get();
    ASSERT_NE(buffer, nullptr);
    QUIL_NVNODE root = QuilCore_NvDb_GetRecordRoot(lid->m_lidHandle, 0);
    struct SCase {
        int child;
        std::uint32_t before;  // the field's first four bytes, host order
        const char* text;
        bool accepted;
        bool changed;
    };
    const SCase cases[] = {
        {0, 0x3fc00000u, "1.5", true, false},  // the value it had
        {0, 0x3fc00000u, "2.5", true, true},
        {0, 0x7fc00000u, "nan", true, false},
        {0, 0x7fc00001u, "nan", true, false},  // another NaN: other bytes, the same text
        {1, 7u, "7", true, false},
        {1, 7u, "-7", true, true},
        {1, 7u, "70000", false, false},
        {2, 0u, "b", true, true},  // the union's other alternative, not a byte changed
        {2, 0u, "b", true, false},
    };
    for (const SCase& c : cases) {
        QUIL_NVNODE node = QuilCore_NvDb_GetChild(root, c.child);
        ASSERT_NE(node, nullptr);
        if (c.child == 1) {
            const std::int16_t value = static_cast<std::int16_t>(c.before);
            std::memcpy(buffer + 4, &value, sizeof value);
        } else if (c.child == 0) {
            std::memcpy(buffer, &c.before, sizeof c.before);
        }
        bool changed = !c.changed;
        EXPECT_EQ(Core().SetFieldValue(c.text, node, lid, 0, &changed, nullptr), c.accepted) << c.text;
        EXPECT_EQ(changed, c.changed) << c.child << " " << c.text;
    }
}

TEST_F(NvramWorkbenchCoreTest, ChangedFieldsAreWrittenAndTheirMarksCleared)
{
    ASSERT_NE(ConnectAndLoad(kNvramPhoneProfile), 0);
    NvramTreeLid* lid = Lid("TEST_PAIR_LID");
    ASSERT_EQ(Core().ReadLidRecord(lid, 0, false), 0);
    ASSERT_EQ(Core().ReadLidRecord(lid, 2, false), 0);
    QUIL_NVNODE root = QuilCore_NvDb_GetRecordRoot(lid->m_lidHandle, 2);
    QUIL_NVNODE second = QuilCore_NvDb_GetChild(root, 1);

    bool changed = true;
    EXPECT_TRUE(Core().SetFieldValue("0", second, lid, 2, &changed, nullptr));
    EXPECT_FALSE(changed);  // the value it had
    EXPECT_FALSE(Core().SetFieldValue("40000", second, lid, 2, &changed, nullptr));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(Core().SetFieldValue("-300", second, lid, 2, &changed, nullptr));
    EXPECT_TRUE(changed);
    // Callers mark what they changed, as the import does.
    lid->m_isModified = true;
    QuilCore_NvDb_SetModifiedMark(lid->m_lidHandle, 2, root, 1);
    QuilCore_NvDb_SetModifiedMark(lid->m_lidHandle, 2, second, 1);

    int count = 0;
    TakeStatus();
    ASSERT_TRUE(Core().WriteModifiedLids(&count));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(TakeStatus(), QStringList({"Writing TEST_PAIR_LID record 3......", "TEST_PAIR_LID record 3 has been written."}));
    EXPECT_FALSE(lid->m_isModified);
    EXPECT_EQ(QuilCore_NvDb_GetModifiedMark(lid->m_lidHandle, 2, root), 0);
    EXPECT_EQ(QuilCore_NvDb_GetModifiedMark(lid->m_lidHandle, 2, second), 0);
    const auto writes = EntriesOf("QuilCore_NVRAM_Write_r");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_NE(writes[0].detail.find("lid=TEST_PAIR_LID;rid=3"), std::string::npos);
    EXPECT_EQ(CountOf("QUIL_MISC_CalDataIntegrity_StartRec_Ex_r"), 1);

    // A second tree reads the new value from the target.
    NvramWorkbenchCore other;
    ASSERT_TRUE(other.OpenNvramDb(m_dbStatus));
    ASSERT_NE(other.InitLidTree(), nullptr);
    NvramTreeLid* again = other.FindLid("TEST_PAIR_LID");
    other.InitLid(again);
    ASSERT_EQ(other.ReadLidRecord(again, 2, false), 0);
    QList<NvramFieldDesc*> fields;
    other.CollectFields(&fields, again, 2, true, nullptr, nullptr, QString());
    ASSERT_EQ(fields.size(), 4);
    EXPECT_EQ(fields.at(1)->m_value, "-300");
    qDeleteAll(fields);
}

TEST_F(NvramWorkbenchCoreTest, FailedWriteStopsAndKeepsTheLidModified)
{
    ASSERT_NE(ConnectAndLoad(kNvramPhoneProfile), 0);
    NvramTreeLid* lid = Lid("TEST_PAIR_LID");
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Core().ReadLidRecord(lid, i, false), 0);
        QUIL_NVNODE root = QuilCore_NvDb_GetRecordRoot(lid->m_lidHandle, i);
        ASSERT_TRUE(Core().SetFieldValue(QString::number(100 + i), QuilCore_NvDb_GetChild(root, 0), lid, i, nullptr,
                                         nullptr));
        QuilCore_NvDb_SetModifiedMark(lid->m_lidHandle, i, root, 1);
    }
    lid->m_isModified = true;
    ASSERT_TRUE(quilsim::SetFaults("QuilCore_NVRAM_Write_r=5@2"));
    int count = 0;
    EXPECT_FALSE(Core().WriteModifiedLids(&count));
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(lid->m_isModified);
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), 2);  // the third is not tried
    EXPECT_TRUE(TakeStatus().contains("Failed to write TEST_PAIR_LID record 2"));
}

TEST_F(NvramWorkbenchCoreTest, MarksAreCountedProcessWide)
{
    ASSERT_NE(ConnectAndLoad(kNvramPhoneProfile), 0);
    const int before = NvramWorkbenchCore::MarkedRecordCount();
    NvramTreeLid* lid = Lid("TEST_PAIR_LID");
    Core().SetRecordMark(lid, 0, true);
    Core().SetRecordMark(lid, 0, true);
    Core().SetRecordMark(lid, 2, true);
    EXPECT_EQ(NvramWorkbenchCore::MarkedRecordCount(), before + 2);
    Core().SetRecordMark(lid, 2, false);
    EXPECT_EQ(NvramWorkbenchCore::MarkedRecordCount(), before + 1);
    m_core.reset();  // freeing the tree frees its marks
    EXPECT_EQ(NvramWorkbenchCore::MarkedRecordCount(), before);
}

TEST(NvramTreeCategory, FindsByNameFromTheLastHitOnwards)
{
    NvramTreeCategory category(QString::fromUtf8("C"));
    NvramTreeLid a, b, c;
    a.m_name = QString::fromUtf8("A");
    b.m_name = QString::fromUtf8("B");
    c.m_name = QString::fromUtf8("C");
    category.m_lids = {&a, &b, &c};
    EXPECT_EQ(category.FindLidByName("C"), &c);
    EXPECT_EQ(category.m_lastFoundIndex, 2);
    EXPECT_EQ(category.FindLidByName("A"), &a);
    EXPECT_EQ(category.m_lastFoundIndex, 0);
    EXPECT_EQ(category.FindLidByName("a"), nullptr);
    EXPECT_EQ(category.m_lastFoundIndex, 0);
    NvramTreeCategory empty;
    EXPECT_EQ(empty.FindLidByName("A"), nullptr);
}

}  // namespace
