/*
 * Feeds the optimiser input at and past the limits of its tables and checks both the console
 * warnings and what the tables hold afterwards. Most tests call the reading and choosing steps
 * directly on strings built here, with the file count set first because the records get one slot
 * per file. Only the test of the csv file limit needs a real folder.
 */
#include <QDir>

#include <gtest/gtest.h>
#include <sstream>

#include "EtGainOptTestFolder.h"

namespace {

const std::string kGcHead = "[LTE ET GC Search]\nItem,GC\n";
const std::string kDelayHead = "[LTE ET Path Delay Search]\nItem,Min,Max,Delay,Score\n";

// One input and what it must leave behind: the exact console text and the number of targets in the
// table.
struct SBoundsCase {
    const char* what;
    std::string gcText;     // read by the GC pass
    std::string delayText;  // read by the delay pass
    std::string warnings;
    std::size_t targets;
};

// Input outside the tables is skipped with a warning; under the address sanitizer an index past
// a table would stop the test.
TEST(EtGainOptBounds, InputOutsideTheTablesIsSkippedWithAWarning)
{
    const std::string summary = "[Summary] LUT0 Band1 Route0 Path0 Subband0_0, 1.5,23,-40,PASS\n";
    // A bad LUT, subband or RB is refused before its target is added, hence 0 targets. The GC
    // "inf" is refused only after that, so its case expects 1. The overlong line has 49 characters
    // plus 500 commas, 549 in all.
    const std::vector<SBoundsCase> cases = {
        {"LUT 3", kGcHead + "[Summary] LUT3 Band1 Route0 Path0 Subband0_0, 1.5,23,-40,PASS\n", "",
         "warning: a.csv line 3: LUT3 outside 0 to 2, skipped\n", 0},
        {"LUT -1", kGcHead + "[Summary] LUT-1 Band1 Route0 Path0 Subband0_0, 1.5,23,-40,PASS\n", "",
         "warning: a.csv line 3: LUT-1 outside 0 to 2, skipped\n", 0},
        {"subband 8", kGcHead + "[Summary] LUT0 Band1 Route0 Path0 Subband8_0, 1.5,23,-40,PASS\n", "",
         "warning: a.csv line 3: Subband8 outside 0 to 7, skipped\n", 0},
        {"RF gain index of LUT 3",
         kGcHead + summary + "[LTE ET RF Gain Index Search]\nItem,RF Gain Index\nLUT3 Band1 Route0 Path0 Subband0_0 GC_1.5, 4\n",
         "", "warning: a.csv line 6: LUT3 outside 0 to 2, skipped\n", 1},
        {"RF gain index of subband 8",
         kGcHead + summary + "[LTE ET RF Gain Index Search]\nItem,RF Gain Index\nLUT0 Band1 Route0 Path0 Subband8_0 GC_1.5, 4\n",
         "", "warning: a.csv line 6: Subband8 outside 0 to 7, skipped\n", 1},
        {"RB 44", "", kDelayHead + "[Band1 Route0 Path0 Subband0_0 GC0_1 GC1_2 GC2_3 RB44],0,0,5,0.5\n",
         "warning: a.csv line 3: RB44 outside 0 to 43, skipped\n", 0},
        {"delay of subband 8", "", kDelayHead + "[Band1 Route0 Path0 Subband8_0 GC0_1 GC1_2 GC2_3 RB0],0,0,5,0.5\n",
         "warning: a.csv line 3: Subband8 outside 0 to 7, skipped\n", 0},
        {"a line longer than 511 characters",
         kGcHead + "[Summary] LUT0 Band1 Route0 Path0 Subband0_0, 1.5" + std::string(500, ',') + "\n", "",
         "warning: a.csv line 3: longer than 511 characters, skipped\n", 0},
        {"a GC no setting file holds", kGcHead + "[Summary] LUT0 Band1 Route0 Path0 Subband0_0, inf,23\n", "",
         "warning: a.csv line 3: GC outside the numbers a setting file holds, skipped\n", 1},
    };
    // Each case gets a new optimiser, as targets and line numbers carry over from one read to the
    // next. Both passes run each time, and the one with empty text adds no warning.
    for (const SBoundsCase& c : cases) {
        std::ostringstream console;
        CEtGainOptimiser optimiser(console);
        optimiser.SetFileCount(1);
        optimiser.ReadGcResultsOf(0, "a.csv", c.gcText);
        optimiser.ReadDelayResultsOf(0, "a.csv", c.delayText);
        EXPECT_EQ(console.str(), c.warnings) << c.what;
        EXPECT_EQ(optimiser.Targets().size(), c.targets) << c.what;
    }
}

TEST(EtGainOptBounds, TheHundredAndFirstTargetAndTheFiftyFirstGcAreSkipped)
{
    std::ostringstream console;
    CEtGainOptimiser optimiser(console);
    optimiser.SetFileCount(1);
    std::string text = kGcHead;
    for (int band = 1; band <= 101; ++band)
        text += "[Summary] LUT0 Band" + std::to_string(band) + " Route0 Path0 Subband0_0, 1.5,23\n";
    for (int k = 0; k < 51; ++k)
        text += "[Summary] LUT1 Band1 Route0 Path0 Subband2_0, " + std::to_string(k) + ".5,23\n";
    optimiser.ReadGcResultsOf(0, "a.csv", text);
    EXPECT_EQ(console.str(), "warning: a.csv line 103: more than 100 ET targets, skipped\n"
                             "warning: a.csv line 154: more than 50 GC values, skipped\n");
    ASSERT_EQ(optimiser.Targets().size(), 100u);
    // Cell takes the subband first and then the LUT, the reverse of the order in the result line.
    et::EtGcCell& cell = optimiser.Targets()[0].gc.Cell(2, 1);
    EXPECT_EQ(cell.count, 50);
    // The refused 50.5 must not replace the file's summary GC, which stays at the 50th value.
    EXPECT_EQ(cell.fileGc[0], 49.5);  // the last GC that fitted
}

TEST(EtGainOptBounds, TheTwoHundredAndFiftySeventhCsvFileIsNotRead)
{
    CEtWorkFolder folder;
    // The files are empty because finding them depends on their names, not their contents.
    for (int k = 0; k < 257; ++k)
        folder.Write(QString("f%1.csv").arg(k), "");
    std::ostringstream console;
    CEtGainOptimiser optimiser(console);
    ASSERT_TRUE(optimiser.FindInputFiles(folder.Path()));
    EXPECT_EQ(optimiser.CsvFiles().size(), 256u);
    const std::string said = console.str();
    // This is a prefix test: rfind from position 0 matches only at the start. The rest of the file
    // name is left open, so the test does not depend on which file is left out.
    EXPECT_EQ(said.rfind("warning: more than 256 csv files, f", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
}

TEST(EtGainOptBounds, TheDelaySumDoesNotOverflow)
{
    std::ostringstream console;
    CEtGainOptimiser optimiser(console);
    optimiser.SetFileCount(3);
    // The sum is 59997, above the 32767 a 16-bit number holds, while the average 59997 / 3 = 19999
    // fits the record again.
    const int delays[] = {30000, 30000, -3};
    for (int f = 0; f < 3; ++f)
        optimiser.ReadDelayResultsOf(f, "f.csv", kDelayHead + "[Band1 Route0 Path0 Subband0_0 GC0_1 GC1_2 GC2_3 RB5],0,0,"
                                                     + std::to_string(delays[f]) + ",0.5\n");
    optimiser.AverageDelays();
    ASSERT_EQ(optimiser.Targets().size(), 1u);
    // In 16 bits the sum would have wrapped to -5539 and averaged -1846.
    EXPECT_EQ(optimiser.Targets()[0].delay.average[0][5], 19999);
}

// A file whose summary has no GC for the cell (" -") has no RF gain index for it either, even
// when the chosen GC is 0.
TEST(EtGainOptBounds, OnlyFilesWithTheChosenGcGiveTheRfGainIndex)
{
    std::ostringstream console;
    CEtGainOptimiser optimiser(console);
    optimiser.SetFileCount(2);
    // The GC in the RF gain index line has to be one the summary gave, here 0.0, for the 7 to
    // belong to the chosen GC.
    optimiser.ReadGcResultsOf(0, "a.csv", kGcHead + "[Summary] LUT0 Band1 Route0 Path0 Subband0_0, 0.0,23\n"
                                               "[LTE ET RF Gain Index Search]\nItem\n"
                                               "LUT0 Band1 Route0 Path0 Subband0_0 GC_0.0, 7\n");
    // The slots of b.csv start at 0, which looks like a GC of 0.0 with RF gain index 0. If it
    // counted as tied with a.csv, its 0 would win as the smaller index.
    optimiser.ReadGcResultsOf(1, "b.csv", kGcHead + "[Summary] LUT0 Band1 Route0 Path0 Subband0_0, -,23\n");
    // The GC is chosen first, since the RF gain index is looked up for the chosen GC.
    optimiser.ChooseGc();
    optimiser.ChooseRfGainIndex();
    const et::EtGcCell& cell = optimiser.Targets()[0].gc.Cell(0, 0);
    EXPECT_EQ(cell.chosen, 1);
    EXPECT_EQ(cell.chosenGc, 0.0);
    EXPECT_EQ(cell.chosenRfGainIndex, 7);
}

// A line that does not match its format leaves the numbers of the line before in place.
TEST(EtGainOptBounds, AMalformedLineKeepsTheNumbersOfTheLineBefore)
{
    std::ostringstream console;
    CEtGainOptimiser optimiser(console);
    optimiser.SetFileCount(1);
    // The second line matches up to its RB and breaks off at the delay, so RB 2 comes from the
    // line itself and the delay 8 from the line before.
    optimiser.ReadDelayResultsOf(0, "a.csv", kDelayHead + "[Band1 Route0 Path0 Subband0_0 GC0_1 GC1_2 GC2_3 RB1],0,0,8,0.5\n"
                                                          "[Band1 Route0 Path0 Subband0_0 GC0_1 GC1_2 GC2_3 RB2],0,0,oops\n");
    ASSERT_EQ(optimiser.Targets().size(), 1u);
    const et::EtDelayRecord& record = optimiser.Targets()[0].delay;
    EXPECT_EQ(record.valid[et::EtDelayRecord::At(0, 0, 2)], 1);
    EXPECT_EQ(record.delay[et::EtDelayRecord::At(0, 0, 2)], 8);
    // With no line before, a malformed line gives nothing.
    CEtGainOptimiser fresh(console);
    fresh.SetFileCount(1);
    fresh.ReadDelayResultsOf(0, "a.csv", kDelayHead + "garbage\n");
    // The kept numbers belong to the optimiser object, so the 8 read by the first one is not seen
    // here and no target is added.
    EXPECT_TRUE(fresh.Targets().empty());
}

TEST(EtGainOptBounds, SettingLinesOutsideTheTablesAreNotChanged)
{
    std::ostringstream console;
    CEtGainOptimiser optimiser(console);
    optimiser.SetFileCount(1);
    // Only LUT0 of subband 0 gets a GC, and no RF gain index line is read, so the chosen index
    // stays 0.
    optimiser.ReadGcResultsOf(0, "a.csv", kGcHead + "[Summary] LUT0 Band1 Route0 Path0 Subband0_0, 1.5,23\n");
    optimiser.ChooseGc();
    optimiser.ChooseRfGainIndex();
    // The line would be a valid GainComp line of 28 characters, but the 500 spaces bring it to
    // 528, and its length alone keeps it unchanged.
    const std::string longLine = "Subband1_GainComp_dB = 1,2,3" + std::string(500, ' ');
    // Keys named only in a comment change nothing: the section goes on, the line is cut.
    const std::string text = "[LTE BAND1 ET]\nRoute = 0\nSubband9_GainComp_dB = 1,2,3\nSubband0_GainComp_dB = 1,2\n"
                             "Subband0_GroupDelay = 1\n" + longLine + "\nNote = 1 ; not [LTE BAND2 ET]\n"
                             "Subband0_Other = 1,2,3 ;GainComp_dB\nSubband2_Txrf_gain_idx = 1,2,3\n";
    // A line that is not rewritten but has a comment loses the comment and its line end, so the
    // Note and Subband0_Other lines run into the next one. Subband 2 has no result of its own and
    // is filled from subband 0: LUT0 becomes 0, while 2 and 3 stay because LUT1 and LUT2 have no
    // chosen GC.
    EXPECT_EQ(optimiser.NewSettingsText("et.ini", text),
              "[LTE BAND1 ET]\nRoute = 0\nSubband9_GainComp_dB = 1,2,3\nSubband0_GainComp_dB = 1,2\n"
              "Subband0_GroupDelay = 1\n" + longLine + "\nNote = 1 Subband0_Other = 1,2,3 Subband2_Txrf_gain_idx =0,2,3\n");
    // The GroupDelay line is also left as it was, but without a warning, as no delay results were
    // read.
    EXPECT_EQ(console.str(), "warning: et.ini line 3: Subband9 outside 0 to 7, not changed\n"
                             "warning: et.ini line 4: 3 values expected, not changed\n"
                             "warning: et.ini line 6: longer than 511 characters, not changed\n");
}

}  // namespace
