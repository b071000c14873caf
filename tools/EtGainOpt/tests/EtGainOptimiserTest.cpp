#include <QProcess>

#include <gtest/gtest.h>

#include "EtGainOpt/CEtLineReader.h"
#include "EtGainOptTestFolder.h"
#include "testsupport/CCommaNumericLocale.h"

namespace {

const char* const kHeadings = "Determine Optimization GC & RF Gain index\nDetermine Optimization Delay\n";

// Three result files (one named x.csv.bak) and a setting file with targets of three kinds: the
// smallest GC of the files (1.5 and 1.25 give 20, -1.3 gives -20, " -" never wins), the smaller
// RF gain index of files tied on a GC, subbands outside the chosen ones filled from the first
// and the last, the delays 10, 11 and -3 averaged to 6, a cut comment, and a line that loses
// its comment and its line end when it is not rewritten.
TEST(EtGainOptimiser, WritesTheGoldenSettingFile)
{
    // Numbers are read with a decimal point whatever the locale says.
    CCommaNumericLocale comma;
    CEtWorkFolder folder;
    folder.CopyFixture("basic");
    EXPECT_EQ(folder.Run(), kHeadings);
    EXPECT_EQ(CEtWorkFolder::Read(folder.File("et.ini_new")), CEtWorkFolder::Golden("basic", "et.ini_new.golden"));
}

TEST(EtGainOptimiser, WindowsLineEndsStayWindowsLineEnds)
{
    CEtWorkFolder folder;
    folder.CopyFixture("basic", true);
    EXPECT_EQ(folder.Run(), kHeadings);
    QByteArray expected = CEtWorkFolder::Golden("basic", "et.ini_new.golden");
    expected.replace("\n", "\r\n");
    EXPECT_EQ(CEtWorkFolder::Read(folder.File("et.ini_new")), expected);
}

// The text as a script or spreadsheet writes it when it quotes every cell (each field of each
// line in double quotes, a quote inside doubled).
QByteArray QuoteEveryField(const QByteArray& text)
{
    QByteArrayList lines = text.split('\n');
    for (QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        QByteArrayList fields = line.split(',');
        for (QByteArray& field : fields)
            field = '"' + field.replace('"', "\"\"") + '"';
        line = fields.join(',');
    }
    return lines.join('\n');
}

// Quoted fields are fields: a result file whose every cell is quoted gives the numbers of the
// same file unquoted. A file none of whose lines reads as a result is named in a warning (its
// searches are not taken as having found nothing), and the other files are still used.
TEST(EtGainOptimiser, QuotedFieldsAreReadAndAFileWithoutResultsIsNamed)
{
    const QByteArray golden = CEtWorkFolder::Golden("basic", "et.ini_new.golden");
    {
        CEtWorkFolder folder;
        folder.CopyFixture("basic");
        for (const char* name : {"a.csv", "b.csv", "c.csv.bak"})
            folder.Write(name, QuoteEveryField(CEtWorkFolder::Read(folder.File(name))));
        EXPECT_EQ(folder.Run(), kHeadings);
        EXPECT_EQ(CEtWorkFolder::Read(folder.File("et.ini_new")), golden);
    }
    // Beside files with results, the unread one changes nothing they give.
    {
        CEtWorkFolder folder;
        folder.CopyFixture("basic");
        folder.Write("unread.csv", "[LTE ET GC Search]\nItem,GC\n[LTE ET Path Delay Search]\nItem,Delay\n");
        EXPECT_EQ(folder.Run(), kHeadings + std::string("warning: unread.csv: no result line read, not used\n"));
        EXPECT_EQ(CEtWorkFolder::Read(folder.File("et.ini_new")), golden);
    }
    struct SUnreadCase {
        const char* what;
        QByteArray text;
    };
    const std::vector<SUnreadCase> cases = {
        {"fields separated by semicolons",
         "[LTE ET GC Search]\nItem;GC\n[LTE ET RF Gain Index Search]\nItem;RF Gain Index\n"
         "LUT0 Band1 Route0 Path0 Subband2_0 GC_1.5; 41\n[LTE ET Path Delay Search]\nItem;Min;Max;Delay;Score\n"
         "[Band1 Route0 Path0 Subband1_0 GC0_1 GC1_2 GC2_3 RB0];0;0;-90;0.5\n"},
        // The comma of "0,7" is inside its field, so "0" is not the delay.
        {"a quoted field holding a comma",
         "[LTE ET Path Delay Search]\nItem,Min,Max,Delay,Score\n"
         "\"[Band1 Route0 Path0 Subband1_0 GC0_1 GC1_2 GC2_3 RB0]\",\"0,7\",\"0\",\"-90\",\"0.5\"\n"},
        {"only section headings", "[LTE ET GC Search]\nItem,GC\n[LTE ET Path Delay Search]\nItem,Delay\n"},
        {"empty", ""},
    };
    for (const SUnreadCase& c : cases) {
        CEtWorkFolder folder;
        folder.Write("et.ini", CEtWorkFolder::Read(QString::fromUtf8(quiltest::TestDataDir()) + "/basic/et.ini"));
        folder.Write("unread.csv", c.text);
        EXPECT_EQ(folder.Run(), kHeadings + std::string("warning: unread.csv: no result line read, not used\n")) << c.what;
        EXPECT_TRUE(QFile::exists(folder.File("et.ini_new"))) << c.what;
    }
}

TEST(EtGainOptimiser, ACsvLineLosesItsQuotesNotItsFields)
{
    const std::string comma(1, CEtLineReader::kQuotedComma);
    const struct {
        std::string line;
        std::string read;
    } cases[] = {
        {"LUT0 Band1 Route0 Path0 Subband2_0 GC_1.5, 41", "LUT0 Band1 Route0 Path0 Subband2_0 GC_1.5, 41"},
        {"\"[Summary] LUT0\",\" -\",\"PASS\"", "[Summary] LUT0, -,PASS"},
        {"\"say \"\"hi\"\"\",2", "say \"hi\",2"},
        {"\"0,7\",\"-90\"", "0" + comma + "7,-90"},
        {"a\"b,\"\",", "a\"b,,"},
        {"\"open, to the end", "open" + comma + " to the end"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CEtLineReader::UnquotedFields(c.line), c.read) << c.line;
}

struct SMissingCase {
    const char* what;
    std::vector<const char*> files;
    const char* message;  // followed by the folder
};

TEST(EtGainOptimiser, MissingInputIsSaidAndNothingIsWritten)
{
    const std::vector<SMissingCase> cases = {
        {"no setting file", {"a.csv"}, "ini file does not exist on local path:"},
        {"no csv file", {"et.ini"}, "csv file does not exist on local path:"},
        {"nothing", {}, "ini file does not exist on local path:"},
        {"only an earlier output", {"a.csv", "et.ini_new", "et.ini.bak"}, "ini file does not exist on local path:"},
    };
    for (const SMissingCase& c : cases) {
        CEtWorkFolder folder;
        for (const char* name : c.files)
            folder.Write(name, "[LTE ET GC Search]\n");
        const QDir dir(QString::fromStdString(folder.Path()));
        const QStringList before = dir.entryList(QDir::Files);
        EXPECT_EQ(folder.Run(), c.message + folder.Path() + "\n") << c.what;
        EXPECT_EQ(dir.entryList(QDir::Files), before) << c.what;
    }
    std::ostringstream console;
    CEtGainOptimiser optimiser(console);
    optimiser.Run("/nonexistent/folder/of/the/test/");
    EXPECT_EQ(console.str(), "error\n");
}

TEST(EtGainOptimiser, InputFilesAreTheRegularFilesOfTheFolder)
{
    CEtWorkFolder folder;
    QDir(QString::fromStdString(folder.Path())).mkdir("old.csv");  // a folder is no input
    for (const char* name : {"a.csv", "b.csv.bak", "notes.txt", "first.ini", "copy.ini.txt", "x.ini_new"})
        folder.Write(name, "");
    std::ostringstream console;
    CEtGainOptimiser optimiser(console);
    ASSERT_TRUE(optimiser.FindInputFiles(folder.Path()));
    std::vector<std::string> csv = optimiser.CsvFiles();
    std::sort(csv.begin(), csv.end());
    EXPECT_EQ(csv, (std::vector<std::string>{"a.csv", "b.csv.bak"}));
    EXPECT_EQ(optimiser.SettingFile(), "first.ini");
    EXPECT_EQ(console.str(), "");
}

// The program copied into the folder and started there from another folder, with no arguments:
// its exit code (-1 when it could not be copied or did not end), its output in `output`.
int RunCopiedIntoFolder(const CEtWorkFolder& folder, std::string* output)
{
    const QString program = folder.File("EtGainOpt");
    if (!QFile::copy(QString::fromUtf8(quiltest::BinDir()) + "/EtGainOpt", program))
        return -1;
    QProcess process;
    process.setWorkingDirectory(QDir::tempPath());
    process.start(program, QStringList());
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        return -1;
    *output = process.readAllStandardOutput().toStdString();
    return process.exitCode();
}

// As an engineer runs it: the program copied into a folder with its input, started there.
TEST(EtGainOptimiser, TheProgramWorksInTheFolderItIsCopiedTo)
{
    CEtWorkFolder folder;
    folder.CopyFixture("basic");
    QFile::remove(folder.File("c.csv.bak"));
    std::string output;
    EXPECT_EQ(RunCopiedIntoFolder(folder, &output), 0);
    EXPECT_EQ(output, kHeadings);
    const QByteArray written = CEtWorkFolder::Read(folder.File("et.ini_new"));
    EXPECT_TRUE(written.contains("\nSubband0_GainComp_dB =20,16,3\n"));
    // Without c.csv.bak the delays of subband 1, RB 0 are 10 and 11.
    EXPECT_TRUE(written.contains("\nSubband1_GroupDelay =10,7,202,"));
    EXPECT_TRUE(written.contains("\nRoute = 1\nSubband0_GainComp_dB = 7,8,9\n"));
}

// The warning is the program's word on the file; the run still ends as every run does, with 0.
TEST(EtGainOptimiser, TheProgramNamesAFileWithoutResultsAndStillEndsWithZero)
{
    CEtWorkFolder folder;
    folder.CopyFixture("basic");
    folder.Write("quoted.csv", QuoteEveryField(CEtWorkFolder::Read(folder.File("a.csv"))));
    folder.Write("unread.csv", "[LTE ET GC Search]\nItem;GC\n");
    std::string output;
    EXPECT_EQ(RunCopiedIntoFolder(folder, &output), 0);
    EXPECT_EQ(output, kHeadings + std::string("warning: unread.csv: no result line read, not used\n"));
}

}  // namespace
