// What the console program tells of a setting file's names that no reader takes: the line of
// each, whatever the file's line ends, the nearest known name, and the whole report in one pass
// over the file however many such names it holds.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "cli/CSettingFileReport.h"
#include "cli/SConsoleArgs.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/ThreadClock.h"

namespace {

const QStringList kGoodLines = {"[Connection]", "PlatformType = Smart Phone", "ComPortType = USB", "ComPort = USB COM"};

QStringList ReportOf(const QByteArray& text)
{
    SConsoleArgs args;
    EXPECT_TRUE(args.ParseText(text.constData(), std::size_t(text.size()), QStringLiteral("s.ini")));
    return CSettingFileReport::UnknownNamesOfText(QStringLiteral("s.ini"), text, args);
}

}  // namespace

// A name is suggested when at most half its letters (of the longer of the two) must change.
TEST(SettingFileReport, TheNearestNameIsSuggestedUpToHalfItsLettersChanged)
{
    const QStringList known = {"Backup", "Restore", "PlatformType"};
    const struct {
        const char* name;
        const char* nearest;
    } cases[] = {
        {"Backup", "Backup"},
        {"BACKUP", "Backup"},
        {"Backpu", "Backup"},
        {"Bacxyz", "Backup"},  // three of six letters changed: exactly half
        {"Baxyzw", ""},        // four of six
        {"Bkp", "Backup"},     // three letters added to three: half of six
        {"Bk", ""},            // four added to two
        {"PlatfromType", "PlatformType"},
        {"Extras", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSettingFileReport::Nearest(QString::fromUtf8(c.name), known), QString::fromUtf8(c.nearest))
            << c.name;
}

// The same file with LF, CR LF and bare CR line ends: every report line names the same line.
TEST(SettingFileReport, LinesAreCountedAtLfCrLfAndBareCrLineEnds)
{
    const QStringList lines = kGoodLines + QStringList{"; a comment", "[Disconnection]", "Backpu = 1",      "",
                                                       "[Extras]",    "A = 1",           "[Disconnection]", "Zzz = 1"};
    const QStringList expected = {
        "s.ini:7: unknown key Backpu in [Disconnection] (did you mean Backup?)",
        "s.ini:12: unknown key Zzz in [Disconnection]",
        "s.ini:9: unknown section [Extras]",
    };
    for (const char* end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(QByteArray(end).toHex().toStdString());
        EXPECT_EQ(ReportOf(lines.join(QLatin1String(end)).toUtf8()), expected);
    }
}

// 40,000 stray section lines after a good file: read, checked and reported within a second of
// processor time in an optimised build (the report once looked up each name by reading the file
// again: 83 s). The sanitizers' build runs the same code several times slower.
TEST(SettingFileReport, FortyThousandStrayLinesAreReportedWithinASecond)
{
#if defined(__OPTIMIZE__)
    const double limit = kQuilAddressSanitizerBuild ? 4.0 : 1.0;
#else
    const double limit = kQuilAddressSanitizerBuild ? 8.0 : 3.0;
#endif
    // The processor seconds of reading, checking and reporting a file of `stray` such lines.
    const auto seconds = [](int stray) {
        QByteArray text = kGoodLines.join(QLatin1Char('\n')).toUtf8() + '\n';
        for (int i = 0; i < stray; ++i)
            text += "[s" + QByteArray::number(i) + "]\n";
        const double start = ThreadSeconds();
        SConsoleArgs args;
        EXPECT_TRUE(args.ParseText(text.constData(), std::size_t(text.size()), QStringLiteral("s.ini")));
        ::testing::internal::CaptureStdout();
        args.Check();
        ::testing::internal::GetCapturedStdout();
        const QStringList report = CSettingFileReport::UnknownNamesOfText(QStringLiteral("s.ini"), text, args);
        const double taken = ThreadSeconds() - start;
        EXPECT_EQ(report.size(), stray);
        EXPECT_EQ(report.value(0), QStringLiteral("s.ini:5: unknown section [s0]"));
        EXPECT_EQ(report.value(stray - 1),
                  QStringLiteral("s.ini:%1: unknown section [s%2]").arg(4 + stray).arg(stray - 1));
        return taken;
    };
    // A fortieth of the lines first, in a fortieth of the time: a report that is not linear in the
    // file fails here, within seconds, rather than running for minutes.
    const double first = seconds(1000);
    ASSERT_LT(first, limit / 40) << "processor seconds of 1,000 lines";
    const double taken = seconds(40000);
    EXPECT_LT(taken, limit) << "processor seconds";
    std::printf("stray lines: 1,000 in %.3f, 40,000 in %.3f processor seconds\n", first, taken);
}
