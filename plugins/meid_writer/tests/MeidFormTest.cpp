// The MEID writer's window on a simulated C2K modem: the MEID rule before a write, Read and
// Write through the C2K core, the INI section, and the buttons while a job runs.
#include "View/CMeidForm.h"
#include "common/TIniFile.h"
#include "cores/CC2kCore.h"
#include "framework/gui/CFileDialogMan.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"
#include "QuilApp.h"
#include "QuilCoreC2k.h"
#include "QuilCoreItems.h"
#include "connection/CConnectionCtrl.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

const char kC2kModem[] =
    "[Modem0]\nServiceType = 3\nRats = C2K\n[Capability.C2K]\nStructVersion = 1\nRfId = 5\nBands = 0\n"
    "[GeneralItems]\nMeid = A0000012345678\nEsn = 80ABCDEF\n";

class MeidFormTest : public CConnectedTest {
protected:
    void SetUp() override
    {
        CConnectedTest::SetUp();
        m_previousHook = CFileDialogMan::SetDialogHook([](const CFileDialogMan::SDialogRequest&) { return QString(); });
    }
    void TearDown() override
    {
        m_form.reset();
        CC2kCore::GetInstance()->WaitForWorker();
        CFileDialogMan::SetDialogHook(m_previousHook);
        CConnectedTest::TearDown();
    }
    void ShowOnC2k()
    {
        ConnectWith(kC2kModem);
        ResetCapabilityCaches();
        CC2kCore::GetInstance()->TriggerResetAction();
        m_form = std::make_unique<CMeidForm>();
        m_form->show();
    }
    QToolButton* Button(const char* name) const { return m_form->findChild<QToolButton*>(QLatin1String(name)); }
    QLineEdit* Meid() const { return m_form->findChild<QLineEdit*>(QString::fromUtf8("m_meid")); }
    QString Esn() const { return m_form->findChild<QLabel*>(QString::fromUtf8("m_esn"))->text(); }
    QString Status() const { return m_form->findChild<QLabel*>(QString::fromUtf8("m_statusLabel"))->text(); }
    void AnswerFileDialog(const QString& path)
    {
        CFileDialogMan::SetDialogHook([path](const CFileDialogMan::SDialogRequest&) { return path; });
    }
    bool ClickAndWait(const char* name)
    {
        Button(name)->click();
        return QuilWaitFor([&] { return !m_form->IsJobRunning(); });
    }
    // The MEID record the target holds now.
    static QUIL_C2K_MeidRecord TargetRecord()
    {
        QUIL_C2K_MeidRecord record{};
        EXPECT_EQ(QuilCore_C2K_GetCalData(CConnectionCtrl::GetConnectionContext(), 10000, 0, QUIL_C2K_DATA_ID_MEID,
                                          &record, sizeof(record)),
                  0);
        return record;
    }

    std::unique_ptr<CMeidForm> m_form;
    CFileDialogMan::DialogHook m_previousHook;
};

TEST_F(MeidFormTest, OnlyFourteenOrFifteenHexCharactersAreAMeid)
{
    const std::pair<const char*, bool> cases[] = {
        {"A0000012345678", true}, {"a0000012345678f", true}, {"A000001234567", false},
        {"A00000123456789F", false}, {"A000001234567G", false}, {"a000001234567g", false},
        {"A000001234 678", false}, {"A000001234-678", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMeidForm::IsValidMeid(c.first), c.second) << c.first;
}

TEST_F(MeidFormTest, ReadShowsTheTargetsMeidAndWriteSendsFourteenCharactersWithoutTheCheckDigit)
{
    ShowOnC2k();
    ASSERT_TRUE(ClickAndWait("m_btnRead"));
    EXPECT_EQ(Status(), "Read MEID from target successfully");
    EXPECT_EQ(Meid()->text(), "A0000012345678");
    EXPECT_EQ(Esn(), "80ABCDEF");

    // The record takes the 14 characters of the MEID proper: a 15th is its check digit, taken
    // without a test and not sent.
    Meid()->setText("B1000049ABCDEF3");
    quilsim::ClearJournal();
    ASSERT_TRUE(ClickAndWait("m_btnWrite"));
    EXPECT_EQ(Status(), "Write MEID to target successfully");
    EXPECT_EQ(CountOf("QuilCore_C2K_SetCalData"), 1);
    EXPECT_STREQ(TargetRecord().meid, "B1000049ABCDEF");

    Meid()->setText("A1000049ABCDEF");
    ASSERT_TRUE(ClickAndWait("m_btnWrite"));
    EXPECT_STREQ(TargetRecord().meid, "A1000049ABCDEF");
    Meid()->setText("B1000049ABCDEF");
    QSignalSpy busy(m_form.get(), &CMeidForm::Signal_PluginIsBusy);
    ASSERT_TRUE(ClickAndWait("m_btnWrite"));
    EXPECT_EQ(Status(), "Write MEID to target successfully");
    ASSERT_EQ(busy.size(), 2);
    EXPECT_TRUE(busy[0][0].toBool());
    EXPECT_FALSE(busy[1][0].toBool());
    const QUIL_C2K_MeidRecord record = TargetRecord();
    EXPECT_STREQ(record.meid, "B1000049ABCDEF");
    EXPECT_STREQ(record.esn, "80ABCDEF");

    m_form->Reset();
    EXPECT_TRUE(Meid()->text().isEmpty());
    ASSERT_TRUE(ClickAndWait("m_btnRead"));
    EXPECT_EQ(Meid()->text(), "B1000049ABCDEF");
    EXPECT_EQ(Esn(), "80ABCDEF");
}

TEST_F(MeidFormTest, WriteRefusesWhatIsNotAMeidAndEndsBusy)
{
    ShowOnC2k();
    for (const char* text : {"A000001234567", "A00000123456789F", "A000001234567G", "A000001234 678",
                             "A000001234-678", "12345"}) {
        SCOPED_TRACE(text);
        Meid()->setText(text);
        quilsim::ClearJournal();
        QSignalSpy busy(m_form.get(), &CMeidForm::Signal_PluginIsBusy);
        ASSERT_TRUE(ClickAndWait("m_btnWrite"));
        EXPECT_EQ(Status(), "<FONT COLOR='red'>Invalid MEID, should be 14~15 characters in [0-9,A-F,a-f]</FONT>");
        EXPECT_EQ(busy.size(), 2);
        EXPECT_TRUE(Button("m_btnWrite")->isEnabled());
        EXPECT_EQ(CountOf("QuilCore_C2K_SetCalData"), 0);
    }
}

TEST_F(MeidFormTest, FailuresOfTheTargetReachTheStatusWithTheItemsMessage)
{
    ShowOnC2k();
    InjectFaults("QuilCore_C2K_GetCalData=3");
    ASSERT_TRUE(ClickAndWait("m_btnRead"));
    EXPECT_TRUE(Status().startsWith("<FONT COLOR='red'>Read MEID from target failed, QUIL_RESULT = "))
        << Status().toStdString();
    quilsim::ClearFaults();
    ASSERT_TRUE(ClickAndWait("m_btnRead"));
    InjectFaults("QuilCore_C2K_SetCalData=3");
    ASSERT_TRUE(ClickAndWait("m_btnWrite"));
    EXPECT_TRUE(Status().startsWith("<FONT COLOR='red'>Write MEID to target failed, QUIL_RESULT = "))
        << Status().toStdString();
}

// The write depends on the multi-RAT capability the support query read (where the C2K receive
// handler is): when that query failed, nothing is written and the status says so.
TEST_F(MeidFormTest, AWriteAfterAFailedCapabilityQuerySendsNothingAndSaysSo)
{
    ConnectWith(ReadText(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles/c2k.ini"))
                    .toStdString());
    InjectFaults("QUIL_MMRf_GetRfCapability_r=5@1");
    ResetCapabilityCaches();
    CC2kCore::GetInstance()->TriggerResetAction();
    m_form = std::make_unique<CMeidForm>();
    QString reason;
    ASSERT_TRUE(m_form->IsMeidSupported(reason)) << reason.toStdString();
    m_form->show();
    const QByteArray before = TargetRecord().meid;
    quilsim::ClearJournal();
    Meid()->setText("B1000049ABCDEF");
    ASSERT_TRUE(ClickAndWait("m_btnWrite"));
    EXPECT_EQ(Status(), "<FONT COLOR='red'>Write MEID to target failed, Not written: A query failed: "
                        "QUIL_MMRf_GetRfCapability_r failed: 5</FONT>");
    EXPECT_EQ(CountOf("QuilCore_C2K_SetCalData"), 0);
    EXPECT_EQ(QByteArray(TargetRecord().meid), before);
}

TEST_F(MeidFormTest, ButtonsAreDisabledWhileAReadOrWriteRuns)
{
    for (const char* button : {"m_btnRead", "m_btnWrite"}) {
        SCOPED_TRACE(button);
        ShowOnC2k();
        Meid()->setText("B1000049ABCDEF");
        quilsim::BlockUntilCancelled(std::string(button) == "m_btnRead" ? "QuilCore_C2K_GetCalData"
                                                                         : "QuilCore_C2K_SetCalData");
        Button(button)->click();
        ASSERT_TRUE(quilsim::WaitForBlockedCalls(1, 20000));
        const auto allDisabled = [&] {
            return !Button("m_btnRead")->isEnabled() && !Button("m_btnWrite")->isEnabled() &&
                   !Button("m_btnImport")->isEnabled() && !Button("m_btnExport")->isEnabled();
        };
        EXPECT_TRUE(allDisabled());
        m_form->EnableControls();
        EXPECT_TRUE(allDisabled());
        // The shortcuts of the buttons are refused as well.
        quilsim::ClearJournal();
        QTest::keyClick(m_form.get(), Qt::Key_U, Qt::ControlModifier);
        QTest::keyClick(m_form.get(), Qt::Key_D, Qt::ControlModifier);
        m_form->on_m_btnRead_clicked();
        EXPECT_EQ(CountOf("QuilCore_C2K_GetCalData") + CountOf("QuilCore_C2K_SetCalData"), 0);

        QuilConn_ForceCancelAllBlockingCall();
        ASSERT_TRUE(QuilWaitFor([&] { return !m_form->IsJobRunning(); }));
        EXPECT_TRUE(Button("m_btnRead")->isEnabled());
        EXPECT_TRUE(Button("m_btnWrite")->isEnabled());
        m_form.reset();
        CC2kCore::GetInstance()->WaitForWorker();
    }
}

TEST_F(MeidFormTest, ImportTakesTheSectionAsItIsAndWarnsOfAMeidThatCannotBeWritten)
{
    struct SCase {
        const char* what;
        QByteArray file;
        int result;
        const char* meid;
        const char* esn;
        const char* status;
    };
    const SCase cases[] = {
        {"both", "[C2K MEID]\nMEID = A0000012345678F\nESN = 80ABCDEF\n", 0, "A0000012345678F", "80ABCDEF",
         "Import MEID successfully"},
        {"no MEID key, a short ESN", "[C2K MEID]\nESN = 80ABCD\n", 0, "", "80ABCD",
         "<FONT COLOR='red'>[C2K MEID] MEID value is not exist</FONT>"},
        {"a five-character MEID", "[C2K MEID]\nMEID = A0000\n", 0, "A0000", "",
         "<FONT COLOR='red'>MEID format is not correct</FONT>"},
        {"no section", "[IMEI]\nIMEI = 490154203237518\n", -1, "", "",
         "<FONT COLOR='red'>[C2K MEID] section is not exist</FONT>"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ShowOnC2k();
        Meid()->setText("stale");
        AnswerFileDialog(WriteFile("import.ini", c.file));
        Button("m_btnImport")->click();
        EXPECT_EQ(m_form->ReadFromFile(TempPath("import.ini")), c.result);
        EXPECT_EQ(Meid()->text(), c.meid);
        EXPECT_EQ(Esn(), c.esn);
        EXPECT_EQ(Status(), c.status);
        m_form.reset();
    }
    // What an import cannot write is refused at Write.
    ShowOnC2k();
    AnswerFileDialog(WriteFile("short.ini", "[C2K MEID]\nMEID = A0000\n"));
    Button("m_btnImport")->click();
    ASSERT_TRUE(ClickAndWait("m_btnWrite"));
    EXPECT_EQ(Status(), "<FONT COLOR='red'>Invalid MEID, should be 14~15 characters in [0-9,A-F,a-f]</FONT>");
}

TEST_F(MeidFormTest, ExportWritesBothKeysAndKeepsTheOtherSections)
{
    ShowOnC2k();
    ASSERT_TRUE(ClickAndWait("m_btnRead"));
    Meid()->clear();
    const QString path = WriteFile("export.ini", "[IMEI]\nIMEI = 490154203237518\n[C2K MEID]\nMEID = OLD\n");
    AnswerFileDialog(path);
    Button("m_btnExport")->click();
    EXPECT_EQ(Status(), "Export MEID successfully");
    TIniFile file(path.toStdWString().c_str());
    EXPECT_EQ(file.ReadString("C2K MEID", "MEID", "<none>"), "");
    EXPECT_EQ(file.ReadString("C2K MEID", "ESN", "<none>"), "80ABCDEF");
    EXPECT_EQ(file.ReadString("IMEI", "IMEI", "<none>"), "490154203237518");

    // Cancelled dialogs only clear the status; the fields stay.
    Meid()->setText("A0000012345678");
    AnswerFileDialog(QString());
    Button("m_btnImport")->click();
    Button("m_btnExport")->click();
    EXPECT_TRUE(Status().isEmpty());
    EXPECT_EQ(Meid()->text(), "A0000012345678");
    EXPECT_EQ(Esn(), "80ABCDEF");
}

TEST_F(MeidFormTest, ACommittedMeidIsDrawnByTheRule)
{
    ShowOnC2k();
    QLineEdit editor;
    for (const auto& c : {std::make_pair("A0000012345678", "color:black"), std::make_pair("A00000", "color:red")}) {
        editor.setText(c.first);
        m_form->Slot_MeidDataCommitted(&editor);
        EXPECT_EQ(Meid()->styleSheet(), c.second);
    }
}

}  // namespace
