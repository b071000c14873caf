// The C2K temperature-coefficient merge through the framework's generation: eight fixture runs
// of one band class (one invalid subband, PA gains and a coupler loss that differ from the
// 25-degree run's) give the golden output byte for byte; the refusals leave every file as it was.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "Controller/CC2kBenchCore.h"
#include "Controller/CC2kRadioBenchCore.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace {

const char kMergeTarget[] = "[Target]\nModems = 1\n[Modem0]\nServiceType = 3\nRats = C2K\n[Capability.C2K]\n"
                            "StructVersion = 1\nBands = 0\nRxDiversityBands =\nDpdProfileBands = 0\n";

QString MergeData(const QString& name)
{
    return QString::fromUtf8(quiltest::SourceDir()) + QStringLiteral("/plugins/c2k_radio_bench/tests/data/tempcoeff/") + name;
}

class C2kTempCoeffTest : public CConnectedTest {
protected:
    void SetUp() override
    {
        CConnectedTest::SetUp();
        ResetCapabilityCaches();
        ConnectWith(kMergeTarget);
        for (int t = 0; t < 8; ++t) {
            const QString run = TempPath(QStringLiteral("run%1.ini").arg(t));
            ASSERT_TRUE(QFile::copy(MergeData(QStringLiteral("run%1.ini").arg(t)), run));
            m_runs << run;
        }
    }
    // The framework's generation with the 25-degree run as target; the answer's code and text.
    SEachItemOperationResult Generate(const QString& output, QStringList runs = QStringList())
    {
        if (runs.isEmpty())
            runs = m_runs;
        CC2kRadioBenchCore controller;
        QSignalSpy done(&controller, &CRadioBenchCore::Signal_GenerateTempCoeffDone);
        controller.GenerateTempCoeffStart(runs.at(4), output, runs);
        EXPECT_TRUE(QuilWaitFor([&] { return done.count() == 1; }, 20000));
        return done.isEmpty() ? SEachItemOperationResult() : done.at(0).at(0).value<SEachItemOperationResult>();
    }

    QStringList m_runs;
};

TEST_F(C2kTempCoeffTest, TheRunsMergeIntoTheGoldenOutput)
{
    // An output already there is replaced whole.
    const QString output = WriteFile(QStringLiteral("merged.ini"), "[Old]\nKey = 1\n");
    const SEachItemOperationResult r = Generate(output);
    ASSERT_EQ(r.m_resultCode, 0) << r.m_message.toStdString();
    EXPECT_EQ(ReadText(output), ReadText(MergeData(QStringLiteral("merged.ini"))));
    // The inputs are never written.
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(ReadText(m_runs.at(t)), ReadText(MergeData(QStringLiteral("run%1.ini").arg(t)))) << t;
}

TEST_F(C2kTempCoeffTest, AnOutputThatIsAnInputIsRefusedBeforeAnyFileIsTouched)
{
    const QString alias = TempPath(QStringLiteral("sub/../run2.ini"));
    QDir().mkpath(TempPath(QStringLiteral("sub")));
    for (const QString& output : {m_runs.at(4), alias}) {
        const SEachItemOperationResult r = Generate(output);
        EXPECT_EQ(r.m_resultCode, 53) << output.toStdString();
        EXPECT_EQ(r.m_message, QStringLiteral("Please select the other output file."));
    }
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(ReadText(m_runs.at(t)), ReadText(MergeData(QStringLiteral("run%1.ini").arg(t)))) << t;
}

TEST_F(C2kTempCoeffTest, AFailedMergeLeavesTheOutputAsItWas)
{
    const QString output = WriteFile(QStringLiteral("merged.ini"), "[Old]\nKey = 1\n");
    // Run 6 lacks its TPC sections.
    const QString broken = WriteFile(QStringLiteral("broken.ini"), "[C2K BC0 RX High Power]\nTemperature 6 RX loss mode0 = 1\n[C2K BC0 RX Low Power]\n"
                                  "[C2K BC0 DPD EVDO]\n");
    QStringList runs = m_runs;
    runs[6] = broken;
    const SEachItemOperationResult r = Generate(output, runs);
    EXPECT_NE(r.m_resultCode, 0);
    EXPECT_FALSE(r.m_message.isEmpty());
    EXPECT_EQ(ReadText(output), QStringLiteral("[Old]\nKey = 1\n"));
    // An older target's files have other layouts: refused with its version.
    ResetCapabilityCaches();
    ConnectWith("[Target]\nModems = 1\n[Modem0]\nServiceType = 3\nRats = C2K\n[Capability.C2K]\nStructVersion = 0\nRfId = 4\n");
    const SEachItemOperationResult older = Generate(output);
    EXPECT_EQ(older.m_resultCode, 1);
    EXPECT_EQ(older.m_message, QStringLiteral("Not support in this modem generation:V1"));
    EXPECT_EQ(ReadText(output), QStringLiteral("[Old]\nKey = 1\n"));
}

}  // namespace
