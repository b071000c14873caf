// The NR calibration data saved through the framework's transfer: a save whose item fails keeps
// the file as it was, whole; a save after an upload adds the item's sections to what the file
// held.
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "Controller/CNrBenchCore.h"
#include "Controller/CNrRadioBenchViewCtrl.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/CTestFolders.h"
#include "testsupport/CalPageValues.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace nr_cal_data_save_test {

class NrCalDataSaveTest : public CConnectedTest {
protected:
    void SetUp() override
    {
        CConnectedTest::SetUp();
        ResetCapabilityCaches();
        ConnectWith(QString::fromUtf8(CTestFolders::ReadFile(quiltest::SourceDir() +
                                                             QString::fromUtf8("/examples/profiles/nr-v7.ini")))
                        .toStdString());
        CNrBenchCore::GetInstance()->TriggerResetAction();
    }

    // The APT page's selection of route 0, region 0.
    static std::string AptPage()
    {
        QJsonObject page = QJsonDocument::fromJson(
                               CNrBenchCore::GetInstance()->GetDataModel(QString::fromUtf8("APT Profile")).c_str())
                               .object();
        QJsonObject cal = page.value(QString::fromUtf8("calDataIf")).toObject();
        QJsonObject config = cal.value(QString::fromUtf8("config")).toObject();
        QJsonObject group = config.value(QString::fromUtf8("group1")).toObject();
        group.insert(QString::fromUtf8("memberValue"),
                     QJsonObject{{QString::fromUtf8("txRoute"), QString::fromUtf8("0")}, {QString::fromUtf8("aggBwRegion"), QString::fromUtf8("BW0")}});
        config.insert(QString::fromUtf8("group1"), group);
        cal.insert(QString::fromUtf8("config"), config);
        page.insert(QString::fromUtf8("calDataIf"), cal);
        return ToCompactModelText(page);
    }

    SEachItemOperationResult Save(CNrRadioBenchViewCtrl& ctrl, const QString& path)
    {
        SEachItemOperationResult answer;
        bool done = false;
        ctrl.SaveToFile(CNrRadioBenchViewCtrl::AptFamily(), path, AptPage(), [&](SEachItemOperationResult r) {
            answer = r;
            done = true;
        });
        EXPECT_TRUE(QuilWaitFor([&] { return done; }, 20000));
        return answer;
    }
};

// Every member of the APT page, a value of its whole name that no other member of its kind has,
// is stored for the route and region and read back under its own name.
TEST_F(NrCalDataSaveTest, EveryAptMemberReadsBackUnderItsOwnName)
{
    CNrBenchCore* core = CNrBenchCore::GetInstance();
    std::string shown;
    const quiltest::SCalRoundTrip trip = quiltest::CalPageRoundTrip(
        QJsonDocument::fromJson(QByteArray::fromStdString(AptPage())).object(),
        [&](const std::string& page) { core->SetAptCalibrationData(page); },
        [&](const std::string& page) { return shown = core->GetAptCalibrationData(page); }, quiltest::FixedStep(0.5));
    ASSERT_GT(trip.given.size(), 100);
    ASSERT_TRUE(QJsonDocument::fromJson(QByteArray::fromStdString(shown)).object().contains(QString::fromUtf8("calDataIf")))
        << shown.substr(0, 300);
    EXPECT_EQ(quiltest::CalPageDifferences(trip.given, trip.shown), QStringList());
}

TEST_F(NrCalDataSaveTest, ASaveWhoseItemFailsLeavesTheFileWhole)
{
    const QByteArray before = "[Other]\nKey = kept\n; a note the save must not lose\n[More]\nValue = 2\n";
    const QString path = WriteFile("nr-cal.ini", before);
    CNrRadioBenchViewCtrl ctrl;
    // The route table cannot be read: the APT item writes nothing and fails.
    ResetCapabilityCaches();
    InjectFaults("QUIL_MMRf_GetRxGainInfoV7_r=5");
    const SEachItemOperationResult r = Save(ctrl, path);
    EXPECT_NE(r.m_resultCode, 0);
    const QByteArray after = ReadFile(path);
    EXPECT_TRUE(after.contains("[Other]")) << after.toStdString();
    EXPECT_TRUE(after.contains("Key = kept") || after.contains("Key=kept")) << after.toStdString();
    EXPECT_TRUE(after.contains("[More]")) << after.toStdString();
    EXPECT_TRUE(after.contains("Value")) << after.toStdString();
}

TEST_F(NrCalDataSaveTest, ASaveAfterAnUploadAddsTheItemsSectionsToWhatTheFileHeld)
{
    const QString path = WriteFile("nr-cal.ini", "[Other]\nKey = kept\n");
    CNrRadioBenchViewCtrl ctrl;
    bool uploaded = false;
    ctrl.UploadFromFlash(CNrRadioBenchViewCtrl::AptFamily(), AptPage(), [&](SEachItemOperationResult r, std::string) {
        EXPECT_EQ(r.m_resultCode, 0) << r.m_message.toStdString();
        uploaded = true;
    });
    ASSERT_TRUE(QuilWaitFor([&] { return uploaded; }, 20000));
    const SEachItemOperationResult r = Save(ctrl, path);
    EXPECT_EQ(r.m_resultCode, 0) << r.m_message.toStdString();
    const QByteArray after = ReadFile(path);
    EXPECT_TRUE(after.contains("[Other]")) << after.toStdString();
    EXPECT_TRUE(after.contains("kept")) << after.toStdString();
    EXPECT_GT(after.count('['), 2) << after.toStdString();  // the item's sections beside it
}

}  // namespace nr_cal_data_save_test
