// The C2K debug page alone, offscreen: the groups each interface version and capability shows,
// register writes read back, a value outside its field refused with nothing sent, failures with
// their box, the self-calibration with V3's report box, and the IQ dump into a file (a folder
// that is not there, a path that is a folder, a cancelled choice, a planted link, a full disk).
#include <cstring>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "QuilSimControl.h"
#include "View/Other/CC2kDebugDockWidget.h"
#include "framework/gui/CFileDialogMan.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/PageFixture.h"
#include "testsupport/CTmpfsVolume.h"
#include "tests/C2kPageTestSupport.h"

namespace {

// Builds the object name of a request widget; group 2 with "mipiPort" gives
// cmdIf_request_group2_memberProperty_mipiPort. The tests reach the page's boxes by these names
// alone, so a renamed group or member must be renamed here too.
QString Req(int group, const char* member)
{
    return QString::fromUtf8("cmdIf_request_group%1_memberProperty_%2").arg(group).arg(QLatin1String(member));
}
// The response side holds the data boxes, which serve both ways: a write takes its value from the
// same box that a read fills.
QString Resp(int group, const char* member)
{
    return QString::fromUtf8("cmdIf_response_group%1_memberProperty_%2").arg(group).arg(QLatin1String(member));
}

class C2kDebugPageTest : public PageFixture<CC2kDebugDockWidget> {
protected:
    // The dialog hook is not part of the fixture object, so it is cleared here; otherwise one
    // test's answer would still be in place for the next test's dialogs.
    void TearDown() override
    {
        CFileDialogMan::SetDialogHook({});
        PageFixture::TearDown();
    }
    // The caches are reset before the page is created, because several profiles run in one process
    // and a capability remembered from the last one could decide which groups this page shows. The
    // cases that take a profile as it stands leave from and to null.
    void ShowOn(const char* profile, const char* from = nullptr, const char* to = nullptr)
    {
        ResetCapabilityCaches();
        OpenWith(C2kProfileWith(ProfileText(profile), from, to), [] { return new CC2kDebugDockWidget; });
    }
    // Asks isHidden() rather than isVisible(), so the answer is about the widget's own hiding and
    // not about a hidden parent. A name that matches nothing is a recorded failure and counts as
    // not shown, so the remaining checks still run.
    bool Shown(const QString& name)
    {
        QWidget* widget = m_page->findChild<QWidget*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget != nullptr && !widget->isHidden();
    }
    // Callers use the result without a null check, so the name must belong to a spin box on the
    // page.
    QSpinBox* Spin(const QString& name) { return m_page->findChild<QSpinBox*>(name); }
    // The dialog of a save answers `path` ("" cancels).
    void AnswerDialogs(const QString& path)
    {
        // The path is captured by value because the hook runs after this function has returned.
        CFileDialogMan::SetDialogHook([path](const CFileDialogMan::SDialogRequest&) { return path; });
    }
};

TEST_F(C2kDebugPageTest, EachVersionShowsItsGroups)
{
    struct SCase {
        const char* name;
        const char* profile;
        const char* from;
        const char* to;
        // The rows below fill these flags by position, so a new flag needs a value at the same
        // place in every row.
        bool rfic, bsiPath, bsiId, mipi, selfCal, bpi, dump;
        int mipiPorts;
    };
    // Some versions come from editing one line of a profile. Changing CheckWord from 0x0E to 0x0C
    // clears only the bit 0x02, and with it go the BPI and dump groups; RfId 27 keeps those two
    // and loses self-calibration instead.
    const SCase cases[] = {
        {"V0", "c2k-chip3", nullptr, nullptr, false, true, false, false, false, false, false, 8},
        {"V1", "c2k-older", "RfId = 5", "RfId = 4", false, true, false, true, true, false, false, 4},
        {"V2", "c2k-older", nullptr, nullptr, true, true, false, true, true, false, false, 8},
        {"V3 without the capability bit", "c2k", "CheckWord = 0x0E", "CheckWord = 0x0C", false, false, true, true, true,
         false, false, 4},
        {"V3 with the capability bit", "c2k", nullptr, nullptr, false, false, true, true, true, true, true, 4},
        {"V3, RF chip 27", "c2k", "RfId = 5", "RfId = 27", false, false, true, true, false, true, true, 4},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShowOn(c.profile, c.from, c.to);
        EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CC2kDebugDockWidget"));
        EXPECT_EQ(Shown(Req(1, "rfic")), c.rfic);
        EXPECT_EQ(Shown(Req(1, "bsiPath")), c.bsiPath);
        EXPECT_EQ(Shown(Req(1, "bsiId")), c.bsiId);
        EXPECT_TRUE(Shown(Req(1, "bsiControl_caption")));
        EXPECT_EQ(Shown(Req(2, "mipiControl_caption")), c.mipi);
        EXPECT_EQ(Shown(Req(3, "selfCalControl_caption")), c.selfCal);
        EXPECT_EQ(Shown(Req(4, "bpiControl_caption")), c.bpi);
        EXPECT_EQ(Shown(Req(5, "dumpIqData_caption")), c.dump);
        EXPECT_EQ(m_page->findChild<QComboBox*>(Req(2, "mipiPort"))->count(), c.mipiPorts);
        EXPECT_EQ(Spin(Resp(1, "bsiData"))->displayIntegerBase(), 16);
        m_page.reset();
    }
}

// Writes and reads of the three kinds, a failure, and values outside their fields.
TEST_F(C2kDebugPageTest, RegistersAreWrittenReadBackAndRangeChecked)
{
    ShowOn("c2k");
    // The addresses are set once and stay for all the steps, so each read goes to the register the
    // write before it filled.
    Spin(Req(1, "bsiAddr"))->setValue(0x1234);
    Spin(Req(2, "mipiUsid"))->setValue(15);
    Spin(Req(2, "mipiAddr"))->setValue(0x1C);
    struct SStep {
        const char* button;
        const char* fault;
        QString box;  // the data box to set first (empty: none)
        int value;
        const char* status;
        QString readBox;  // the data box that shows the value read
        int read;
    };
    // The order matters, since each read expects what an earlier step wrote. The box is set to 0
    // before a good read, so 0x55 can only have come from the target; the failed read starts from
    // 9 and must leave 9 there. The BPI value -2 checks that a negative number keeps its sign.
    const SStep steps[] = {
        {"m_btnWriteBsi", "", Resp(1, "bsiData"), 0x55, "Write BSI data successfully", QString(), 0},
        {"m_btnReadBsi", "", Resp(1, "bsiData"), 0, "Read BSI data successfully", Resp(1, "bsiData"), 0x55},
        {"m_btnReadBsi", "QuilCore_C2K_ReadBsiV1=1", Resp(1, "bsiData"), 9, "Read BSI data failed", Resp(1, "bsiData"), 9},
        {"m_btnWriteMipi", "", Resp(2, "mipiData"), 0xAB, "Write MIPI data successfully", QString(), 0},
        {"m_btnReadMipi", "", Resp(2, "mipiData"), 0, "Read MIPI data successfully", Resp(2, "mipiData"), 0xAB},
        {"m_btnWriteBpi", "", Resp(4, "bpiData"), -2, "Write BPI data successfully", QString(), 0},
        {"m_btnReadBpi", "", Resp(4, "bpiData"), 0, "Read BPI data successfully", Resp(4, "bpiData"), -2},
    };
    for (const SStep& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " " + s.fault);
        // Set anew for every step, so the fault of the one failing read does not reach the MIPI
        // write after it.
        InjectFaults(s.fault);
        Spin(s.box)->setValue(s.value);
        CMessageBoxRecorder boxes;
        ClickAndWait(s.button);
        EXPECT_EQ(LastStatus(), QLatin1String(s.status));
        const bool failed = LastStatus().endsWith(QString::fromUtf8("failed"));
        // An ASSERT, because at(0) below needs the box to be there. A success must raise none.
        ASSERT_EQ(boxes.Boxes().size(), failed ? 1 : 0);
        if (failed) {
            EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Failed"));
            EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QString::fromUtf8("Please check the setting or SW stability."));
            EXPECT_EQ(boxes.Boxes().at(0).m_informativeText, QLatin1String(s.status));
            EXPECT_TRUE(boxes.Boxes().at(0).m_detailedText.startsWith(QString::fromUtf8("QUIL_RESULT = ")));
        }
        if (!s.readBox.isEmpty())
            EXPECT_EQ(Spin(s.readBox)->value(), s.read);
        EXPECT_TRUE(Button("m_btnWriteBsi")->isEnabled());
    }
    // The BSI ID field is 16 bits wide: the box ends at its largest word, and a wider request (a
    // box widened past it stands for any other sender) would reach register 4464; it is refused.
    InjectFaults("");
    EXPECT_EQ(Spin(Req(1, "bsiId"))->maximum(), 65535);
    // The maximum has to be raised first: a spin box clamps setValue to its range, so 70000 would
    // become 65535 and be a valid request. Cut to 16 bits, 70000 would be 70000 - 65536 = 4464.
    Spin(Req(1, "bsiId"))->setMaximum(70000);
    Spin(Req(1, "bsiId"))->setValue(70000);
    // The steps above made real BSI writes; clearing the journal makes the count of 0 below speak
    // for this click alone.
    quilsim::ClearJournal();
    CMessageBoxRecorder boxes;
    ClickAndWait("m_btnWriteBsi");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Write BSI data failed"));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_detailedText,
              QString::fromUtf8("The BSI ID \"70000\" is outside 0 to 65535: nothing was sent."));
    EXPECT_EQ(quilsim::CallCount("QuilCore_C2K_WriteBsiV1"), 0);
}

TEST_F(C2kDebugPageTest, SelfCalibrationShowsItsCountAndV3sReport)
{
    // The replacement repeats the FerBad line it matched and adds two keys after it. The 9 items
    // come back in the count label, the one message in the report box.
    ShowOn("c2k", "FerBad = 13", "FerBad = 13\nSelfCalItems = 9\nSelfCalMessages = 1");
    CMessageBoxRecorder boxes;
    ClickAndWait("m_btnStartSelfCal");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Start Self Cal successfully"));
    EXPECT_EQ(m_page->findChild<QLabel*>(Resp(3, "itemCount"))->text(), QString::fromUtf8("9"));
    // Here a success does raise a box, the report. The recorder lives to the end of the test, so
    // the cancelled export below adds its box at index 1.
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Info"));
    EXPECT_TRUE(boxes.Boxes().at(0).m_informativeText.contains(QString::fromUtf8("message 0 - RF self calibration step 0 done")));
    // Export without a file starts nothing.
    AnswerDialogs(QString());
    // A plain click, as a cancelled choice starts no work whose end could be awaited.
    Button("m_btnSaveSelfCal")->click();
    EXPECT_FALSE(m_page->IsBusy());
    ASSERT_EQ(boxes.Boxes().size(), 2);
    EXPECT_EQ(boxes.Boxes().at(1).m_title, QString::fromUtf8("Save file"));
    EXPECT_EQ(boxes.Boxes().at(1).m_mainMsg, QString::fromUtf8("Please choose the Cal/Ini file..."));
    ClickAndWait("m_btnReadSelfCal");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Read Self Cal data successfully"));
    const QString file = TempPath(QString::fromUtf8("selfcal.ini"));
    AnswerDialogs(file);
    ClickAndWait("m_btnSaveSelfCal");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Export Self Cal data successfully"));
    EXPECT_TRUE(QFileInfo(file).isFile());
}

TEST_F(C2kDebugPageTest, AnIqDumpIsWrittenWholeOrRefused)
{
    ShowOn("c2k");
    Spin(Req(5, "iqNum"))->setValue(4);
    // A folder bearing the dump's own name, so the path exists but cannot be opened as a file.
    QDir().mkpath(TempPath(QString::fromUtf8("folder.dmp")));
    struct SCase {
        const char* button;
        QString path;  // "": cancelled
        const char* status;  // nullptr: nothing started
        const char* detail;
        int bytes;  // of the file afterwards, -1: none there
    };
    const SCase cases[] = {
        {"m_btnDumpRxIq", TempPath(QString::fromUtf8("rx.dmp")), "Dump IQ data to file successfully", "", 4096},
        {"m_btnDumpTxkIq", TempPath(QString::fromUtf8("no/such/folder/txk.dmp")), "Dump IQ data to file failed",
         "Open dump file failed", -1},
        {"m_btnDumpTxIq", TempPath(QString::fromUtf8("folder.dmp")), "Dump IQ data to file failed", "Open dump file failed", -1},
        {"m_btnDumpTxIq", QString(), nullptr, "", -1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.path.toStdString());
        AnswerDialogs(c.path);
        quilsim::ClearJournal();
        CMessageBoxRecorder boxes;
        // Handled before the status comparison, which needs a non-null text. The page must stay
        // idle and only ask for a file.
        if (c.status == nullptr) {
            Button(c.button)->click();
            EXPECT_FALSE(m_page->IsBusy());
            ASSERT_EQ(boxes.Boxes().size(), 1);
            EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QString::fromUtf8("Please choose the dump file..."));
            continue;
        }
        ClickAndWait(c.button);
        EXPECT_EQ(LastStatus(), QLatin1String(c.status));
        if (c.bytes >= 0) {
            // The 4 set in iqNum gives 4096 bytes, so a shorter file means a partial dump. The
            // checks after this branch are for refused paths only.
            EXPECT_EQ(ReadFile(c.path).size(), c.bytes);
            continue;
        }
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_detailedText, QLatin1String(c.detail));
        // isFile() is false for a folder too, so this holds for folder.dmp, which does exist, as
        // well as for the missing path.
        EXPECT_FALSE(QFileInfo(c.path).isFile());
        // A refused path asks nothing of the target.
        EXPECT_EQ(quilsim::CallCount("QuilCore_C2K_DumpTxIq") + quilsim::CallCount("QuilCore_C2K_DumpTxkIq"), 0);
    }
}

TEST_F(C2kDebugPageTest, AnIqDumpReplacesAPlantedLinkAndKeepsTheEarlierFileOnAFullDisk)
{
    ShowOn("c2k");
    Spin(Req(5, "iqNum"))->setValue(4);
    // A link at the chosen path becomes the dump; what it pointed at stays as it was.
    const QString elsewhere = WriteFile(QString::fromUtf8("elsewhere.dmp"), "not the dump");
    const QString link = TempPath(QString::fromUtf8("link.dmp"));
    ASSERT_TRUE(QFile::link(elsewhere, link));
    AnswerDialogs(link);
    ClickAndWait("m_btnDumpRxIq");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Dump IQ data to file successfully"));
    // Writing through the link would leave it a link and overwrite elsewhere.dmp; this check and
    // the two after it tell replacement from that.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadFile(link).size(), 4096);
    EXPECT_EQ(ReadFile(elsewhere), QByteArray("not the dump"));

    // Where the volume cannot be mounted the test ends as skipped, but the link checks above have
    // already run.
    CTmpfsVolume volume(256);
    if (!volume.IsMounted())
        GTEST_SKIP() << volume.Why().toStdString();
    const QString earlier = volume.Path(QString::fromUtf8("rx.dmp"));
    {
        // The inner scope closes the file, which flushes its 12 bytes to the volume before Fill()
        // takes the remaining space.
        QFile file(earlier);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("earlier dump"), 12);
    }
    ASSERT_TRUE(volume.Fill());
    AnswerDialogs(earlier);
    CMessageBoxRecorder boxes;
    ClickAndWait("m_btnDumpRxIq");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Dump IQ data to file failed"));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_TRUE(boxes.Boxes().at(0).m_detailedText.startsWith(QString::fromUtf8("Open dump file failed\n")))
        << boxes.Boxes().at(0).m_detailedText.toStdString();
    // On a full disk a reason follows the first line, unlike the bare text for a missing folder.
    // Only its presence is checked, not its wording.
    EXPECT_GT(boxes.Boxes().at(0).m_detailedText.size(), QString::fromUtf8("Open dump file failed\n").size());
    // The failed dump must not have truncated or removed the file already at the chosen path.
    EXPECT_EQ(ReadFile(earlier), QByteArray("earlier dump"));
}

}  // namespace
