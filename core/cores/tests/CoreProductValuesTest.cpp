// What the product-support windows read back out of the cores after a read from the target:
// the IMEI and check digit per SIM from the general core, the MEID and ESN from the C2K core.
#include "cores/CC2kCore.h"
#include "cores/CGeneralCore.h"
#include "items/c2k/CC2kMeid.h"
#include "items/general/CIMEI.h"
#include "CCoreSignalRecorder.h"
#include "CCoreTargetTest.h"
#include "testsupport/CLogCapture.h"

#include <cstring>

namespace {

class CoreProductValuesTest : public CCoreTargetTest {
protected:
    void TearDown() override
    {
        CGeneralCore::GetInstance()->WaitForWorker();
        CC2kCore::GetInstance()->WaitForWorker();
        CCoreTargetTest::TearDown();
    }
    static bool Run(IRfCoreCalDataOperation* core, bool upload, const QString& item)
    {
        CCoreSignalRecorder recorder(core);
        if (upload)
            core->UploadFromFlashStart({item});
        else
            core->DownloadToFlashStart({item});
        const bool done = recorder.WaitForDone();
        return done && recorder.isAllSuccess;
    }
};

TEST_F(CoreProductValuesTest, ImeiValuesComeBackPerSimAfterARead)
{
    ConnectWithProfile("[GeneralItems]\nImeiRecords = 2\n");
    CGeneralCore* core = CGeneralCore::GetInstance();
    core->TriggerResetAction();
    ASSERT_EQ(core->SetImeiValue(0, "49015420323751", "8"), 0);
    ASSERT_EQ(core->SetImeiValue(1, "", ""), 0);
    // The second SIM stays unwritten: a partial update.
    EXPECT_FALSE(Run(core, false, "IMEI"));

    core->TriggerResetAction();
    ASSERT_TRUE(Run(core, true, "IMEI"));
    struct SCase {
        int sim;
        int result;
        QByteArray imei;
        QByteArray checksum;
    };
    // The unwritten SIM gives what its record held.
    CIMEI reader;
    ASSERT_EQ(reader.UploadFromFlash(), 0);
    const QByteArray second(reader.GetImeiText(1));
    for (const SCase& c : {SCase{0, 0, "49015420323751", "8"}, SCase{1, 0, second.left(14), second.mid(14, 1)},
                           SCase{2, -1, "", ""}, SCase{-1, -1, "", ""}}) {
        SCOPED_TRACE(c.sim);
        QString imei = "x";
        QString checksum = "x";
        CLogCapture log;
        EXPECT_EQ(core->GetImeiValue(c.sim, imei, checksum), c.result);
        EXPECT_EQ(imei, c.imei);
        EXPECT_EQ(checksum, c.checksum);
        if (c.result != 0) {
            EXPECT_TRUE(log.Has("CGeneralCore::GetImeiValue error: 1")) << log.Lines().join('\n').toStdString();
        }
    }
}

TEST_F(CoreProductValuesTest, AnImeiSetWithoutItsCheckDigitComesBackWithoutOne)
{
    ConnectWithProfile("[GeneralItems]\nImeiRecords = 1\n");
    CGeneralCore* core = CGeneralCore::GetInstance();
    core->TriggerResetAction();
    ASSERT_EQ(core->SetImeiValue(0, "49015420323751", ""), 0);
    QString imei;
    QString checksum = "x";
    EXPECT_EQ(core->GetImeiValue(0, imei, checksum), 0);
    EXPECT_EQ(imei, "49015420323751");
    EXPECT_TRUE(checksum.isEmpty());

    // The item copies its whole slot and refuses a null destination.
    CIMEI item;
    char slot[CIMEI::kImeiTextSize];
    std::memset(slot, 'x', sizeof(slot));
    ASSERT_EQ(item.GetImeiValue(0, slot), 0);
    EXPECT_EQ(std::string(slot, sizeof(slot)), std::string(sizeof(slot), '\0'));
    EXPECT_EQ(item.GetImeiValue(0, nullptr), 1);
}

TEST_F(CoreProductValuesTest, MeidAndEsnComeBackAfterAReadAndAMeidSetComesBackCut)
{
    ConnectWithProfile("[Modem0]\nServiceType = 3\nRats = C2K\n[Capability.C2K]\nStructVersion = 1\nRfId = 5\n"
                       "Bands = 0\n[GeneralItems]\nMeid = A0000012345678\nEsn = 80ABCDEF\n");
    CC2kCore* core = CC2kCore::GetInstance();
    core->TriggerResetAction();
    ASSERT_TRUE(Run(core, true, "MEID"));
    QString meid;
    QString esn;
    EXPECT_EQ(core->GetMeidValue(meid, esn), 0);
    EXPECT_EQ(meid, "A0000012345678");
    EXPECT_EQ(esn, "80ABCDEF");

    // A MEID longer than the record and its check digit is refused; one set without a read
    // comes back beside the ESN last read, without its check digit.
    EXPECT_EQ(core->SetMeidValue("B1000049ABCDEF70"), -1);
    EXPECT_EQ(core->GetLastMessage(), "MEID B1000049ABCDEF70 has 16 characters; the target's MEID record takes 14.");
    EXPECT_EQ(core->GetMeidValue(meid, esn), 0);
    EXPECT_EQ(meid, "A0000012345678");
    ASSERT_EQ(core->SetMeidValue("B1000049ABCDEF7"), 0);
    EXPECT_EQ(core->GetMeidValue(meid, esn), 0);
    EXPECT_EQ(meid, "B1000049ABCDEF");
    EXPECT_EQ(esn, "80ABCDEF");
}

TEST_F(CoreProductValuesTest, AFreshMeidItemGivesEmptyTextsAndRefusesNullBuffers)
{
    CC2kMeid item;
    char meid[16] = "x";
    char esn[10] = "x";
    EXPECT_EQ(item.GetMeidValue(meid, esn), 0);
    EXPECT_STREQ(meid, "");
    EXPECT_STREQ(esn, "");
    EXPECT_EQ(item.GetMeidValue(nullptr, esn), 1);
    EXPECT_EQ(item.GetMessage(), "nullptr == meid");
    EXPECT_EQ(item.GetMeidValue(meid, nullptr), 1);
}

}  // namespace
