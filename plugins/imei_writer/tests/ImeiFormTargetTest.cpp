// The window against the target: Write and Read through the general core, the user settings
// they keep, the rows Write refuses before anything reaches the IMEI item, and the controls
// while a job runs.
#include "ImeiFormFixture.h"

#include "cores/CGeneralCore.h"
#include "items/general/CIMEI.h"
#include "testsupport/CLogCapture.h"
#include "testsupport/QuilWaitFor.h"
#include "QuilApp.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

namespace {

class ImeiFormTargetTest : public CImeiFormTest {
protected:
    // The IMEI texts the target holds, read by an item of the test's own.
    static QStringList TargetImeis(int sims)
    {
        CIMEI reader;
        EXPECT_EQ(reader.UploadFromFlash(), 0) << reader.GetMessage().toStdString();
        QStringList texts;
        for (int i = 0; i < sims; ++i)
            texts << QString::fromLatin1(reader.GetImeiText(i));
        return texts;
    }
};

TEST_F(ImeiFormTargetTest, WriteOfOneSimIsReadBackAndKeptInTheUserSettings)
{
    ShowOn(2);
    const QString untouched = TargetImeis(2).value(1);
    TypeIntoImeiCell(0, "49015420323751");
    EXPECT_EQ(Table()->item(0, 2)->text(), "8");
    QSignalSpy busy(m_form.get(), &CImeiForm::Signal_PluginIsBusy);
    CLogCapture log;
    ASSERT_TRUE(ClickAndWait("m_btnWrite"));
    // The second SIM stays unwritten: the core reports a partial update, the window success.
    EXPECT_EQ(Status(), "Write IMEI to target successfully");
    EXPECT_TRUE(log.HasContaining("[user] Write IMEI Done"));
    ASSERT_EQ(busy.size(), 2);
    EXPECT_TRUE(busy[0][0].toBool());
    EXPECT_FALSE(busy[1][0].toBool());
    EXPECT_EQ(TargetImeis(2), (QStringList{"490154203237518", untouched}));
    EXPECT_EQ(UserSetting("IMEI"), "490154203237518");
    EXPECT_EQ(UserSetting("IMEI2"), "");

    m_form->Reset();
    EXPECT_TRUE(Table()->item(0, 1)->text().isEmpty());
    ASSERT_TRUE(ClickAndWait("m_btnRead"));
    EXPECT_EQ(Status(), "Read IMEI from target successfully");
    EXPECT_EQ(Table()->item(0, 1)->text(), "4901 5420 3237 51");
    EXPECT_EQ(Table()->item(0, 2)->text(), "8");
    EXPECT_EQ(m_form->GetImeiCellText(1, 1) + Table()->item(1, 2)->text(), untouched);
    EXPECT_TRUE(log.HasContaining("[user] Read IMEI Done"));

    // Shown again, the window brings back what it read, without a word.
    m_form->hide();
    m_form->Reset();
    m_form->show();
    EXPECT_EQ(Table()->item(0, 1)->text(), "4901 5420 3237 51");
    EXPECT_EQ(Table()->item(0, 2)->text(), "8");
    EXPECT_TRUE(Status().isEmpty());
    EXPECT_TRUE(Button("m_btnWrite")->isEnabled());
}

TEST_F(ImeiFormTargetTest, AWriteWhoseSettingsSaveIsRefusedSaysSoBesideItsSuccess)
{
    ShowOn(2);
    // A folder where the user settings file belongs: nothing can be saved there.
    const QString settings = CImeiForm::UserSettingsFile();
    QFile::remove(settings);
    ASSERT_TRUE(QDir().mkpath(settings));
    TypeIntoImeiCell(0, "49015420323751");
    ASSERT_TRUE(ClickAndWait("m_btnWrite"));
    EXPECT_TRUE(Status().startsWith("Write IMEI to target successfully<br>")) << Status().toStdString();
    EXPECT_TRUE(Status().contains("Saving the IMEIs to " + settings + " failed")) << Status().toStdString();
    EXPECT_EQ(TargetImeis(2).value(0), "490154203237518");
    QDir(settings).removeRecursively();
}

TEST_F(ImeiFormTargetTest, WriteAfterAReadKeepsBothSimsWithTheirCheckDigits)
{
    ShowOn(2);
    TypeIntoImeiCell(0, "49015420323751");
    TypeIntoImeiCell(1, "35693803564380");
    ASSERT_TRUE(ClickAndWait("m_btnWrite"));
    EXPECT_EQ(Status(), "Write IMEI to target successfully");
    EXPECT_EQ(TargetImeis(2), (QStringList{"490154203237518", "356938035643809"}));
    ASSERT_TRUE(ClickAndWait("m_btnRead"));
    EXPECT_EQ(UserSetting("IMEI"), "490154203237518");
    EXPECT_EQ(UserSetting("IMEI2"), "356938035643809");
}

TEST_F(ImeiFormTargetTest, WriteRefusesRowsThatAreNotAnImeiAndSendsNothing)
{
    struct SCase {
        const char* what;
        const char* imei;        // as the cell holds it
        const char* checkDigit;  // as its check-digit cell holds it
    };
    const SCase cases[] = {
        {"thirteen digits", "3569 3803 5643 8", ""},
        {"fifteen digits pasted", "356938035643809", ""},
        {"seventeen digits pasted", "35693803564380912", ""},
        {"a letter from a file", "3569 3803 5643 8A", ""},
        {"a wrong check digit", "3569 3803 5643 80", "4"},
        {"two check digits", "3569 3803 5643 80", "99"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ShowOn(2);
        TypeIntoImeiCell(0, "49015420323751");
        Table()->item(1, 1)->setText(c.imei);
        Table()->item(1, 2)->setText(c.checkDigit);
        quilsim::ClearJournal();
        QSignalSpy busy(m_form.get(), &CImeiForm::Signal_PluginIsBusy);
        CLogCapture log;
        ASSERT_TRUE(ClickAndWait("m_btnWrite"));
        EXPECT_EQ(Status(), "<FONT COLOR='red'>IMEI format of SIM2 is not correct</FONT>");
        EXPECT_TRUE(log.HasContaining("[user] Write IMEI Failed"));
        EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), 0);
        EXPECT_EQ(busy.size(), 2);
        EXPECT_TRUE(Button("m_btnWrite")->isEnabled());
        EXPECT_TRUE(Table()->isEnabled());
        EXPECT_FALSE(HasImeiSettings());
        m_form.reset();
    }
}

TEST_F(ImeiFormTargetTest, AFailedWriteIsReportedAndTheSettingsKeepWhatWasTyped)
{
    ShowOn(2);
    TypeIntoImeiCell(1, "35693803564380");
    InjectFaults("QuilCore_NVRAM_Write_r=3");
    CLogCapture log;
    ASSERT_TRUE(ClickAndWait("m_btnWrite"));
    EXPECT_EQ(Status(), "<FONT COLOR='red'>Write IMEI to target failed</FONT>");
    EXPECT_TRUE(log.HasContaining("[user] Write IMEI Failed"));
    EXPECT_EQ(UserSetting("IMEI2"), "356938035643809");
}

TEST_F(ImeiFormTargetTest, ControlsStayDisabledWhileAReadRuns)
{
    ShowOn(2);
    TypeIntoImeiCell(0, "49015420323751");
    quilsim::BlockUntilCancelled("QuilCore_NVRAM_Read_r");
    Button("m_btnRead")->click();
    ASSERT_TRUE(quilsim::WaitForBlockedCalls(1, 20000));
    EXPECT_TRUE(m_form->IsJobRunning());
    const auto allDisabled = [&] {
        return !Table()->isEnabled() && !Button("m_btnRead")->isEnabled() && !Button("m_btnWrite")->isEnabled() &&
               !Button("m_btnImport")->isEnabled() && !Button("m_btnExport")->isEnabled();
    };
    EXPECT_TRUE(allDisabled());
    // The host's enabling waits for the read's end; a second request is refused.
    m_form->EnableControls();
    EXPECT_TRUE(allDisabled());
    quilsim::ClearJournal();
    m_form->on_m_btnWrite_clicked();
    m_form->on_m_btnRead_clicked();
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), 0);

    QuilConn_ForceCancelAllBlockingCall();
    ASSERT_TRUE(QuilWaitFor([&] { return !m_form->IsJobRunning(); }));
    EXPECT_EQ(Status(), "<FONT COLOR='red'>Read IMEI from target failed</FONT>");
    EXPECT_TRUE(Button("m_btnRead")->isEnabled());
}

}  // namespace

namespace {

// A file with one SIM more than the target's records is refused whole; one with as many fills
// every row.
TEST_F(ImeiFormTargetTest, AnImportWithMoreSimsThanTheTargetsRecordsIsRefusedNotCut)
{
    ShowOn(2);
    TypeIntoImeiCell(0, "35209900176148");
    const QString three = WriteFile("three.ini", "[IMEI]\nIMEI = 490154203237518\nIMEI2 = 356938035643809\n"
                                                 "IMEI3 = 352099001761481\n");
    EXPECT_EQ(m_form->ReadFromFile(three, true), 1);
    EXPECT_EQ(Status(), "<FONT COLOR='red'>The file holds the IMEI of SIM3; the target has 2 IMEI records</FONT>");
    EXPECT_EQ(Table()->item(0, 1)->text(), "3520 9900 1761 48");

    const QString two = WriteFile("two.ini", "[IMEI]\nIMEI = 490154203237518\nIMEI2 = 356938035643809\n");
    EXPECT_EQ(m_form->ReadFromFile(two, true), 0);
    EXPECT_EQ(Table()->item(0, 1)->text(), "4901 5420 3237 51");
    EXPECT_EQ(Table()->item(1, 1)->text(), "3569 3803 5643 80");
}

// A check digit the target could not compute is reported, never shown as 0, and nothing that
// needs one is written or saved.
TEST_F(ImeiFormTargetTest, ACheckDigitTheTargetCouldNotComputeIsReportedNeverShownOrSaved)
{
    ShowOn(2);
    InjectFaults("QuilCore_IMEI_GetCheckDigit=5");
    TypeIntoImeiCell(0, "49015420323751");
    EXPECT_EQ(Table()->item(0, 2)->text(), "");
    EXPECT_TRUE(Status().contains("The check digit of SIM1 could not be computed")) << Status().toStdString();

    // A stored IMEI with its digit cannot be judged: the import fails.
    const QString file = WriteFile("imei.ini", "[IMEI]\nIMEI = 490154203237518\n");
    EXPECT_EQ(m_form->ReadFromFile(file, true), 1);
    EXPECT_TRUE(Status().contains("The check digit of SIM1 could not be computed")) << Status().toStdString();

    // A typed digit that cannot be checked is not written.
    Table()->item(0, 1)->setText("4901 5420 3237 51");
    Table()->item(0, 2)->setText("8");
    quilsim::ClearJournal();
    ASSERT_TRUE(ClickAndWait("m_btnWrite"));
    EXPECT_TRUE(Status().contains("The check digit of SIM1 could not be computed")) << Status().toStdString();
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), 0);
}

// The settings file is shared with the other tools: one the window cannot read whole is left
// as it is, and the save says so.
TEST_F(ImeiFormTargetTest, ASettingsFileThatCannotBeReadWholeIsLeftAsItIs)
{
    ShowOn(2);
    static const char kSettings[] = "[Other tool]\nKey = 1\n\0[More]\nKey = 2\n";
    const QByteArray settings(kSettings, sizeof kSettings - 1);
    {
        QFile file(CImeiForm::UserSettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(settings), settings.size());
    }
    TypeIntoImeiCell(0, "49015420323751");
    EXPECT_EQ(m_form->WriteToFile(CImeiForm::UserSettingsFile(), false), 1);
    EXPECT_EQ(ReadFile(CImeiForm::UserSettingsFile()), settings);
    EXPECT_TRUE(Status().contains("cannot be read whole")) << Status().toStdString();
}

}  // namespace
