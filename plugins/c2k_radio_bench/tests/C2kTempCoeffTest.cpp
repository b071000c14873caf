// The C2K temperature-coefficient merge through the framework's generation: eight fixture runs
// of one band class (one invalid subband, PA gains and a coupler loss that differ from the
// 25-degree run's) give the golden output byte for byte; the refusals (a run cut short or holding
// values its records cannot take among them) leave every file as it was.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "Controller/CC2kBenchCore.h"
#include "Controller/CC2kRadioBenchCore.h"
#include "tests/C2kMergeRuns.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilThreadSpy.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace {

const char kMergeTarget[] = "[Target]\nModems = 1\n[Modem0]\nServiceType = 3\nRats = C2K\n[Capability.C2K]\n"
                            "StructVersion = 1\nBands = 0\nRxDiversityBands =\nDpdProfileBands = 0\n";

QString MergeData(const QString& name)
{
    return QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/plugins/c2k_radio_bench/tests/data/tempcoeff/") + name;
}

class C2kTempCoeffTest : public CConnectedTest {
protected:
    void SetUp() override
    {
        CConnectedTest::SetUp();
        ResetCapabilityCaches();
        ConnectWith(kMergeTarget);
        for (int t = 0; t < 8; ++t) {
            const QString run = TempPath(QString::fromUtf8("run%1.ini").arg(t));
            WriteWholeC2kRun(MergeData(QString::fromUtf8("run%1.ini").arg(t)), run);
            if (HasFatalFailure())
                return;
            m_runs << run;
            m_runTexts << ReadText(run);
        }
    }
    // The framework's generation with the 25-degree run as target; the answer's code and text.
    SEachItemOperationResult Generate(const QString& output, QStringList runs = QStringList())
    {
        if (runs.isEmpty())
            runs = m_runs;
        CC2kRadioBenchCore controller;
        CThreadSpy done(&controller, &CRadioBenchCore::Signal_GenerateTempCoeffDone);
        controller.GenerateTempCoeffStart(runs.at(4), output, runs);
        EXPECT_TRUE(QuilWaitFor([&] { return done.count() == 1; }, 20000));
        return done.isEmpty() ? SEachItemOperationResult() : done.at(0).at(0).value<SEachItemOperationResult>();
    }

    QStringList m_runs;
    QStringList m_runTexts;  // as each run was laid
};

TEST_F(C2kTempCoeffTest, TheRunsMergeIntoTheGoldenOutput)
{
    // An output already there is replaced whole.
    const QString output = WriteFile(QString::fromUtf8("merged.ini"), "[Old]\nKey = 1\n");
    const SEachItemOperationResult r = Generate(output);
    ASSERT_EQ(r.m_resultCode, 0) << r.m_message.toStdString();
    EXPECT_EQ(ReadText(output), ReadText(MergeData(QString::fromUtf8("merged.ini"))));
    // The inputs are never written.
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(ReadText(m_runs.at(t)), m_runTexts.at(t)) << t;
}

TEST_F(C2kTempCoeffTest, AnOutputThatIsAnInputIsRefusedBeforeAnyFileIsTouched)
{
    const QString alias = TempPath(QString::fromUtf8("sub/../run2.ini"));
    QDir().mkpath(TempPath(QString::fromUtf8("sub")));
    for (const QString& output : {m_runs.at(4), alias}) {
        const SEachItemOperationResult r = Generate(output);
        EXPECT_EQ(r.m_resultCode, 53) << output.toStdString();
        EXPECT_EQ(r.m_message, QString::fromUtf8("Please select the other output file."));
    }
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(ReadText(m_runs.at(t)), m_runTexts.at(t)) << t;
}

TEST_F(C2kTempCoeffTest, AFailedMergeLeavesTheOutputAsItWas)
{
    const QString output = WriteFile(QString::fromUtf8("merged.ini"), "[Old]\nKey = 1\n");
    // Run 6 lacks its TPC sections.
    const QString broken = WriteFile(QString::fromUtf8("broken.ini"), "[C2K BC0 RX High Power]\nTemperature 6 RX loss mode0 = 1\n[C2K BC0 RX Low Power]\n"
                                  "[C2K BC0 DPD EVDO]\n");
    QStringList runs = m_runs;
    runs[6] = broken;
    const SEachItemOperationResult r = Generate(output, runs);
    EXPECT_NE(r.m_resultCode, 0);
    EXPECT_FALSE(r.m_message.isEmpty());
    EXPECT_EQ(ReadText(output), QString::fromUtf8("[Old]\nKey = 1\n"));
    // An older target's files have other layouts: refused with its version.
    ResetCapabilityCaches();
    ConnectWith("[Target]\nModems = 1\n[Modem0]\nServiceType = 3\nRats = C2K\n[Capability.C2K]\nStructVersion = 0\nRfId = 4\n");
    const SEachItemOperationResult older = Generate(output);
    EXPECT_EQ(older.m_resultCode, 1);
    EXPECT_EQ(older.m_message, QString::fromUtf8("Not support in this modem generation:V1"));
    EXPECT_EQ(ReadText(output), QString::fromUtf8("[Old]\nKey = 1\n"));
}

// The text with the value of key in section replaced (the key must be there).
QString WithValue(const QString& text, const QString& section, const QString& key, const QString& value)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    bool inSection = false;
    for (QString& line : lines) {
        if (line.startsWith(QLatin1Char('[')))
            inSection = line == QLatin1Char('[') + section + QLatin1Char(']');
        else if (inSection && line.startsWith(key + QString::fromUtf8(" ="))) {
            line = key + QString::fromUtf8(" = ") + value;
            return lines.join(QLatin1Char('\n'));
        }
    }
    ADD_FAILURE() << "no " << key.toStdString() << " in " << section.toStdString();
    return text;
}

// A run the merge cannot read whole is refused with the file, section and key named, and
// nothing is written: neither an output already there nor a new one.
TEST_F(C2kTempCoeffTest, ARunThatCannotBeReadWholeIsRefusedAndNothingIsWritten)
{
    const QString run = m_runTexts.at(6);
    const QString rx = QString::fromUtf8("C2K BC0 RX High Power");
    const QString loss = QString::fromUtf8("Temperature 6 RX loss mode0");
    const QString tx = QString::fromUtf8("C2K BC0 TX 1xRTT");
    const QString lossWhere = rx + QString::fromUtf8(": ") + loss + QString::fromUtf8(": ");
    QStringList lines = run.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    lines = lines.mid(0, lines.size() - 3);
    struct SCase {
        const char* name;
        QString text;
        QString detail;  // after "cannot be merged: "; "" when only its start is known
    };
    const SCase cases[] = {
        {"cut at 90%", run.left(run.size() * 9 / 10), QString()},
        {"without its last lines", lines.join(QLatin1Char('\n')) + QLatin1Char('\n'), QString()},
        {"abc", WithValue(run, rx, loss, QString::fromUtf8("abc")), lossWhere + QString::fromUtf8("'abc' is not a list of 16 numbers")},
        {"nan", WithValue(run, rx, loss, QString::fromUtf8("nan")), lossWhere + QString::fromUtf8("'nan' is not a list of 16 numbers")},
        {"inf", WithValue(run, rx, loss, QString::fromUtf8("1,").repeated(15) + QString::fromUtf8("inf")),
         lossWhere + QLatin1Char('\'') + QString::fromUtf8("1,").repeated(15) + QString::fromUtf8("inf' is not a list of 16 numbers")},
        {"empty", WithValue(run, rx, loss, QString()), lossWhere + QString::fromUtf8("'' is not a list of 16 numbers")},
        {"1e400", WithValue(run, tx, QString::fromUtf8("Coupler loss"), QString::fromUtf8("1,2,1e400")),
         tx + QString::fromUtf8(": Coupler loss: '1,2,1e400' is not a list of 3 numbers")},
        {"a 2-value list", WithValue(run, tx, QString::fromUtf8("Coupler loss"), QString::fromUtf8("18.5,19")),
         tx + QString::fromUtf8(": Coupler loss: '18.5,19' is not a list of 3 numbers")},
        {"out of its field", WithValue(run, tx, QString::fromUtf8("PA OCTLEVEL Sections"), QString::fromUtf8("99999999999")),
         tx + QString::fromUtf8(": PA OCTLEVEL Sections: '99999999999' is outside -128 to 255")},
    };
    const QString output = WriteFile(QString::fromUtf8("merged.ini"), "[Old]\nKey = 1\n");
    const QString fresh = TempPath(QString::fromUtf8("fresh.ini"));
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString broken = WriteFile(QString::fromUtf8("broken.ini"), c.text.toUtf8());
        QStringList runs = m_runs;
        runs[6] = broken;
        // A new output is tried once: the refusal comes before anything is written either way.
        for (const QString& to : c.name == cases[0].name ? QStringList{output, fresh} : QStringList{output}) {
            const SEachItemOperationResult r = Generate(to, runs);
            EXPECT_EQ(r.m_resultCode, EQuilAppStatusCode_File_DataIncomplete);
            const QString head = QString::fromUtf8("The file ") + broken + QString::fromUtf8(" cannot be merged: ");
            EXPECT_TRUE(r.m_message.startsWith(head + QString::fromUtf8("C2K BC0 "))) << r.m_message.toStdString();
            if (!c.detail.isEmpty())
                EXPECT_EQ(r.m_message, head + c.detail);
        }
        EXPECT_EQ(ReadText(output), QString::fromUtf8("[Old]\nKey = 1\n"));
        EXPECT_FALSE(QFileInfo::exists(fresh));
    }
    // The whole runs still merge.
    EXPECT_EQ(Generate(fresh).m_resultCode, 0);
}

}  // namespace
