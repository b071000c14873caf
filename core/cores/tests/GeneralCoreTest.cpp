// The general core on simulated targets: which items it offers per capability and per file,
// the IMEI services of the console's IMEI action, and names it cannot run.
#include <QFile>
#include <QStringList>

#include "common/CalItemNames.h"
#include "cores/CGeneralCore.h"
#include "items/general/CIMEI.h"
#include "CCoreSignalRecorder.h"
#include "CCoreTargetTest.h"
#include "testsupport/CLogCapture.h"
#include "QuilApp.h"
#include "QuilSimControl.h"
#include "common/TIniFile.h"
#include "testsupport/QuilTestPaths.h"

namespace {

const QStringList kAllGeneralItems = {"IMEI", "Barcode", "GPS Co-Clock", "MultiRat Tadc", "MMRF AFC", "MMRF Self Cal"};

// Every row of the general list by its index, the end row included, and nothing outside it: the
// RF plug-ins name the items they move by these indexes.
TEST(GeneralCoreItemNames, EveryIndexOfTheGeneralListAnswersItsRow)
{
    for (int i = 0; i < kGeneralCalItemListSize; ++i) {
        EXPECT_FALSE(GeneralCalItemList[i].m_itemName.isEmpty()) << i;
        EXPECT_EQ(CGeneralCore::GetCalItemName(i), GeneralCalItemList[i].m_itemName) << i;
    }
    EXPECT_EQ(CGeneralCore::GetCalItemName(kGeneralCalItemCount), QString::fromUtf8("Error General Cal data"));
    EXPECT_TRUE(CGeneralCore::GetCalItemName(-1).isEmpty());
    EXPECT_TRUE(CGeneralCore::GetCalItemName(kGeneralCalItemListSize).isEmpty());
    // The index the AFC pages pass is the multi-RAT AFC item's row.
    EXPECT_EQ(CGeneralCore::GetCalItemName(CGeneralCore::kMmrfAfcItem), QString::fromUtf8("MMRF AFC"));
}

class GeneralCoreTest : public CCoreTargetTest {
protected:
    void ConnectWithProfile(const std::string& profile)
    {
        CCoreTargetTest::ConnectWithProfile(profile);
        m_core->TriggerResetAction();
    }

    // A calibration-data file holding the given sections (one key each).
    std::unique_ptr<TIniFile> FileWith(const QStringList& sections)
    {
        QByteArray text("");
        for (const QString& section : sections)
            text += ("[" + section + "]\nKey = 1\n").toUtf8();
        return LoadIni(QString::fromUtf8("cal.ini"), text);
    }

    CGeneralCore* m_core = CGeneralCore::GetInstance();
    CCoreSignalRecorder m_recorder{m_core};
};

TEST_F(GeneralCoreTest, OfferedItemsFollowTheTargetCapability)
{
    struct SCase {
        const char* what;
        std::string profile;
        QStringList items;
    };
    const SCase cases[] = {
        {"default phone", "", kAllGeneralItems},
        {"no multi-RAT capability, no GPS co-clock",
         "[Functions]\nUnsupported = QUIL_MMRf_GetRfCapability_r\n[Capability.LTE]\nFeatures = Offset68\n"
         "[NvramLid NVRAM_EF_GPS_CO_CLOCK_DATA_LID]\nRemove = true\n",
         {"IMEI", "Barcode"}},
        // The LTE flag alone (no record in the database) still offers the GPS co-clock.
        {"GPS co-clock by the LTE flag only", "[NvramLid NVRAM_EF_GPS_CO_CLOCK_DATA_LID]\nRemove = true\n"
                                              "[Capability.MMRF]\nTadc = none\nAfcVersion = none\nFeatures = none\n",
         {"IMEI", "Barcode", "GPS Co-Clock"}},
        {"C2K modem active", "[Modem0]\nServiceType = 3\n", {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectWithProfile(c.profile);
        EXPECT_EQ(m_core->GetAllSupportItem(), c.items);
        auto file = FileWith(kAllGeneralItems);
        if (c.items.isEmpty()) {
            EXPECT_TRUE(m_core->GetSupportItemFromFile(file.get()).isEmpty());
        }
    }
}

TEST_F(GeneralCoreTest, GeneralOnlyExampleProfileOffersTheGeneralItems)
{
    QFile profile(QString(quiltest::SourceDir()) + "/examples/profiles/general-only.ini");
    ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
    ConnectWithProfile(profile.readAll().toStdString());
    EXPECT_EQ(m_core->GetAllSupportItem(), kAllGeneralItems);
    EXPECT_EQ(m_core->GetImeiRecordNum(), 1);
}

TEST_F(GeneralCoreTest, FileProbesNeedTheItemsSections)
{
    struct SCase {
        const char* what;
        std::string profile;
        QStringList sections;
        QStringList items;
    };
    const SCase cases[] = {
        {"every item's own section", "",
         {"IMEI", "Barcode", "GPS COClock Coefficients", "Multi-RAT Temperature Sensor", "MMRF AFC control",
          "RF SELF CALIBRATION"},
         kAllGeneralItems},
        {"older AFC sections need both", "", {"AFC control", "Barcode"}, {"Barcode"}},
        {"older AFC sections", "", {"AFC control", "Crystal AFC control"}, {"MMRF AFC"}},
        {"AFC version 2 with DCXO low power mode needs its data", "[Capability.MMRF]\nAfcVersion = 2\nFeatures = AfcDcxoLpm\n",
         {"MMRF AFC control"}, {}},
        {"AFC version 2 with DCXO data present", "[Capability.MMRF]\nAfcVersion = 2\nFeatures = AfcDcxoLpm\n",
         {"MMRF AFC control", "DCXO low power mode data"}, {"MMRF AFC"}},
        {"AFC version 1 ignores the DCXO data", "[Capability.MMRF]\nAfcVersion = 1\nFeatures = AfcDcxoLpm\n",
         {"MMRF AFC control"}, {"MMRF AFC"}},
        {"a section of an item the target lacks", "[Functions]\nUnsupported = QUIL_MMRf_GetRfCapability_r\n",
         {"IMEI", "Multi-RAT Temperature Sensor"}, {"IMEI"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectWithProfile(c.profile);
        auto file = FileWith(c.sections);
        EXPECT_EQ(m_core->GetSupportItemFromFile(file.get()), c.items);
    }
    EXPECT_TRUE(m_core->GetSupportItemFromFile(nullptr).isEmpty());
}

TEST_F(GeneralCoreTest, ImeiRecordCountAboveTheToolsLimitIsMinusOne)
{
    for (const auto& c : {std::make_pair(10, 10), std::make_pair(11, -1), std::make_pair(1, 1)}) {
        SCOPED_TRACE(c.first);
        ConnectWithProfile("[GeneralItems]\nImeiRecords = " + std::to_string(c.first) + "\n");
        EXPECT_EQ(m_core->GetImeiRecordNum(), c.second);
    }
}

TEST_F(GeneralCoreTest, ImeiCheckDigitTellsFailureApart)
{
    ConnectWithProfile("");
    unsigned short digit = 99;
    EXPECT_TRUE(m_core->GetImeiChecksum(QString::fromUtf8("49015420323751"), &digit));
    EXPECT_EQ(digit, 8);
    EXPECT_EQ(m_core->GetImeiChecksum(QString::fromUtf8("35693803564380")), 9);
    ASSERT_TRUE(quilsim::SetFaults("QuilCore_IMEI_GetCheckDigit=1"));
    digit = 99;
    EXPECT_FALSE(m_core->GetImeiChecksum(QString::fromUtf8("49015420323751"), &digit));
    EXPECT_EQ(digit, 99);
    EXPECT_EQ(m_core->GetImeiChecksum(QString::fromUtf8("49015420323751")), 0);
}

TEST_F(GeneralCoreTest, ChecksumFlagDecidesWhoseCheckDigitIsWritten)
{
    ConnectWithProfile("[GeneralItems]\nImeiRecords = 1\n");
    struct SCase {
        bool flag;
        const char* stored;
    };
    // The given check digit 0 is wrong: with the flag the target puts in its own.
    for (const SCase& c : {SCase{true, "490154203237518"}, SCase{false, "490154203237510"}}) {
        SCOPED_TRACE(c.flag);
        m_recorder.Clear();
        EXPECT_EQ(m_core->SetImeiValue(0, QString::fromUtf8("49015420323751"), QString::fromUtf8("0")), 0);
        m_core->SetImeiChecksumFlag(c.flag);
        m_core->DownloadToFlashStart({"IMEI"});
        ASSERT_TRUE(m_recorder.WaitForDone());
        m_core->WaitForWorker();
        EXPECT_TRUE(m_recorder.isAllSuccess) << m_recorder.results.value(0).m_message.toStdString();
        CIMEI reader;
        ASSERT_EQ(reader.UploadFromFlash(), 0);
        EXPECT_STREQ(reader.GetImeiText(0), c.stored);
    }
    m_core->SetImeiChecksumFlag(true);
}

TEST_F(GeneralCoreTest, SetImeiValueBeyondTheTargetsRecordsKeepsTheItemsReason)
{
    ConnectWithProfile("[GeneralItems]\nImeiRecords = 1\n");
    EXPECT_EQ(m_core->SetImeiValue(0, QString::fromUtf8("49015420323751"), QString::fromUtf8("8")), 0);
    EXPECT_TRUE(m_core->GetLastMessage().isEmpty());
    EXPECT_EQ(m_core->SetImeiValue(1, QString::fromUtf8("35693803564380"), QString::fromUtf8("9")), -1);
    EXPECT_TRUE(m_core->GetLastMessage().contains("IMEI number max support on the target = 1"))
        << m_core->GetLastMessage().toStdString();
}

TEST_F(GeneralCoreTest, UnknownNamesFailWithCode5AndNeverRunAnotherItem)
{
    ConnectWithProfile("");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        m_recorder.Clear();
        m_core->UploadFromFlashStart({"Bogus", "Barcode"});
        ASSERT_TRUE(m_recorder.WaitForDone());
        m_core->WaitForWorker();
        ASSERT_EQ(m_recorder.results.size(), 2);
        EXPECT_EQ(m_recorder.results[0].m_resultCode, EQuilAppStatusCode_General_InvalidParameter);
        EXPECT_EQ(m_recorder.results[0].m_message, "\"Bogus\" is not an item of this category.");
        EXPECT_EQ(m_recorder.results[1].m_resultCode, 0) << m_recorder.results[1].m_message.toStdString();
        EXPECT_FALSE(m_recorder.isAllSuccess);
    }
    EXPECT_EQ(m_core->GetAllSupportItem(), kAllGeneralItems);
}

// A value of the file that is no number fails the item's load; the item's next download is
// refused until a load or upload of it succeeds, while the other items write as loaded.
TEST_F(GeneralCoreTest, ItemWithAValueThatIsNoNumberIsNotWrittenAfterItsLoad)
{
    ConnectWithProfile("");
    const QStringList items = {"Barcode", "MMRF AFC"};
    const auto run = [this](auto start) {
        m_recorder.Clear();
        start();
        EXPECT_TRUE(m_recorder.WaitForDone());
        m_core->WaitForWorker();
        return m_recorder.results;
    };
    const auto afcWrites = [] {
        return quilsim::CallCount("QuilCore_MMRF_SetAfcData") + quilsim::CallCount("QuilCore_MMRF_SetAfcDataV2") +
               quilsim::CallCount("QuilCore_MMRF_SetAfcDataV3");
    };
    auto bad = LoadIni(QString::fromUtf8("bad.ini"),
                       "[Barcode]\nBarcode = B-2\n[MMRF AFC control]\nInitial value = 12\nSlope = abc\ncap_id = 3\n");
    QVector<SEachItemOperationResult> results = run([&] { m_core->LoadFromFileStart(bad.get(), items); });
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results[0].m_resultCode, 0) << results[0].m_message.toStdString();
    EXPECT_NE(results[1].m_resultCode, 0);
    EXPECT_EQ(results[1].m_message, "MMRF AFC control: Slope: 'abc' is not a number");

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        quilsim::ClearJournal();
        results = run([&] { m_core->DownloadToFlashStart(items); });
        ASSERT_EQ(results.size(), 2);
        EXPECT_EQ(results[0].m_resultCode, 0) << results[0].m_message.toStdString();
        EXPECT_EQ(results[1].m_resultCode, EQuilAppStatusCode_General_NotExecuted);
        EXPECT_EQ(results[1].m_message, "Not written: the file loaded last has a value that is not a number "
                                        "(MMRF AFC control: Slope: 'abc' is not a number).");
        EXPECT_EQ(afcWrites(), 0);
        EXPECT_GE(quilsim::CallCount("QuilCore_NVRAM_Write_r"), 1);
    }

    // Read from the target again, the item writes.
    results = run([&] { m_core->UploadFromFlashStart({"MMRF AFC"}); });
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0].m_resultCode, 0) << results[0].m_message.toStdString();
    quilsim::ClearJournal();
    results = run([&] { m_core->DownloadToFlashStart({"MMRF AFC"}); });
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0].m_resultCode, 0) << results[0].m_message.toStdString();
    EXPECT_EQ(afcWrites(), 1);
}

TEST_F(GeneralCoreTest, PostDownloadCommandOnlyWhenTheTargetAsksForIt)
{
    for (const auto& c : {std::make_pair(std::string("Offset124, Offset128"), 1), std::make_pair(std::string("Offset124"), 0)}) {
        SCOPED_TRACE(c.first);
        ConnectWithProfile("[Capability.MMRF]\nFeatures = " + c.first + "\n");
        quilsim::ClearJournal();
        m_core->TriggerPostDownloadCommand();
        EXPECT_EQ(quilsim::CallCount("QuilCore_MMRF_PostDownload_r"), c.second);
    }
}

TEST_F(GeneralCoreTest, AlwaysSupportsItsCategory)
{
    ConnectWithProfile("[Modem0]\nServiceType = 3\n");
    const SRatSupportStatus status = m_core->GetRatSupportStatus();
    EXPECT_EQ(status.m_status, ERatSupportStatus_Supported);
    EXPECT_EQ(status.m_reason, "Support");
    EXPECT_TRUE(status.m_hint.isEmpty());
}

TEST_F(GeneralCoreTest, CallerThreadServicesRefuseWhileTheWorkerRuns)
{
    ConnectWithProfile("[Capability.MMRF]\nFeatures = Offset124, Offset128\n");
    const QString imei = QString::fromUtf8("49015420323751");
    quilsim::BlockUntilCancelled("QuilCore_NVRAM_Read_r");
    m_core->UploadFromFlashStart({"Barcode"});
    ASSERT_TRUE(quilsim::WaitForBlockedCalls(1, 10000));
    quilsim::ClearJournal();

    CLogCapture log;
    unsigned short checksum = 7;
    EXPECT_EQ(m_core->SetImeiValue(0, imei, QString::fromUtf8("8")), -1);
    EXPECT_FALSE(m_core->GetImeiChecksum(imei, &checksum));
    EXPECT_EQ(checksum, 7);
    EXPECT_EQ(m_core->GetImeiChecksum(imei), 0);
    EXPECT_EQ(m_core->GetImeiRecordNum(), -1);
    m_core->SetImeiChecksumFlag(false);
    m_core->TriggerPostDownloadCommand();
    EXPECT_EQ(log.Lines().filter(QString::fromUtf8("SOFT ASSERT: \"!IsWorkerBusy()\"")).size(), 6);
    // Nothing of them reached the target or touched what the worker uses.
    for (const char* function :
         {"QuilCore_IMEI_GetCheckDigit", "QuilCore_NVRAM_GetRecNum", "QuilCore_MMRF_PostDownload_r"})
        EXPECT_EQ(quilsim::CallCount(function), 0) << function;

    QuilConn_ForceCancelAllBlockingCall();
    ASSERT_TRUE(m_recorder.WaitForDone());
    m_core->WaitForWorker();
    EXPECT_TRUE(m_core->GetImeiChecksum(imei, &checksum));
    EXPECT_EQ(log.Lines().filter(QString::fromUtf8("SOFT ASSERT")).size(), 6);
}

}  // namespace
