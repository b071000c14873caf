// The C2K temperature-coefficient page alone, offscreen: its texts and box, the file choices (a
// cancelled one keeps the field), the missing-file refusals in their order, a merge of the
// fixture runs, an output that names an input (refused, the input unchanged) and Clear.
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "View/CC2kTcoeffDockWidget.h"
#include "framework/gui/CFileDialogMan.h"
#include "tests/C2kMergeRuns.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/PageFixture.h"

namespace {

const char kTcoeffTarget[] = "[Target]\nModems = 1\n[Modem0]\nServiceType = 3\nRats = C2K\n[Capability.C2K]\n"
                            "StructVersion = 1\nBands = 0\nRxDiversityBands =\nDpdProfileBands = 0\n";

class C2kTcoeffPageTest : public PageFixture<CC2kTcoeffDockWidget> {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        ResetCapabilityCaches();
        OpenWith(kTcoeffTarget, [] { return new CC2kTcoeffDockWidget; });
        for (int t = 0; t < 8; ++t) {
            const QString run = TempPath(QString::fromUtf8("run%1.ini").arg(t));
            WriteWholeC2kRun(quiltest::SourceDir() + QString::fromUtf8("/plugins/c2k_radio_bench/tests/data/tempcoeff/run%1.ini").arg(t),
                             run);
            if (HasFatalFailure())
                return;
            m_runs << run;
        }
    }
    void TearDown() override
    {
        CFileDialogMan::SetDialogHook({});
        PageFixture::TearDown();
    }
    QLineEdit* Field(const QString& name) { return m_page->findChild<QLineEdit*>(name); }
    QLineEdit* CalFile(int temperature) { return Field(QString::fromUtf8("m_calFile%1").arg(temperature)); }
    void FillAll(const QString& output)
    {
        for (int t = 1; t <= 8; ++t)
            CalFile(t)->setText(m_runs.at(t - 1));
        Field(QString::fromUtf8("m_outputFile"))->setText(output);
    }

    QStringList m_runs;
};

TEST_F(C2kTcoeffPageTest, TextsAndFileChoices)
{
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CC2kTcoeffDockWidget"));
    EXPECT_EQ(m_page->windowTitle(), QString::fromUtf8("Temperature Coefficient"));
    EXPECT_EQ(Button("m_btnGenerate")->text(), QString::fromUtf8("&Generate Output File"));
    EXPECT_EQ(Button("pushButton_3")->text(), QString::fromUtf8("Select Calibration file of Temperature 3 (-5)"));
    EXPECT_EQ(Button("pushButton_8")->text(), QString::fromUtf8("Select Calibration file of Temperature 8 (65)"));
    EXPECT_TRUE(m_page->findChild<QGroupBox*>(QString::fromUtf8("groupBox"))->font().bold());
    struct SChoice {
        const char* button;
        const char* answer;  // "": cancelled
        const char* field;
        const char* fieldAfter;
        const char* boxTitle;  // nullptr: no box
        CFileDialogMan::EDialogKind kind;
    };
    const SChoice choices[] = {
        {"pushButton_3", "/x/minus5.cal", "m_calFile3", "/x/minus5.cal", nullptr, CFileDialogMan::EDialogKind::OpenFile},
        {"pushButton_3", "", "m_calFile3", "/x/minus5.cal", "Open file", CFileDialogMan::EDialogKind::OpenFile},
        {"m_btnSelectOutputFile", "/x/out.ini", "m_outputFile", "/x/out.ini", nullptr, CFileDialogMan::EDialogKind::SaveFile},
        {"m_btnSelectOutputFile", "", "m_outputFile", "/x/out.ini", "Save file", CFileDialogMan::EDialogKind::SaveFile},
    };
    for (const SChoice& c : choices) {
        SCOPED_TRACE(std::string(c.button) + " " + c.answer);
        CFileDialogMan::SDialogRequest asked;
        CFileDialogMan::SetDialogHook([&](const CFileDialogMan::SDialogRequest& r) {
            asked = r;
            return QLatin1String(c.answer);
        });
        CMessageBoxRecorder boxes;
        Button(c.button)->click();
        EXPECT_EQ(asked.m_kind, c.kind);
        EXPECT_EQ(Field(QLatin1String(c.field))->text(), QLatin1String(c.fieldAfter));
        ASSERT_EQ(boxes.Boxes().size(), c.boxTitle != nullptr ? 1 : 0);
        if (c.boxTitle != nullptr)
            EXPECT_EQ(boxes.Boxes().at(0).m_title, QLatin1String(c.boxTitle));
    }
    ClickAndWait("m_btnClearAllFile");
    EXPECT_TRUE(CalFile(3)->text().isEmpty());
    EXPECT_TRUE(Field(QString::fromUtf8("m_outputFile"))->text().isEmpty());
}

// Generate: the missing files in their order, a merge, and an output that names an input.
TEST_F(C2kTcoeffPageTest, GenerateRefusesMissingFilesAndAnOutputThatIsAnInput)
{
    const QString output = TempPath(QString::fromUtf8("merged.ini"));
    struct SCase {
        const char* name;
        int emptyCalFile;  // 0: none
        QString output;
        const char* status;
        const char* boxTitle;  // nullptr: no box
        const char* boxText;
    };
    const SCase cases[] = {
        {"a file and the output missing", 6, QString(), "Temperature calibration files are not all selected", "Select file",
         "Temperature calibration files are not all selected"},
        {"the output missing", 0, QString(), "Output INI file is not selected", "Select file", "Output INI file is not selected"},
        {"the output is the run of 50 degrees", 0, m_runs.at(6), "Generate output file failed.", "Temperature Coefficient",
         "Please check the Cal/INI file or connection status"},
        {"a merge", 0, output, "Generate output file successfully.", nullptr, nullptr},
    };
    const QByteArray run6 = ReadFile(m_runs.at(6));
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        FillAll(c.output);
        if (c.emptyCalFile != 0)
            CalFile(c.emptyCalFile)->clear();
        CMessageBoxRecorder boxes;
        ClickAndWait("m_btnGenerate");
        EXPECT_EQ(LastStatus(), QLatin1String(c.status));
        ASSERT_EQ(boxes.Boxes().size(), c.boxTitle != nullptr ? 1 : 0);
        if (c.boxTitle != nullptr) {
            EXPECT_EQ(boxes.Boxes().at(0).m_title, QLatin1String(c.boxTitle));
            EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QLatin1String(c.boxText));
        }
        EXPECT_TRUE(Button("m_btnGenerate")->isEnabled());
    }
    EXPECT_EQ(ReadFile(m_runs.at(6)), run6);
    EXPECT_EQ(ReadText(output),
              ReadText(quiltest::SourceDir() + QString::fromUtf8("/plugins/c2k_radio_bench/tests/data/tempcoeff/merged.ini")));
    // The refusal's box tells the core's reason.
    FillAll(m_runs.at(2));
    CMessageBoxRecorder boxes;
    ClickAndWait("m_btnGenerate");
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_informativeText, QString::fromUtf8("Generate output file failed."));
    EXPECT_EQ(boxes.Boxes().at(0).m_detailedText, QString::fromUtf8("Please select the other output file."));
}

}  // namespace
