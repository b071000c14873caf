#include "common/TIniFile.h"
#include "common/SimpleIniDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "testsupport/CCommaNumericLocale.h"
#include "testsupport/CLogCapture.h"
#include "testsupport/CQuilTest.h"
#include "testsupport/QuilTestPaths.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <vector>
#include <unistd.h>

namespace {

std::wstring W(const QString& path)
{
    return path.toStdWString();
}

QString Fixture(const char* name)
{
    return QString(quiltest::TestDataDir()) + "/" + QString::fromUtf8(name);
}

class TIniFileTest : public CQuilTest {
protected:
    // The INI files sit in a folder of their own, so a listing shows only what the tests made.
    void SetUp() override
    {
        CQuilTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(Folder()));
    }
    QString Folder() const { return TempPath(QString::fromUtf8("ini")); }
    QString Path(const char* name) const { return Folder() + QLatin1Char('/') + QString::fromUtf8(name); }
    // A working copy of a fixture, for tests that write.
    QString Copy(const char* fixture)
    {
        const QString target = Path(fixture);
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(Fixture(fixture), target));
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return target;
    }
    QStringList Entries() const { return QDir(Folder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }
    // A big text twice: written to big.ini and loaded from there (the document parses the file's
    // own buffer in place), and handed over as text for the document of whole.ini (parsed from a
    // copy). Their saves are compared.
    void LoadBothWays(const QByteArray& text, std::unique_ptr<TIniFile>* fromFile, std::unique_ptr<TIniFile>* whole)
    {
        ASSERT_GT(text.size(), 256 * 1024);
        WriteFile(Path("big.ini"), text);
        *fromFile = std::make_unique<TIniFile>(W(Path("big.ini")).c_str());
        *whole = std::make_unique<TIniFile>(W(Path("whole.ini")).c_str());
        ASSERT_TRUE((*fromFile)->LoadFile());
        ASSERT_TRUE((*whole)->LoadText(text.constData(), static_cast<std::size_t>(text.size())));
    }
    bool SavedAlike() const { return ReadFile(Path("big.ini")) == ReadFile(Path("whole.ini")); }
    // Saves while files may grow to 4 KiB only, as on a disk that fills up.
    static bool SaveWithin4KiB(TIniFile& ini)
    {
        struct rlimit saved {};
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        struct rlimit small = saved;
        small.rlim_cur = 4096;
        auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool isSaved = ini.SaveFile();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
        return isSaved;
    }
};

}  // namespace

TEST_F(TIniFileTest, MissingFileReadsDefaultsAndLogsThenAWriteCreatesIt)
{
    const QString path = Path("new.ini");
    TIniFile ini(W(path).c_str());
    {
        CLogCapture log(QString::fromUtf8("quil.common.ini.debug=true"));
        EXPECT_EQ(ini.ReadInteger("Connection", "Port", 7), 7);
        EXPECT_EQ(ini.ReadString("Connection", "Name", "dflt"), "dflt");
        EXPECT_FALSE(ini.SectionExists("Connection"));
        EXPECT_FALSE(ini.KeyExists("Connection", "Port"));
        ASSERT_EQ(log.LinesOf("quil.common.ini").size(), 4);
        EXPECT_EQ(log.LinesOf("quil.common.ini")[0],
                  QString::fromUtf8("Read Connection::Port from ") + path + QString::fromUtf8(" failed (load file failed)"));
        EXPECT_EQ(log.LinesOf("quil.common.ini")[2],
                  QString::fromUtf8("Read Connection from ") + path + QString::fromUtf8(" failed (load file failed)"));
        EXPECT_TRUE(log.LinesOutside("quil.common.ini").isEmpty());
    }
    EXPECT_FALSE(QFile::exists(path));

    EXPECT_TRUE(ini.WriteString("Connection", "Name", "target one"));
    // Not created by the write: a save that failed afterwards would leave an empty file.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(ini.WriteInteger("Connection", "Port", -5));
    EXPECT_TRUE(ini.SaveFile());
    EXPECT_EQ(ReadFile(path), QByteArray("[Connection]\nName = target one\nPort = -5\n"));

    TIniFile again(W(path).c_str());
    EXPECT_EQ(again.ReadInteger("Connection", "Port", 0), -5);
    EXPECT_EQ(again.ReadString("Connection", "Name", ""), "target one");
}

// The owner of a file many writers fill holds their saves: the file on disk keeps what it held
// until the owner saves it whole.
TEST_F(TIniFileTest, HeldSavesLeaveTheFileAsItWasUntilReleased)
{
    const QString path = Path("held.ini");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Old]\nKey = 1\n");
    }
    TIniFile ini(W(path).c_str());
    ini.HoldSaves();
    EXPECT_TRUE(ini.WriteString("New", "Key", "2"));
    EXPECT_TRUE(ini.SaveFile());
    EXPECT_EQ(ReadFile(path), QByteArray("[Old]\nKey = 1\n"));
    ini.ReleaseSaves();
    EXPECT_TRUE(ini.SaveFile());
    EXPECT_TRUE(ReadFile(path).startsWith("[Old]\nKey = 1\n"));
    EXPECT_TRUE(ReadFile(path).endsWith("[New]\nKey = 2\n"));
}

TEST_F(TIniFileTest, WriteIntoAMissingFolderFailsWithTheCreateText)
{
    const QString path = Path("no/such/folder/x.ini");
    TIniFile ini(W(path).c_str());
    CLogCapture log(QString::fromUtf8("quil.common.ini.debug=true"));
    EXPECT_FALSE(ini.WriteString("S", "K", "v"));
    ASSERT_EQ(log.LinesOf("quil.common.ini").size(), 1);
    EXPECT_EQ(log.LinesOf("quil.common.ini")[0],
              QString::fromUtf8("Write S::K to ") + path + QString::fromUtf8(" failed (create file failed)"));
    EXPECT_FALSE(ini.SaveFile());
}

// A write the document does not take is counted, and the first one's reason kept: an owner
// that fills a document for a later save tells a value that is not in it from one that is.
TEST_F(TIniFileTest, WritesTheDocumentDoesNotTakeAreCountedWithTheFirstReason)
{
    struct SCase {
        const char* name;
        const char* path;    // below the test's folder
        QByteArray content;  // of a file at the path; null: none, "/": a folder
        const char* reason;  // %1: the path, %2: its folder
    };
    const SCase cases[] = {
        {"NoFolder", "no/such/x.ini", QByteArray(), "no file can be made in the folder %2 (No such file or directory)"},
        {"AFolderAtThePath", "folder.ini", QByteArray("/"), "%1 is not a regular file"},
        {"Utf16", "utf16.ini", QByteArray("\xff\xfe[\0S\0]\0", 8),
         "the file there cannot be read whole, so it is not replaced"},
        {"Written", "plain.ini", QByteArray("[S]\nK = 1\n"), ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(c.path);
        if (c.content == "/")
            ASSERT_TRUE(QDir().mkpath(path));
        else if (!c.content.isNull())
            WriteFile(path, c.content);
        TIniFile ini(W(path).c_str());
        const bool taken = *c.reason == '\0';
        EXPECT_EQ(ini.WriteString("S", "K", "v"), taken);
        EXPECT_EQ(ini.WriteInteger("S", "N", 2), taken);
        EXPECT_EQ(ini.WriteFailures(), taken ? 0 : 2);
        EXPECT_EQ(QString::fromStdString(ini.WriteError()),
                  QString::fromUtf8(c.reason).replace("%1", path).replace("%2", QFileInfo(path).path()));
    }
}

TEST_F(TIniFileTest, EmptyFileLoadsAndGivesDefaults)
{
    const QString path = Path("empty.ini");
    WriteFile(path, QByteArray());
    TIniFile ini(W(path).c_str());
    CLogCapture log(QString::fromUtf8("quil.common.ini.debug=true"));
    EXPECT_TRUE(ini.LoadFile());
    EXPECT_EQ(ini.ReadInteger("A", "B", 42), 42);
    EXPECT_DOUBLE_EQ(ini.ReadDouble("A", "B", 2.5), 2.5);
    EXPECT_EQ(ini.ReadWString("A", "B", L"w"), L"w");
    EXPECT_FALSE(ini.SectionExists("A"));
    EXPECT_TRUE(log.LinesOf("quil.common.ini").isEmpty());
}

TEST_F(TIniFileTest, TextTakesThePlaceOfTheFileWhichStaysUntouched)
{
    const QString path = Path("kept.ini");
    WriteFile(path, "[A]\nB=file\n");
    TIniFile ini(W(path).c_str());
    const char text[] = "[A]\r\nB = text\r\nC=1\r\n";
    ASSERT_TRUE(ini.LoadText(text, sizeof text - 1));
    EXPECT_EQ(ini.ReadString("a", "b", ""), "text");
    EXPECT_TRUE(ini.ReadBool("A", "C", false));
    EXPECT_TRUE(ini.LoadFile());  // the text stays the document
    EXPECT_EQ(ini.ReadString("A", "B", ""), "text");
    EXPECT_EQ(ReadFile(path), "[A]\nB=file\n");
    EXPECT_EQ(Entries(), QStringList{"kept.ini"});

    // Without a file at all, and with no text.
    TIniFile nameless(L"");
    ASSERT_TRUE(nameless.LoadText(nullptr, 0));
    EXPECT_FALSE(nameless.SectionExists("A"));
}

// What the readers of a file left of it: a section whose keys no read looked up stays listed,
// however the file was asked about it; one a read reached through "${BASE}" or a reference is
// taken; a section without keys carries nothing, and one a write added was never the file's.
TEST_F(TIniFileTest, SectionsNotReadAreThoseNoReadLookedIn)
{
    const QString path = Path("left.ini");
    WriteFile(path,
              "[Read]\nK = 1\n[Probed]\nK = 2\n[Base]\nK = 3\n[Child]\n${BASE} = Base\n[Referred]\nR = 4\n"
              "[Refers]\nK = ${Referred:R}\n[Missed key]\nK = 5\n[Empty]\n[Never]\nK = 6\n");
    TIniFile ini(W(path).c_str());
    ASSERT_TRUE(ini.LoadFile());
    EXPECT_EQ(ini.ReadInteger("read", "K", 0), 1);
    EXPECT_TRUE(ini.SectionExists("Probed"));
    EXPECT_TRUE(ini.KeyExists("Probed", "K"));
    EXPECT_EQ(ini.ReadInteger("Child", "K", 0), 3);
    EXPECT_EQ(ini.ReadInteger("Refers", "K", 0), 4);
    EXPECT_EQ(ini.ReadInteger("Missed key", "Other", 7), 7);
    EXPECT_TRUE(ini.WriteString("Added", "K", "8"));
    const std::vector<std::string> expected = {"Probed", "Never"};
    EXPECT_EQ(ini.SectionsNotRead(), expected);
}

// The uncopied read gives the text ReadString gives (inherited, references expanded), null
// where ReadString falls back to its default, and looks in each section it passes as a read does.
TEST_F(TIniFileTest, FindStringGivesWhatReadStringGives)
{
    const QString path = Path("find.ini");
    WriteFile(path,
              "[Plain]\nK = 1, 2\n[Base]\nK = 3\n[Child]\n${BASE} = Base\n[Referred]\nR = 4\n"
              "[Refers]\nK = a${Referred:R}b\n[Never]\nK = 6\n");
    const struct {
        const char* section;
        const char* key;
    } reads[] = {{"plain", "k"}, {"Child", "K"}, {"Refers", "K"}, {"Plain", "Missing"}, {"Missing", "K"}};
    TIniFile found(W(path).c_str());
    TIniFile read(W(path).c_str());
    for (const auto& r : reads) {
        SCOPED_TRACE(std::string(r.section) + "::" + r.key);
        const std::string text = read.ReadString(r.section, r.key, "\x01");
        const char* const value = found.FindString(r.section, r.key);
        if (text == "\x01")
            EXPECT_EQ(value, nullptr);
        else
            EXPECT_STREQ(value, text.c_str());
    }
    EXPECT_EQ(found.SectionsNotRead(), read.SectionsNotRead());
    EXPECT_EQ(found.SectionsNotRead(), std::vector<std::string>({"Never"}));
    TIniFile missing(W(Path("missing.ini")).c_str());
    EXPECT_EQ(missing.FindString("Plain", "K"), nullptr);
}

TEST_F(TIniFileTest, NullPathIsAnEmptyPathThatNeverLoads)
{
    TIniFile ini(nullptr);
    EXPECT_TRUE(ini.FileName().empty());
    EXPECT_FALSE(ini.LoadFile());
    EXPECT_EQ(ini.ReadInteger("A", "B", 3), 3);
    EXPECT_FALSE(ini.WriteString("A", "B", "c"));
}

struct SBoolCase {
    const char* m_value;
    bool m_defaultValue;
    bool m_expected;
};

void PrintTo(const SBoolCase& c, std::ostream* os)
{
    *os << (c.m_value ? c.m_value : "(missing)") << " default " << c.m_defaultValue;
}

class TIniFileReadBool : public TIniFileTest, public ::testing::WithParamInterface<SBoolCase> {};

TEST_P(TIniFileReadBool, OnlyTheNumberOneIsTrue)
{
    const QString path = Path("bool.ini");
    const SBoolCase& c = GetParam();
    WriteFile(path, c.m_value ? QByteArray("[S]\nK = ") + c.m_value + "\n" : QByteArray("[S]\n"));
    TIniFile ini(W(path).c_str());
    EXPECT_EQ(ini.ReadBool("S", "K", c.m_defaultValue), c.m_expected) << (c.m_value ? c.m_value : "(missing)");
}

std::vector<TIniFileReadBool::ParamType> ValuesOfTIniFileReadBool()
{
    return {
        SBoolCase{"1", false, true}, SBoolCase{"01", false, true},
        SBoolCase{"1abc", false, true}, SBoolCase{"2", true, false},
        SBoolCase{"true", true, false}, SBoolCase{"yes", true, false},
        SBoolCase{"0", true, false}, SBoolCase{"-1", true, false},
        SBoolCase{"", true, false}, SBoolCase{nullptr, true, true},
        SBoolCase{nullptr, false, false}
    };
}

INSTANTIATE_TEST_SUITE_P(Values, TIniFileReadBool,
                         ::testing::ValuesIn(ValuesOfTIniFileReadBool()));

TEST_F(TIniFileTest, NumbersFollowAtoiAndAtof)
{
    const QString path = Path("num.ini");
    WriteFile(path, "[N]\nInt = 42abc\nNeg = -17\nBig = 99999999999\nText = abc\nDbl = 2.5e3\nHalf = .5\n");
    TIniFile ini(W(path).c_str());
    EXPECT_EQ(ini.ReadInteger("N", "Int", 0), 42);
    EXPECT_EQ(ini.ReadInteger("N", "Neg", 0), -17);
    EXPECT_EQ(ini.ReadInteger("N", "Big", 0), 2147483647);
    EXPECT_EQ(ini.ReadInteger("N", "Text", 5), 0);
    EXPECT_EQ(ini.ReadInteger("N", "Missing", 5), 5);
    EXPECT_DOUBLE_EQ(ini.ReadDouble("N", "Dbl", 0), 2500.0);
    EXPECT_DOUBLE_EQ(ini.ReadDouble("N", "Half", 0), 0.5);
    // A missing value gives the default after the same six-decimal text as a written one.
    EXPECT_DOUBLE_EQ(ini.ReadDouble("N", "Missing", 0.1234567), 0.123457);
}

TEST_F(TIniFileTest, WrittenNumbersUseFixedFormats)
{
    const QString path = Path("fmt.ini");
    TIniFile ini(W(path).c_str());
    EXPECT_TRUE(ini.WriteDouble("F", "D", 1.5));
    EXPECT_TRUE(ini.WriteDouble("F", "Neg", -0.0000004));
    EXPECT_TRUE(ini.WriteDouble("F", "Big", 1e20));
    EXPECT_TRUE(ini.WriteInteger("F", "I", -2147483647 - 1));
    EXPECT_TRUE(ini.SaveFile());
    EXPECT_EQ(ReadFile(path),
              QByteArray("[F]\nD = 1.500000\nNeg = -0.000000\nBig = 100000000000000000000.000000\nI = -2147483648\n"));
}

TEST_F(TIniFileTest, NumbersIgnoreTheNumericLocale)
{
    const QString path = Path("locale.ini");
    CCommaNumericLocale comma;
    if (!comma.Active())
        GTEST_SKIP() << "no locale with a decimal comma on this system";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5");  // the locale really is active

    TIniFile ini(W(path).c_str());
    EXPECT_TRUE(ini.WriteDouble("L", "D", 1234.5));
    EXPECT_DOUBLE_EQ(ini.ReadDouble("L", "D", 0), 1234.5);
    EXPECT_DOUBLE_EQ(ini.ReadDouble("L", "Missing", 0.25), 0.25);
    EXPECT_TRUE(ini.SaveFile());
    EXPECT_EQ(ReadFile(path), QByteArray("[L]\nD = 1234.500000\n"));

    const double values[] = {0.5, -1.25};
    char* text = nullptr;
    ini.FormatDoubleList(&text, values, 2, ',', 5);
    EXPECT_STREQ(text, "0.50000,-1.25000");
    double parsed[2] = {};
    EXPECT_EQ(ini.ParseDoubleList("0.5,-1.25", parsed, 2), 2);
    EXPECT_DOUBLE_EQ(parsed[1], -1.25);
}

TEST_F(TIniFileTest, BaseSectionsLendTheirKeys)
{
    const QString path = Fixture("inheritance.ini");
    TIniFile ini(W(path).c_str());
    EXPECT_EQ(ini.ReadInteger("Band1", "Gain", 0), 12);               // own key wins
    EXPECT_EQ(ini.ReadInteger("Band1", "Offset", -1), 0);             // inherited
    EXPECT_EQ(ini.ReadString("Band1 Diversity", "Mode", ""), "FHC");  // two steps, base named in other case
    EXPECT_EQ(ini.ReadInteger("Band1 Diversity", "Gain", 0), 12);
    EXPECT_EQ(ini.ReadInteger("Band1 Diversity", "Offset", 0), 3);
    EXPECT_EQ(ini.ReadInteger("Band1", "Nothing", 9), 9);
    EXPECT_EQ(ini.ReadInteger("Orphan", "Gain", 9), 9);
    EXPECT_FALSE(ini.KeyExists("Band1", "Offset"));
    EXPECT_TRUE(ini.KeyExists("Band1", "Gain"));
}

TEST_F(TIniFileTest, BaseCyclesEndWithTheDefault)
{
    TIniFile ini(W(Fixture("inheritance.ini")).c_str());
    EXPECT_EQ(ini.ReadString("Loop A", "Own", ""), "a");
    EXPECT_EQ(ini.ReadString("Loop A", "Missing", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadString("Loop B", "Missing", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadString("Self", "Missing", "dflt"), "dflt");
}

TEST_F(TIniFileTest, LongBaseChainsResolve)
{
    const QString path = Path("chain.ini");
    QByteArray text = "[S0]\nLeaf = found\n";
    for (int i = 1; i < 2000; ++i)
        text += "[S" + QByteArray::number(i) + "]\n${BASE} = S" + QByteArray::number(i - 1) + "\n";
    WriteFile(path, text);
    TIniFile ini(W(path).c_str());
    EXPECT_EQ(ini.ReadString("S1999", "Leaf", ""), "found");
}

struct SReferenceCase {
    const char* m_section;
    const char* m_key;
    const wchar_t* m_expected;
};

void PrintTo(const SReferenceCase& c, std::ostream* os)
{
    *os << c.m_section << "::" << c.m_key;
}

class TIniFileReferences : public ::testing::TestWithParam<SReferenceCase> {};

TEST_P(TIniFileReferences, Expand)
{
    const SReferenceCase& c = GetParam();
    TIniFile ini(W(Fixture("references.ini")).c_str());
    EXPECT_EQ(ini.ReadWString(c.m_section, c.m_key, L"dflt"), c.m_expected) << c.m_section << "::" << c.m_key;
}

std::vector<TIniFileReferences::ParamType> ValuesOfTIniFileReferences()
{
    return {
        SReferenceCase{"Paths", "Log", L"/opt/quil/log"},
        SReferenceCase{"Paths", "Data", L"/opt/quil\\data"},
        SReferenceCase{"paths", "DATA", L"/opt/quil\\data"},
        SReferenceCase{"Paths", "Gone", L"[]"},                 // missing key disappears
        SReferenceCase{"Paths", "Open", L"xabcde"},             // unclosed: text without ${ and :
        SReferenceCase{"Paths", "Dollar", L"cost$"},
        SReferenceCase{"Paths", "Tail", L"/opt/quil$"},         // a closing $ is kept
        SReferenceCase{"Paths", "Mixed", L"/opt/quila$b{c}"},
        SReferenceCase{"Child", "Mine", L"C"},
        SReferenceCase{"Child", "File", L"P/cal.ini"},          // expanded where it was found
        SReferenceCase{"Cycle", "A", L"12"},                    // cycles expand to nothing
        SReferenceCase{"Cycle", "B", L"21"},
        SReferenceCase{"Cycle", "Self", L"<>"},
        SReferenceCase{"Cycle", "Cross", L"!"},
        SReferenceCase{"Other", "Back", L"!"}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Values, TIniFileReferences,
    ::testing::ValuesIn(ValuesOfTIniFileReferences()));

TEST_F(TIniFileTest, DeepReferenceChainsStop)
{
    const QString path = Path("deep.ini");
    QByteArray text = "[D]\n";
    for (int i = 0; i < 200; ++i)
        text += "K" + QByteArray::number(i) + " = " + QByteArray::number(i % 10) + "${K" + QByteArray::number(i + 1) + "}\n";
    WriteFile(path, text);
    TIniFile ini(W(path).c_str());
    const std::string value = ini.ReadString("D", "K0", "");
    EXPECT_GT(value.size(), 8u);
    EXPECT_LT(value.size(), 200u);
    EXPECT_EQ(value.substr(0, 12), "012345678901");
}

TEST_F(TIniFileTest, NamesMatchWhateverTheirCase)
{
    const QString path = Path("case.ini");
    WriteFile(path, "[Connection]\nComPort = 5\n");
    TIniFile ini(W(path).c_str());
    EXPECT_EQ(ini.ReadInteger("connection", "comport", 0), 5);
    EXPECT_EQ(ini.ReadInteger("CONNECTION", "COMPORT", 0), 5);
    EXPECT_TRUE(ini.SectionExists("connection"));
    EXPECT_TRUE(ini.KeyExists("CONNECTION", "comPort"));
    EXPECT_TRUE(ini.WriteInteger("CONNECTION", "COMPORT", 6));
    EXPECT_EQ(ini.ReadInteger("Connection", "ComPort", 0), 6);
    EXPECT_TRUE(ini.SaveFile());
    // The section keeps its first spelling; a replaced key takes the writer's.
    EXPECT_EQ(ReadFile(path), QByteArray("[Connection]\nCOMPORT = 6\n"));
}

// Some calibration keys end in a blank ("AFC DAC0 "). Loading a file trims every name, so the
// lookup must not depend on the blanks, or such a key would never be found again.
TEST_F(TIniFileTest, NamesMatchWithoutTheirOuterBlanks)
{
    const QString path = Path("blanks.ini");
    {
        TIniFile ini(W(path).c_str());
        EXPECT_TRUE(ini.WriteInteger("Crystal AFC control", "AFC DAC0 ", -1));
        EXPECT_EQ(ini.ReadInteger("Crystal AFC control", "AFC DAC0 ", 7), -1);
        EXPECT_EQ(ini.ReadInteger("Crystal AFC control", "AFC DAC0", 7), -1);
        EXPECT_TRUE(ini.SaveFile());
    }
    // The key is kept as written.
    EXPECT_EQ(ReadFile(path), QByteArray("[Crystal AFC control]\nAFC DAC0  = -1\n"));
    TIniFile again(W(path).c_str());
    EXPECT_EQ(again.ReadInteger("Crystal AFC control", "AFC DAC0 ", 7), -1);
    EXPECT_TRUE(again.KeyExists(" crystal afc control\t", "\tafc dac0"));
    EXPECT_FALSE(again.KeyExists("Crystal AFC control", "AFC DAC"));
    EXPECT_FALSE(again.KeyExists("Crystal AFC control", "AFC DAC0 0"));
    // A rewrite replaces the one key, whichever blanks it was written with.
    EXPECT_TRUE(again.WriteInteger("Crystal AFC control", "AFC DAC0 ", 5));
    EXPECT_TRUE(again.SaveFile());
    EXPECT_EQ(ReadFile(path), QByteArray("[Crystal AFC control]\nAFC DAC0  = 5\n"));
}

TEST_F(TIniFileTest, SeveralValuesReadFirstAndCollapseOnWrite)
{
    const QString path = Copy("multivalue.ini");
    TIniFile ini(W(path).c_str());
    EXPECT_EQ(ini.ReadInteger("Connection", "Port", 0), 3);
    EXPECT_TRUE(ini.WriteInteger("Connection", "Port", 9));
    EXPECT_EQ(ini.ReadInteger("Connection", "Port", 0), 9);
    EXPECT_TRUE(ini.SaveFile());
    EXPECT_EQ(ReadFile(path), QByteArray("[Connection]\nPort = 9\nName = first\n"));
}

// A key written again keeps its place among the others and the comment above it.
TEST_F(TIniFileTest, RewrittenKeysKeepTheirPlaceAndComment)
{
    const QString path = Path("rewrite.ini");
    WriteFile(path, "[S]\nA = 1\n; note\nB = 2\nC = 3\n");
    TIniFile ini(W(path).c_str());
    EXPECT_TRUE(ini.WriteInteger("S", "B", 5));
    EXPECT_TRUE(ini.WriteInteger("S", "B", 6));
    EXPECT_TRUE(ini.WriteInteger("S", "D", 7));
    EXPECT_TRUE(ini.WriteInteger("S", "D", 8));
    EXPECT_EQ(ini.ReadInteger("S", "B", 0), 6);
    EXPECT_TRUE(ini.SaveFile());
    EXPECT_EQ(ReadFile(path), QByteArray("[S]\nA = 1\n\n; note\nB = 6\nC = 3\nD = 8\n"));
}

// Reads that follow the file's order find their keys by name in that order; whatever the order,
// a name given several times (in any case, with blanks) reads its first value.
TEST_F(TIniFileTest, ReadsInAnyOrderFindTheFirstValue)
{
    const QString path = Path("order.ini");
    WriteFile(path, "[S]\nport = 1\nPort = 2\nA = a\n PORT = 3\nB = b\nC = c\n[T]\nA = ta\n");
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } reads[] = {{"S", "port", "1"}, {"S", "Port", "1"}, {"S", "A", "a"}, {"S", "PORT", "1"}, {"S", "B", "b"},
                 {"S", "C", "c"},    {"S", "D", "-"},    {"T", "A", "ta"}, {"S", "C", "c"},   {"S", "A", "a"},
                 {"S", "port ", "1"}, {"S", "B", "b"}};
    TIniFile ini(W(path).c_str());
    for (const auto& read : reads)
        EXPECT_EQ(ini.ReadString(read.section, read.key, "-"), read.value) << read.section << "::" << read.key;
    EXPECT_TRUE(ini.WriteString("S", "B", "new"));
    EXPECT_EQ(ini.ReadString("S", "B", "-"), "new");
    EXPECT_EQ(ini.ReadString("S", "C", "-"), "c");
}

// A big file read from disk answers reads, changes and saves as the same text handed over with
// LoadText: sections named again far apart, a base named late, a header without its "]", a zero
// byte.
TEST_F(TIniFileTest, BigFilesReadAndSaveAsOneDocument)
{
    auto filler = [](QByteArray& text, int sections) {
        for (int s = 0; s < sections; ++s) {
            text += "[Filler " + QByteArray::number(s) + "]\n";
            for (int k = 0; k < 20; ++k)
                text += "Key " + QByteArray::number(k) + " = " + QByteArray(40, char('a' + k % 26)) + "\n";
        }
    };
    const QByteArray head = "[Shared]\nFirst = head\nBoth = head\n[Lender]\nLent = from lender\n";
    // Sections named again far apart, a base set only there, a second value of a key, and a
    // header without its "]" in the middle.
    const QByteArray tail = "[shared]\nBoth = tail\nLate = tail\n${BASE} = Lender\n"
                            "[Multi]\nPort = 3\n; note\n[Multi]\nPort = 4\n";
    struct SCase {
        const char* name;
        QByteArray text;
    };
    QByteArray plain = head;
    filler(plain, 150);
    plain += tail;
    filler(plain, 150);
    // The unclosed header sits right after the middle.
    QByteArray unclosed = head;
    filler(unclosed, 150);
    QByteArray rest = "[Unclosed\nStray = in the section before\n";
    filler(rest, 160);
    rest += tail;
    ASSERT_GT(rest.size(), unclosed.size() + 8);
    unclosed += "; " + QByteArray(rest.size() - unclosed.size() - 1, 'x') + "\n";
    ASSERT_EQ(unclosed.size(), rest.size() + 2);
    unclosed += rest;
    ASSERT_TRUE(unclosed.mid(unclosed.indexOf('\n', unclosed.size() / 2)).startsWith("\n[Unclosed"));
    // (A text with a zero byte inside is not loaded at all:
    // AFileThatCannotBeReadWholeIsNeverRewritten.)
    const SCase cases[] = {{"plain", plain}, {"unclosed header", unclosed}};
    const char* probes[][2] = {{"Shared", "First"},      {"SHARED", "Both"},        {"Shared", "Late"},
                               {"Shared", "Lent"},       {"Multi", "Port"},         {"Filler 149", "Stray"},
                               {"Filler 159", "Stray"},  {"Filler 149", "Key 19"},  {"Filler 300", "Key 3"},
                               {"Filler 0", "Hidden"},   {"Unclosed", "Stray"},     {"Missing", "Key 1"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TIniFile> fileLoaded;
        std::unique_ptr<TIniFile> wholeFile;
        LoadBothWays(c.text, &fileLoaded, &wholeFile);
        TIniFile& loaded = *fileLoaded;
        TIniFile& whole = *wholeFile;
        for (const auto& probe : probes) {
            SCOPED_TRACE(std::string(probe[0]) + "::" + probe[1]);
            EXPECT_EQ(loaded.ReadString(probe[0], probe[1], "none"), whole.ReadString(probe[0], probe[1], "none"));
            EXPECT_EQ(loaded.KeyExists(probe[0], probe[1]), whole.KeyExists(probe[0], probe[1]));
            EXPECT_EQ(loaded.SectionExists(probe[0]), whole.SectionExists(probe[0]));
        }
        // Past a zero byte nothing is read; otherwise the base named in the second part lends.
        EXPECT_EQ(loaded.ReadString("Shared", "Lent", ""), c.text.contains('\0') ? "" : "from lender");
        for (TIniFile* ini : {&loaded, &whole}) {
            EXPECT_TRUE(ini->WriteString("Shared", "Both", "written"));
            EXPECT_TRUE(ini->SaveFile());
        }
        EXPECT_EQ(loaded.ReadString("Shared", "Both", ""), "written");
        EXPECT_TRUE(SavedAlike());
    }
}

// An unchanged big file saves as the same text handed over with LoadText, file comment and
// comments above headers included.
TEST_F(TIniFileTest, UnchangedBigFilesSaveAsTheWholeDocumentWould)
{
    auto sections = [](const char* name, const QByteArray& above, int count) {
        QByteArray text;
        for (int s = 0; s < count; ++s) {
            text += above + "[" + name + QByteArray::number(s) + "]\n";
            for (int k = 0; k < 20; ++k)
                text += "Key " + QByteArray::number(k) + " = " + QByteArray(40, char('a' + k % 26)) + "\n";
            text += "; key comment\nLast = 1\n\n";
        }
        return text;
    };
    struct SCase {
        const char* name;
        QByteArray text;
    };
    const SCase cases[] = {
        {"parts apart", sections("Head ", "", 150) + sections("Tail ", "", 150)},
        {"file comment", "; file comment\n\n" + sections("Head ", "", 150) + sections("Tail ", "", 150)},
        {"comments above the headers",
         sections("Head ", "; about the section\n", 150) + sections("Tail ", "; about the section\n\n", 150)},
        {"a section in both parts", sections("Head ", "", 150) + sections("Tail ", "", 150) + "[head 3]\nMore = 2\n"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TIniFile> loaded;
        std::unique_ptr<TIniFile> whole;
        LoadBothWays(c.text, &loaded, &whole);
        EXPECT_EQ(loaded->ReadString("Tail 149", "Last", ""), "1");
        ASSERT_TRUE(loaded->SaveFile());
        ASSERT_TRUE(whole->SaveFile());
        EXPECT_TRUE(SavedAlike());
        // Still readable, and a change after the save is saved too.
        EXPECT_EQ(loaded->ReadString("Head 3", "Key 3", ""), whole->ReadString("Head 3", "Key 3", ""));
        for (TIniFile* ini : {loaded.get(), whole.get()}) {
            EXPECT_TRUE(ini->WriteString("Tail 0", "Key 1", "x"));
            ASSERT_TRUE(ini->SaveFile());
        }
        EXPECT_TRUE(SavedAlike());
    }
}

TEST_F(TIniFileTest, ReadsSeeTheirOwnWrites)
{
    const QString path = Path("own.ini");
    WriteFile(path, "[A]\nK = 1\n[B]\n${BASE} = a\n");
    TIniFile ini(W(path).c_str());
    EXPECT_EQ(ini.ReadInteger("A", "K", 0), 1);
    EXPECT_EQ(ini.ReadInteger("B", "K", 0), 1);
    EXPECT_TRUE(ini.WriteInteger("a", "K", 2));
    EXPECT_EQ(ini.ReadInteger("A", "K", 0), 2);
    EXPECT_EQ(ini.ReadInteger("B", "K", 0), 2);
    EXPECT_TRUE(ini.WriteInteger("C", "K", 3));  // a new section beside the ones read before
    EXPECT_EQ(ini.ReadInteger("C", "K", 0), 3);
    EXPECT_EQ(ini.ReadInteger("A", "K", 0), 2);
    EXPECT_TRUE(ini.WriteString("B", "K", "${A:K}0"));
    EXPECT_EQ(ini.ReadInteger("B", "K", 0), 20);
}

TEST_F(TIniFileTest, Utf8RoundTripWithoutByteOrderMark)
{
    const QString path = Path("utf8 Grüße.ini");
    const char* narrow = "Grüße 温度 😀";
    const std::wstring wide = L"Ω \u00e9t\u00e9 \U0001F600";
    {
        TIniFile ini(W(path).c_str());
        EXPECT_TRUE(ini.WriteString("Sektion Ä", "Schlüssel", narrow));
        EXPECT_TRUE(ini.WriteWString("Sektion Ä", "wide", wide.c_str()));
        EXPECT_TRUE(ini.SaveFile());
    }
    const QByteArray bytes = ReadFile(path);
    EXPECT_TRUE(bytes.startsWith("[Sektion \xC3\x84]\n"));
    EXPECT_TRUE(bytes.contains("Schl\xC3\xBCssel = Gr\xC3\xBC\xC3\x9F" "e \xE6\xB8\xA9\xE5\xBA\xA6 \xF0\x9F\x98\x80\n"));

    TIniFile again(W(path).c_str());
    EXPECT_EQ(again.ReadString("Sektion Ä", "Schlüssel", ""), narrow);
    EXPECT_EQ(again.ReadWString("Sektion Ä", "wide", L""), wide);
    EXPECT_EQ(again.ReadString("Sektion Ä", "wide", ""), WideToAnsiString(wide));
}

TEST_F(TIniFileTest, ByteOrderMarkAndMalformedBytesStillLoad)
{
    const QString path = Path("bom.ini");
    WriteFile(path, "\xEF\xBB\xBF[S]\nK = a\xFF" "b\nL = 1\n");
    TIniFile ini(W(path).c_str());
    EXPECT_EQ(ini.ReadWString("S", "K", L""), L"a\uFFFDb");
    EXPECT_EQ(ini.ReadString("S", "K", ""), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(ini.ReadInteger("S", "L", 0), 1);
}

// Malformed UTF-8, read from a file or written by a caller, is kept as U+FFFD: what is read back
// and what is saved never carry the broken bytes.
TEST_F(TIniFileTest, MalformedBytesAreSavedAsTheReplacementCharacter)
{
    const QString path = Path("malformed.ini");
    WriteFile(path, "[S\xC3]\nK\xFF = a\xFF" "b\n");
    TIniFile ini(W(path).c_str());
    EXPECT_TRUE(ini.WriteString("S\xC3", "W", "\xE6\xB8x"));
    // Each byte of the cut-off sequence is one replacement, as the wide-text conversion gives.
    EXPECT_EQ(ini.ReadString("S\xC3", "W", ""), WideToAnsiString(AnsiToWideString("\xE6\xB8x")));
    EXPECT_EQ(ini.ReadString("S\xC3", "W", ""), "\xEF\xBF\xBD\xEF\xBF\xBDx");
    EXPECT_EQ(ini.ReadString("S\xEF\xBF\xBD", "K\xFF", ""), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(ini.ReadString("S", "Missing", "d\xFF"), "d\xEF\xBF\xBD");
    EXPECT_TRUE(ini.SaveFile());
    EXPECT_EQ(ReadFile(path), QByteArray("[S\xEF\xBF\xBD]\nK\xEF\xBF\xBD = a\xEF\xBF\xBD" "b\nW = \xEF\xBF\xBD\xEF\xBF\xBDx\n"));
}

// The document orders names as if both were trimmed of blanks and folded to lower case; the
// comparison does it without copying or measuring either name.
TEST(IniNameLessTest, OrdersAsTrimmedCaseFoldedNames)
{
    const auto reference = [](std::string name) {
        const std::size_t first = name.find_first_not_of(" \t");
        if (first == std::string::npos)
            return std::string();
        name = name.substr(first, name.find_last_not_of(" \t") - first + 1);
        for (char& c : name) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return name;
    };
    const char alphabet[] = {' ', '\t', 'a', 'B', 'b', '!', '\xC3'};
    std::vector<std::string> names{std::string()};
    for (std::size_t begin = 0, length = 0; length < 3; ++length) {
        const std::size_t end = names.size();
        for (std::size_t i = begin; i < end; ++i) {
            for (char c : alphabet)
                names.push_back(names[i] + c);
        }
        begin = end;
    }
    const CIniNameLess less;
    for (const std::string& left : names) {
        for (const std::string& right : names) {
            const std::string l = reference(left);
            const std::string r = reference(right);
            const bool expected = std::lexicographical_compare(
                l.begin(), l.end(), r.begin(), r.end(),
                [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
            ASSERT_EQ(less(left.c_str(), right.c_str()), expected) << '"' << left << "\" vs \"" << right << '"';
        }
    }
}

TEST_F(TIniFileTest, LaterChangesOnDiskAreNotSeen)
{
    const QString path = Path("stale.ini");
    WriteFile(path, "[S]\nK = 1\n");
    TIniFile ini(W(path).c_str());
    EXPECT_EQ(ini.ReadInteger("S", "K", 0), 1);
    WriteFile(path, "[S]\nK = 2\nNew = 3\n");
    EXPECT_EQ(ini.ReadInteger("S", "K", 0), 1);
    EXPECT_FALSE(ini.KeyExists("S", "New"));
    EXPECT_TRUE(ini.LoadFile());  // already loaded: no second read
    EXPECT_EQ(ini.ReadInteger("S", "K", 0), 1);
}

TEST_F(TIniFileTest, SaveReplacesTheFileInsteadOfRewritingIt)
{
    const QString path = Path("replace.ini");
    const QString other = Path("hardlink.ini");
    WriteFile(path, "[S]\nK = 1\n");
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);

    TIniFile ini(W(path).c_str());
    EXPECT_TRUE(ini.WriteInteger("S", "K", 2));
    EXPECT_TRUE(ini.SaveFile());
    EXPECT_EQ(ReadFile(path), QByteArray("[S]\nK = 2\n"));
    // The old inode was never truncated or rewritten: the second link still holds the old text.
    EXPECT_EQ(ReadFile(other), QByteArray("[S]\nK = 1\n"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(Entries(), QStringList({QString::fromUtf8("hardlink.ini"), QString::fromUtf8("replace.ini")}));
}

// A link planted at the path is read through, but the save replaces the link by the file: what
// it points at (another user's file, a file elsewhere) is never written.
TEST_F(TIniFileTest, SaveOverASymlinkReplacesTheLinkAndLeavesItsTarget)
{
    const QString target = Path("real.ini");
    const QString link = Path("link.ini");
    WriteFile(target, "[S]\nK = 1\n");
    ASSERT_TRUE(QFile::link(target, link));
    TIniFile ini(W(link).c_str());
    EXPECT_EQ(ini.ReadInteger("S", "K", 0), 1);
    EXPECT_TRUE(ini.WriteInteger("S", "K", 2));
    EXPECT_TRUE(ini.SaveFile());
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadFile(link), QByteArray("[S]\nK = 2\n"));
    EXPECT_EQ(ReadFile(target), QByteArray("[S]\nK = 1\n"));
}

TEST_F(TIniFileTest, FailedSaveLeavesTheOldFile)
{
    const QString path = Path("keep.ini");
    const QByteArray old = "[S]\nK = 1\n";
    WriteFile(path, old);
    TIniFile ini(W(path).c_str());
    for (int i = 0; i < 2000; ++i)
        ASSERT_TRUE(ini.WriteInteger("Big", ("Key" + std::to_string(i)).c_str(), i));

    // Files may grow to 4 KiB only: the new text (~30 KiB) cannot be written.
    EXPECT_FALSE(SaveWithin4KiB(ini));
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(Entries(), QStringList({QString::fromUtf8("keep.ini")}));  // no temporary left behind
    EXPECT_TRUE(ini.SaveFile());  // with room again the same document saves
    EXPECT_EQ(TIniFile(W(path).c_str()).ReadInteger("Big", "Key1999", 0), 1999);
}

// With no earlier file, a save that cannot be written leaves no file at all (not an empty one).
TEST_F(TIniFileTest, FailedSaveOfANewFileLeavesNoFile)
{
    const QString path = Path("new-big.ini");
    TIniFile ini(W(path).c_str());
    for (int i = 0; i < 2000; ++i)
        ASSERT_TRUE(ini.WriteInteger("Big", ("Key" + std::to_string(i)).c_str(), i));
    EXPECT_FALSE(SaveWithin4KiB(ini));
    EXPECT_TRUE(Entries().isEmpty()) << Entries().join(' ').toStdString();
}

// A file the document could read only in part (UTF-16, a zero byte inside) is never rewritten:
// saved again it would keep only what was understood and lose the rest.
TEST_F(TIniFileTest, AFileThatCannotBeReadWholeIsNeverRewritten)
{
    static const char kUtf16[] = "\xff\xfe[\0S\0]\0\n\0K\0=\0001\0\n\0";
    static const char kZero[] = "[Mine]\nK = 1\n\0[Theirs]\nK = 2\n";
    const QByteArray utf16(kUtf16, sizeof kUtf16 - 1);
    const QByteArray zero(kZero, sizeof kZero - 1);
    for (const QByteArray& text : {utf16, zero}) {
        const QString path = Path("shared.txt");
        WriteFile(path, text);
        TIniFile ini(W(path).c_str());
        EXPECT_FALSE(ini.LoadFile());
        EXPECT_FALSE(ini.WriteString("Mine", "K", "3"));
        EXPECT_FALSE(ini.SaveFile());
        EXPECT_EQ(ReadFile(path), text);
    }
}

TEST_F(TIniFileTest, SaveIntoAReadOnlyFolderFails)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const QString folder = Path("ro");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QString::fromUtf8("/cal.ini");
    WriteFile(path, "[S]\nK = 1\n");
    TIniFile ini(W(path).c_str());
    EXPECT_TRUE(ini.WriteInteger("S", "K", 2));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    EXPECT_FALSE(ini.SaveFile());
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_EQ(ReadFile(path), QByteArray("[S]\nK = 1\n"));
}

TEST_F(TIniFileTest, SaveWithoutLoadingKeepsTheContent)
{
    const QString path = Path("untouched.ini");
    WriteFile(path, "[S]\nK = 1\n");
    TIniFile ini(W(path).c_str());
    EXPECT_TRUE(ini.SaveFile());
    EXPECT_EQ(ReadFile(path), QByteArray("[S]\nK = 1\n"));
}

TEST_F(TIniFileTest, FoldersAndFifosAreNotFiles)
{
    const QString folder = Path("folder.ini");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fifo = Path("fifo.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    for (const QString& path : {folder, fifo}) {
        TIniFile ini(W(path).c_str());
        EXPECT_FALSE(ini.LoadFile());
        EXPECT_EQ(ini.ReadInteger("S", "K", 4), 4);
        EXPECT_FALSE(ini.WriteString("S", "K", "v"));
        EXPECT_FALSE(ini.SaveFile());
        EXPECT_EQ(PortableFileOpen(W(path).c_str(), "rb"), nullptr);
        EXPECT_EQ(PortableFileOpen(W(path).c_str(), "ab"), nullptr);
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(QFileInfo(fifo).isFile());
}

TEST_F(TIniFileTest, SaveAfterThePathBecameAFifoLeavesTheFifo)
{
    const QString path = Path("swapped.ini");
    WriteFile(path, "[S]\nK = 1\n");
    TIniFile ini(W(path).c_str());
    ASSERT_TRUE(ini.LoadFile());
    EXPECT_TRUE(ini.WriteString("S", "K", "2"));

    // Between load and save something else put a FIFO where the file was.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_FALSE(ini.SaveFile());
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // No temporary is left beside it either.
    EXPECT_EQ(QDir(Folder()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QString::fromUtf8("swapped.ini")});
}

TEST_F(TIniFileTest, PortableFileOpenSharesRegularFiles)
{
    const QString path = Path("shared.log");
    FILE* writer = PortableFileOpen(W(path).c_str(), "ab");
    ASSERT_NE(writer, nullptr);
    std::fputs("line\n", writer);
    std::fflush(writer);
    FILE* reader = PortableFileOpen(W(path).c_str(), "rb");
    ASSERT_NE(reader, nullptr);
    char buffer[16] = {};
    EXPECT_EQ(std::fread(buffer, 1, sizeof buffer - 1, reader), 5u);
    EXPECT_STREQ(buffer, "line\n");
    std::fclose(reader);
    std::fclose(writer);
    EXPECT_EQ(PortableFileOpen(W(Path("missing")).c_str(), "rb"), nullptr);
    EXPECT_EQ(PortableFileOpen(nullptr, "rb"), nullptr);
}

TEST(TIniFileText, AnsiIsUtf8)
{
    EXPECT_EQ(AnsiToWideString(nullptr), L"");
    EXPECT_EQ(WideToAnsiString(L""), "");
    EXPECT_EQ(AnsiToWideString("plain"), L"plain");
    EXPECT_EQ(AnsiToWideString("\xC3\xA4\xE2\x82\xAC"), L"\u00e4\u20ac");
    EXPECT_EQ(AnsiToWideString("a\xC3"), L"a\uFFFD");
    EXPECT_EQ(WideToAnsiString(L"\u00e4\u20ac\U0001F600"), "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(WideToAnsiString(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
}

TEST(PortableCriticalSectionTest, ReentrantForItsOwnerExclusiveForOthers)
{
    PortableCriticalSection lock;
    CLockableObject& lockable = lock;
    lockable.Lock();
    EXPECT_TRUE(lockable.TryLock());  // the owner may enter again
    std::atomic<int> otherGot{-1};
    std::thread other([&] {
        const bool got = lockable.TryLock();
        if (got)
            lockable.Unlock();
        otherGot = got ? 1 : 0;
    });
    other.join();
    EXPECT_EQ(otherGot.load(), 0);
    lockable.Unlock();
    lockable.Unlock();
    std::thread again([&] {
        const bool got = lockable.TryLock();
        if (got)
            lockable.Unlock();
        otherGot = got ? 1 : 0;
    });
    again.join();
    EXPECT_EQ(otherGot.load(), 1);
}
