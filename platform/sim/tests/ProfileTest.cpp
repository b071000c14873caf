// Reading target profiles: the built-in default, the shipped examples, a multi-modem profile,
// and profiles that must be refused.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "sim/base/CSimProfile.h"
#include "sim/base/CSimTarget.h"
#include "sim/base/SimCapabilityKeys.h"
#include "SimFixture.h"
#include "testsupport/QuilTestPaths.h"

namespace {

// Parses profiles from built-in text, files and literals, and compares the results mostly through
// Canonical(), so that two profiles can be held against each other whole. Load serves the files
// that must be read without error or warning. Refused texts run as one parameterised test, and two
// tests hold the README against what the parser takes. The fixture tests go through
// QUIL_SIM_PROFILE and a reset, which is when the target takes up its environment. The last two
// run in child processes, because whether the built-in text was parsed is a fact about the whole
// process.
CSimProfile Load(const QString& path)
{
    CSimProfile profile;
    QString error;
    QStringList warnings;
    EXPECT_TRUE(profile.LoadFile(path, &error, &warnings)) << error.toStdString();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    return profile;
}

}  // namespace

// A default-constructed profile needs no file. Comparing canonical texts checks the settings both
// give, and as std::string a difference is printed readably.
TEST(SimProfile, BuiltInDefaultIsTheShippedDefaultProfile)
{
    const CSimProfile builtIn;
    const CSimProfile shipped = Load(QString(quiltest::SourceDir()) + "/examples/profiles/default.ini");
    EXPECT_EQ(builtIn.Canonical().toStdString(), shipped.Canonical().toStdString());
}

// Every default profile is the built-in text as a parse gives it, and each is a profile of its
// own: what the target keeps per profile (RF test states, the NVRAM database) starts afresh with
// it. Also when several threads make them at once.
TEST(SimProfile, EachDefaultProfileIsTheBuiltInTextAndAProfileOfItsOwn)
{
    CSimProfile parsed;
    QString error;
    ASSERT_TRUE(parsed.Parse(CSimProfile::DefaultText(), QString::fromUtf8("text"), &error, nullptr)) << error.toStdString();
    constexpr int kThreads = 4;
    constexpr int kEach = 8;
    // The outer vector has its full size before a thread starts, and each thread appends to its
    // own element alone, so no lock is needed and the profile constructors really run side by
    // side.
    std::vector<std::vector<CSimProfile>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&made, t] {
            for (int i = 0; i < kEach; ++i)
                made[t].emplace_back();
        });
    // The results may be read only after the join; destroying a thread still joinable would also
    // end the program.
    for (std::thread& thread : threads)
        thread.join();
    // The set starts with the parsed profile's generation. With 4 threads making 8 profiles each,
    // 33 different numbers must come out; a number given twice would leave fewer.
    std::set<std::uint64_t> generations{parsed.Generation()};
    for (const auto& profiles : made) {
        for (const CSimProfile& profile : profiles) {
            EXPECT_EQ(profile.Canonical().toStdString(), parsed.Canonical().toStdString());
            // Generation 0 must not be handed to a default profile.
            EXPECT_NE(profile.Generation(), 0u);
            generations.insert(profile.Generation());
        }
    }
    EXPECT_EQ(generations.size(), std::size_t(kThreads * kEach + 1));
    // A profile made later is newer than every one before.
    const CSimProfile later;
    // The set is ordered, so its last element is the highest generation so far.
    EXPECT_GT(later.Generation(), *generations.rbegin());
}

TEST(SimProfile, DefaultIsASmartPhoneWithOneLteModem)
{
    const CSimProfile profile;
    EXPECT_EQ(profile.Kind(), CSimProfile::EKind::SmartPhone);
    ASSERT_EQ(profile.ModemCount(), 1);
    EXPECT_EQ(profile.Modem(0).serviceType, 1);
    EXPECT_TRUE(profile.Modem(0).rats.contains(QString::fromUtf8("LTE")));
    EXPECT_EQ(profile.ImageCount(0), 1);
    // The database version follows the software version when the profile gives none of its own.
    EXPECT_EQ(profile.Modem(0).databaseVersions.at(0), profile.Modem(0).softwareVersions.at(0));
    EXPECT_FALSE(profile.MultiModem());
    EXPECT_TRUE(profile.DatabaseHandOver());
    EXPECT_TRUE(profile.MdLoggerControllable());
    EXPECT_TRUE(profile.ApLoggerControllable());
    EXPECT_FALSE(profile.LinkAuthRequired());
    // Both connection modules are accepted by default, the SP as well as the FP one.
    EXPECT_TRUE(profile.AcceptsConnectModule(QString::fromUtf8("SP Connection Module")));
    EXPECT_TRUE(profile.AcceptsConnectModule(QString::fromUtf8("FP Connection Module")));
    EXPECT_TRUE(profile.IsFunctionSupported(QString::fromUtf8("QUIL_MISC_GetIMEIRecNum_r")));
    EXPECT_EQ(profile.Stages().size(), 5);
}

TEST(SimProfile, OldGenerationExample)
{
    const CSimProfile profile = Load(QString(quiltest::SourceDir()) + "/examples/profiles/old-generation.ini");
    EXPECT_FALSE(profile.MdLoggerControllable());
    EXPECT_FALSE(profile.ApLoggerControllable());
    EXPECT_FALSE(profile.DatabaseHandOver());
    EXPECT_FALSE(profile.BackupSupported());
    // The pair shows that a function is looked up by its whole name: the older call is there while
    // its _Ex form is not.
    EXPECT_TRUE(profile.IsFunctionSupported(QString::fromUtf8("QUIL_MISC_CalDataIntegrity_StartRec_r")));
    EXPECT_FALSE(profile.IsFunctionSupported(QString::fromUtf8("QUIL_MISC_CalDataIntegrity_StartRec_Ex_r")));
}

TEST(SimProfile, MultiModemProfile)
{
    const CSimProfile profile = Load(QString(quiltest::TestDataDir()) + "/multi-modem.ini");
    ASSERT_EQ(profile.ModemCount(), 2);
    EXPECT_TRUE(profile.MultiModem());  // follows from two modems
    EXPECT_TRUE(profile.MultiImage());  // follows from two images
    EXPECT_EQ(profile.Modem(1).serviceType, 3);
    // The channel index is read from the profile; it is not the modem's position, which is 1 here.
    EXPECT_EQ(profile.Modem(1).channelIndex, 4);
    EXPECT_EQ(profile.Modem(1).rats, QStringList{QString::fromUtf8("C2K")});
    EXPECT_EQ(profile.Modem(0).rats.size(), 4);
    // Per-image database version overrides; missing ones follow the software version.
    EXPECT_EQ(profile.Modem(1).databaseVersions.at(0), QString::fromUtf8("QSIM.C2K.IMG0.V7"));
    EXPECT_EQ(profile.Modem(1).databaseVersions.at(1), QString::fromUtf8("QSIM.C2K.IMG1.V7"));
    ASSERT_EQ(profile.Stages().size(), 3);
    // Stage numbers may leave gaps. The third stage gets its predecessor's number plus one: 5 + 1
    // = 6.
    EXPECT_EQ(profile.Stages().at(0).number, 2);
    EXPECT_EQ(profile.Stages().at(1).number, 5);
    EXPECT_EQ(profile.Stages().at(2).number, 6);  // follows its predecessor
    // The key is kept as raw bytes, decoded from the hex digits in the profile.
    EXPECT_EQ(profile.LinkAuthKey(), QByteArray::fromHex("00112233445566778899aabbccddeeff"));
    // Ruling out the Ex3 query leaves its Ex2 neighbour supported.
    EXPECT_FALSE(profile.IsFunctionSupported(QString::fromUtf8("QUIL_Rf_QueryMSCapabilityEx3_r")));
    EXPECT_TRUE(profile.IsFunctionSupported(QString::fromUtf8("QUIL_Rf_QueryMSCapabilityEx2_r")));
    // Sections for later use are kept and readable.
    EXPECT_EQ(profile.Value(QString::fromUtf8("nvramdatabase"), QString::fromUtf8("RECORDS")), QString::fromUtf8("12"));
}

// A profile saved with a UTF-8 byte-order mark (as some editors save one) reads as the same
// profile without it: every example profile, and a first line that is a key's section.
TEST(SimProfile, AByteOrderMarkIsRead)
{
    const QDir examples(QString(quiltest::SourceDir()) + "/examples/profiles");
    const QStringList names = examples.entryList({QString::fromUtf8("*.ini")}, QDir::Files);
    // Without this an empty or misplaced examples folder would let the loop below pass with
    // nothing checked.
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        QFile file(examples.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray text = file.readAll();
        CSimProfile plain;
        CSimProfile marked;
        QString error;
        QStringList warnings;
        // The unmarked text sets the reference, and must parse itself before the comparison means
        // anything.
        ASSERT_TRUE(plain.Parse(text, name, &error, &warnings)) << error.toStdString();
        // The three bytes put in front are the UTF-8 byte-order mark. They must neither fail the
        // parse nor end up in a name or value.
        EXPECT_TRUE(marked.Parse("\xEF\xBB\xBF" + text, name, &error, &warnings))
            << name.toStdString() << ": " << error.toStdString();
        EXPECT_EQ(marked.Canonical(), plain.Canonical()) << name.toStdString();
    }
    CSimProfile profile;
    QString error;
    QStringList warnings;
    // Here the mark touches the section's opening bracket. Were it taken as part of the line,
    // [Target] would not be recognised; a count of 2 instead of the default 1 proves that it was.
    ASSERT_TRUE(profile.Parse("\xEF\xBB\xBF[Target]\nModems = 2\n", QString::fromUtf8("test.ini"), &error, &warnings))
        << error.toStdString();
    EXPECT_EQ(profile.ModemCount(), 2);
}

// One text to refuse, with the part of the error message that must name the place. With length -1
// QByteArray measures the text up to its first NUL, so a text whose NUL matters has to give its
// full length, counted without the literal's own terminator.
struct SBadProfile {
    const char* text;
    const char* errorPart;
    int length = -1;  // for a text with a NUL byte inside
};

// googletest finds this overload by the argument's type and uses it to show a failing case by its
// expected error instead of as raw bytes.
void PrintTo(const SBadProfile& profile, std::ostream* os)
{
    *os << profile.errorPart;
}

class SimBadProfile : public ::testing::TestWithParam<SBadProfile> {};

// Runs once per case, on a fresh default profile. A refusal has two duties: to say where the fault
// is and to leave the profile as it was.
TEST_P(SimBadProfile, IsRefusedWithThePlaceNamedAndTheProfileKept)
{
    CSimProfile profile;
    // Taken before the parse, as the state a refused text must not disturb.
    const QString before = profile.Canonical();
    QString error;
    QStringList warnings;
    // The explicit length carries an embedded NUL through to the parser, where a plain C string
    // would end at it.
    const QByteArray text(GetParam().text, GetParam().length);
    EXPECT_FALSE(profile.Parse(text, QString::fromUtf8("test.ini"), &error, &warnings));
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().errorPart))) << error.toStdString();
    // The name passed to Parse opens the message, so a user with several profiles knows which one
    // is meant.
    EXPECT_TRUE(error.startsWith(QString::fromUtf8("test.ini"))) << error.toStdString();
    // A parse takes effect as a whole or not at all. The case with Modems = 2 and a bad [Modem1]
    // Images fails after a valid setting, and the profile must still describe one modem.
    EXPECT_EQ(profile.Canonical(), before);
}

// Each entry should hold a single fault, so that the expected message can only come from the rule
// it tests. A new rule of the parser gets its case here.
std::vector<SimBadProfile::ParamType> CasesOfSimBadProfile()
{
    // Numbers are tried just outside their range where there is one: 0 and 11 modems, stage 32,
    // service type 16. A bad value is reported by section and key, a malformed line by its number,
    // counted from 1. The UTF-16 text has no length, so it ends at its first NUL: the two-byte
    // mark and the bracket reach the parser, and that is enough to tell the encoding. For the
    // embedded NULs the length counts each byte: 9 for "[Target]" and its newline plus 14 for the
    // next line make 23.
    return {
        SBadProfile{"[Target]\nModems = two\n", "[Target] Modems"},
        SBadProfile{"[Target]\nModems = 0\n", "[Target] Modems"},
        SBadProfile{"[Target]\nModems = 11\n", "[Target] Modems"},
        SBadProfile{"[Target]\nBackup = maybe\n", "[Target] Backup"},
        SBadProfile{"[Target]\nKind = Tablet\n", "[Target] Kind"},
        SBadProfile{"[Target]\nConnectModules = SP, XP\n", "[Target] ConnectModules"},
        SBadProfile{"[Target]\nConnectStages = 1:A, 1:B\n", "[Target] ConnectStages"},
        SBadProfile{"[Target]\nConnectStages = 32:Late\n", "[Target] ConnectStages"},
        SBadProfile{"[Target]\nTargetVersion = 1.2\n", "[Target] TargetVersion"},
        SBadProfile{"[Target]\nLinkAuthKey = hex:abc\n", "[Target] LinkAuthKey"},
        SBadProfile{"[Modem0]\nServiceType = 16\n", "[Modem0] ServiceType"},
        SBadProfile{"[Modem0]\nRats = LTE, WIMAX\n", "[Modem0] Rats"},
        SBadProfile{"[Modem0]\nImages = 2\nSoftwareVersion1 = "
                    "0123456789012345678901234567890123456789012345678901234567890123456789"
                    "0123456789012345678901234567890123456789012345678901234567890123456789\n",
                    "[Modem0] SoftwareVersion1"},
        SBadProfile{"[Target]\nModems = 2\n[Modem1]\nImages = 0\n", "[Modem1] Images"},
        SBadProfile{"[Logging]\nMdLoggingMode = 4\n", "[Logging] MdLoggingMode"},
        SBadProfile{"[Functions]\nSupported = QUIL Foo\n", "[Functions] Supported"},
        SBadProfile{"[Target]\nthis line has no equals sign\n", "line 2"},
        SBadProfile{"Modems = 1\n[Target]\n", "line 1"},
        SBadProfile{"[Target\nModems = 1\n", "line 1"},
        SBadProfile{"\xff\xfe[\0T\0]\0", "test.ini: UTF-16 text; a profile is UTF-8"},
        SBadProfile{"[Target]\nMod\0ems = one\n", "test.ini: line 2: a NUL byte inside the name", 23},
        SBadProfile{"[Target]\nName = on\0e\n", "test.ini: line 2: a NUL byte inside the value", 21},
        SBadProfile{"[Tar\0get]\nModems = 1\n", "test.ini: line 1: a NUL byte inside the name", 21},
        // The capability sections: each section and key is one of the readers' table, or the
        // profile would silently be the default handset's.
        SBadProfile{"[Capability.LTE]\nBnads = 1, 3\n", "[Capability.LTE] Bnads is no key of this section (nearest: Bands)"},
        SBadProfile{"[Capability.LTF]\nBands = 1, 3\n", "[Capability.LTF] is no section of a profile (nearest: Capability.LTE)"},
        SBadProfile{"[capability.wcdma]\nDpdVersoin = 1\n", "[capability.wcdma] DpdVersoin is no key of this section (nearest: DpdVersion)"},
        SBadProfile{"[Capability.Extra]\nA = 1\n", "[Capability.Extra] is no section of a profile"},
        SBadProfile{"[Capability.NR]\nV7TxDetails = 1\nCaCombo = 1A\n", "[Capability.NR] CaCombo is no key of this section"},
        // A value its record's reader cannot take is refused at the load as well, by that
        // reader's rule, not when a query first reads it.
        SBadProfile{"[Capability.LTE]\nDpdVersion = 4x\n", "[Capability.LTE] DpdVersion expects 'none' or a whole number"},
        SBadProfile{"[Capability.LTE]\nBands = 1, 3x\n", "[Capability.LTE] Bands expects numbers from 1 to 255, not '3x'"},
        SBadProfile{"[Capability.GSM]\nTxPclVersion = 128\n", "[Capability.GSM] TxPclVersion expects a whole number"},
        SBadProfile{"[Capability.WCDMA]\nBands = 33\n", "[Capability.WCDMA] Bands expects numbers from 1 to 32"},
        SBadProfile{"[Capability.MMRF]\nAfcVersion = two\n", "[Capability.MMRF] AfcVersion expects"},
        SBadProfile{"[Capability.NR]\nRfId = 0x1G\n", "[Capability.NR] RfId expects a whole number"},
        // The keys read by a query of their own rather than by a record's builder.
        SBadProfile{"[Capability.WCDMA]\nRfId = 0x1G\n", "[Capability.WCDMA] RfId expects a whole number"},
        SBadProfile{"[Capability.GSM]\nRfId = 0x1G\n", "[Capability.GSM] RfId expects a whole number"},
        SBadProfile{"[Capability.GSM]\nGainRfCount = 256\n", "[Capability.GSM] GainRfCount expects"},
        SBadProfile{"[Capability.TDSCDMA]\nBandFlags = 0x1G\n", "[Capability.TDSCDMA] BandFlags expects a whole number"},
        SBadProfile{"[Capability.TDSCDMA]\nChipId = 0x10000\n", "[Capability.TDSCDMA] ChipId expects a whole number"},
        SBadProfile{"[Capability.C2K]\nStructVersion = 9x\n", "[Capability.C2K] StructVersion expects a whole number"},
    };
}

// ValuesIn copies the vector, so the temporary may go. The char pointers inside stay valid because
// they point at string literals.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimBadProfile,
    ::testing::ValuesIn(CasesOfSimBadProfile()));

// The README's key tables of the capability sections and the readers' key table name the same
// keys: a key documented there is taken by a profile, and one the readers take is documented.
TEST(SimProfile, TheCapabilityKeyTableIsTheReadmes)
{
    // The README is read from the source tree, so a key added to the table or to the document
    // alone fails here. The test first goes from document to table, then back.
    QFile readme(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/platform/sim/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'));
    const QRegularExpression heading(QStringLiteral("^### \\[Capability\\.(\\w+)\\]"));
    // Matches a single word between backquotes; an example such as `Bands = 1, 3` has spaces
    // inside and is not taken for a key.
    const QRegularExpression name(QStringLiteral("`(\\w+)`"));
    // The section whose table is being read, empty outside the capability sections.
    QString rat;
    int documented = 0;
    QString beside;  // the paragraph that names the keys outside the tables
    // One pass with two jobs: joining the "Beside them:" paragraph into a single string, up to the
    // line that ends in "(below).", and checking the table rows under each capability heading.
    for (const QString& line : lines) {
        if (line.contains(QLatin1String("Beside them:")))
            beside = line;
        else if (!beside.isEmpty() && !beside.endsWith(QLatin1String("(below).")))
            beside += QLatin1Char(' ') + line;
        const QRegularExpressionMatch section = heading.match(line);
        if (section.hasMatch()) {
            rat = section.captured(1);
            continue;
        }
        // Any other heading ends the section, so tables further down are not checked against the
        // wrong one.
        if (line.startsWith(QLatin1Char('#')))
            rat.clear();
        // Key rows begin with a backquoted cell, which leaves out the table's header and separator
        // rows.
        if (rat.isEmpty() || !line.startsWith(QLatin1String("| `")))
            continue;
        // The table is dereferenced below, so a heading without a matching section has to stop the
        // test here.
        const SSimCapabilitySection* table = FindSimCapabilitySection(rat);
        ASSERT_NE(table, nullptr) << rat.toStdString();
        // A row starts with a bar, so field 0 is empty and field 1 is the key cell. That cell may
        // name several keys, and each is checked.
        auto keys = name.globalMatch(line.section(QLatin1Char('|'), 1, 1));
        while (keys.hasNext()) {
            const QString key = keys.next().captured(1);
            EXPECT_TRUE(SimCapabilityKeyKnown(*table, key)) << rat.toStdString() << " " << key.toStdString();
            ++documented;
        }
    }
    // Guards the parsing itself: if the README's layout changed and no row matched, the checks
    // above would pass without having run.
    EXPECT_GT(documented, 100);
    // The keys documented beside the tables, each in the sections its clause names ("`K` in
    // `[Capability.WCDMA]`", "`K` (LTE and NR, ...)").
    QString rats;
    // Joins the section names into a pattern of alternatives, such as LTE|NR, so the search below
    // knows exactly the sections the table has.
    for (const SSimCapabilitySection& section : SimCapabilitySections())
        rats += (rats.isEmpty() ? QString() : QStringLiteral("|")) + QLatin1String(section.rat);
    const QRegularExpression ratName(QStringLiteral("\\b(%1)\\b").arg(rats));
    const QString besideKeys = beside.section(QStringLiteral("Beside them:"), 1);
    int besideChecked = 0;
    // Clauses are parted at "), " or ", and ", not at each comma, so a comma inside the brackets
    // does not separate a key from the sections named with it.
    for (const QString& clause : besideKeys.split(QRegularExpression(QStringLiteral("\\), |, and ")))) {
        QStringList named;
        for (auto m = ratName.globalMatch(clause); m.hasNext();)
            named << m.next().captured(1);
        // A clause that names no section would leave its keys unchecked without a word.
        ASSERT_FALSE(named.isEmpty()) << clause.toStdString();
        for (auto keys = name.globalMatch(clause); keys.hasNext();) {
            const QString key = keys.next().captured(1);
            // A key is checked once for each section its clause names: `K` (LTE and NR, ...)
            // counts as two. The names were matched from the table itself, so the lookup can be
            // dereferenced.
            for (const QString& rat : named) {
                EXPECT_TRUE(SimCapabilityKeyKnown(*FindSimCapabilitySection(rat), key))
                    << rat.toStdString() << " " << key.toStdString() << " is documented but not known";
                ++besideChecked;
            }
        }
    }
    EXPECT_GE(besideChecked, 8);
    // The way back: each key the table lists must appear in the README. This goes through the
    // lines again for each key, which keeps the search free of state from the pass above.
    for (const SSimCapabilitySection& section : SimCapabilitySections()) {
        for (const char* key : section.keys) {
            // The backquotes belong to the search text, so a key is not found inside a longer
            // name.
            const QString quoted = QStringLiteral("`%1`").arg(QLatin1String(key));
            // A mention in the paragraph beside the tables is enough here, whichever section it is
            // for; the clause check above deals with the sections.
            bool found = beside.contains(quoted);
            bool inSection = false;
            for (const QString& line : lines) {
                const QRegularExpressionMatch m = heading.match(line);
                if (m.hasMatch())
                    inSection = m.captured(1) == QLatin1String(section.rat);
                else if (line.startsWith(QLatin1Char('#')))
                    inSection = false;
                // Once found, a key stays found. Only the key cell counts, so a mention in another
                // row's description does not document it.
                found = found || (inSection && line.startsWith(QLatin1String("| `")) &&
                                  line.section(QLatin1Char('|'), 1, 1).contains(quoted));
            }
            EXPECT_TRUE(found) << section.rat << " " << key << " is read but not documented";
        }
    }
}

TEST(SimProfile, UnknownKeysWarnButUnknownSectionsAreKeptQuietly)
{
    CSimProfile profile;
    QString error;
    QStringList warnings;
    // A misspelt key in a known section still lets the profile load, unlike one in a capability
    // section, which refuses it.
    ASSERT_TRUE(profile.Parse("[Target]\nModemz = 2\n[Calibration]\nTables = 3\n", QString::fromUtf8("t.ini"), &error,
                              &warnings));
    // Exactly one warning: the unknown [Calibration] section must not add a second.
    ASSERT_EQ(warnings.size(), 1);
    // The warning gives the key in lower case, although the profile wrote "Modemz".
    EXPECT_TRUE(warnings.at(0).contains(QString::fromUtf8("modemz"))) << warnings.at(0).toStdString();
    // The misspelt key is not taken for Modems, so the default count stays.
    EXPECT_EQ(profile.ModemCount(), 1);
    EXPECT_EQ(profile.Value(QString::fromUtf8("Calibration"), QString::fromUtf8("Tables")), QString::fromUtf8("3"));
}

// Every key the README documents for [Target], [Modem<n>], [Logging] and [Functions], given as
// its example, is read without a warning: a key the target reads is never called ignored.
TEST(SimProfile, EveryDocumentedKeyIsReadWithoutAWarning)
{
    QFile readme(QString(quiltest::SourceDir()) + "/platform/sim/README.md");
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    static const QRegularExpression heading(QStringLiteral("^### \\[(Target|Modem<n>|Logging|Functions)\\]"));
    // Takes the example from the row's last cell: a backquoted "Key = value" with nothing but the
    // closing bar after it. Digits may end the key, as in SoftwareVersion0.
    static const QRegularExpression example(QStringLiteral("`([A-Za-z]+[0-9]* = [^`]*)`\\s*\\|\\s*$"));
    QString section;
    QSet<QString> sectionsRead;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = heading.match(line);
        if (match.hasMatch()) {
            // The README's placeholder is no section name a profile can use, so the example is
            // tried on the first modem.
            section = match.captured(1) == QLatin1String("Modem<n>") ? QStringLiteral("Modem0") : match.captured(1);
            continue;
        }
        if (line.startsWith(QLatin1Char('#')))
            section.clear();
        const QRegularExpressionMatch row = example.match(line);
        // Rows without an example in the last cell are passed over.
        if (section.isEmpty() || !line.startsWith(QLatin1String("| `")) || !row.hasMatch())
            continue;
        // Each example is parsed as a small profile of its own, so a warning can only concern that
        // key, and keys do not influence one another.
        const QString text = QStringLiteral("[%1]\n%2\n").arg(section, row.captured(1));
        CSimProfile profile;
        QString error;
        QStringList warnings;
        EXPECT_TRUE(profile.Parse(text.toUtf8(), QStringLiteral("t.ini"), &error, &warnings)) << error.toStdString();
        EXPECT_TRUE(warnings.isEmpty()) << text.toStdString() << warnings.join(QLatin1Char('\n')).toStdString();
        sectionsRead.insert(section);
    }
    // All four headings must have given at least one example, or a renamed heading would drop its
    // keys from the test unnoticed.
    EXPECT_EQ(sectionsRead.size(), 4);
}

using SimProfileEnvironment = CSimFixture;

TEST_F(SimProfileEnvironment, BadProfileMakesEveryCallFailAndSaysSoOnce)
{
    const QString path = WriteFile(QString::fromUtf8("bad.ini"), "[Target]\nModems = lots\n");
    // The variable is set before the reset, since the reset is what makes the target read it.
    qputenv("QUIL_SIM_PROFILE", path.toLocal8Bit());
    // Capturing starts before the reset too, so that the message is caught whether the load prints
    // it or the first call does.
    testing::internal::CaptureStderr();
    quilsim::Reset();
    auto request = SpRequest();
    const int first = ConnectSp(*request);
    int count = 0;
    // The failed connect left the context null, and the call is made with it on purpose: with an
    // unusable profile it reports the general error.
    const int second = QuilConn_GetMdNum(request->context, &count);
    const std::string stderrText = testing::internal::GetCapturedStderr();

    EXPECT_EQ(first, QUIL_CONN_ERROR);
    EXPECT_EQ(second, QUIL_CONN_ERROR);
    EXPECT_EQ(request->context, nullptr);
    // The refused connect is still logged, once, with a detail that tells the profile was the
    // cause.
    const auto entries = EntriesOf("QuilConn_Connect");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].detail, "profile=unusable");
    // One clear message naming the file and the key, not one per call.
    const std::string marker = "[Target] Modems";
    const auto firstAt = stderrText.find(marker);
    // The position is used in the next search, so the test stops here if the message is absent.
    ASSERT_NE(firstAt, std::string::npos) << stderrText;
    // Searching again from one character further on proves that the second failing call did not
    // repeat the message.
    EXPECT_EQ(stderrText.find(marker, firstAt + 1), std::string::npos) << stderrText;
    EXPECT_NE(stderrText.find(path.toStdString()), std::string::npos) << stderrText;

    // A good profile makes the target usable again.
    UseProfile("[Target]\nModems = 1\n");
    // The earlier failure must not stick: a new request connects as soon as a good profile is in
    // place.
    auto again = SpRequest();
    EXPECT_EQ(ConnectSp(*again), QUIL_CONN_OK);
}

TEST_F(SimProfileEnvironment, MissingProfileFileIsABadProfile)
{
    // A file that does not exist must not quietly fall back to the default handset: the connect
    // fails, and the message names the file.
    qputenv("QUIL_SIM_PROFILE", TempPath(QString::fromUtf8("nowhere.ini")).toLocal8Bit());
    testing::internal::CaptureStderr();
    quilsim::Reset();
    auto request = SpRequest();
    EXPECT_EQ(ConnectSp(*request), QUIL_CONN_ERROR);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nowhere.ini"), std::string::npos);
}

TEST_F(SimProfileEnvironment, ProfileFromEnvironmentDescribesTheTarget)
{
    // The fixture's UseProfile is left out on purpose, so the two modems can only come from the
    // file the variable names.
    qputenv("QUIL_SIM_PROFILE", QByteArray(quiltest::TestDataDir()) + "/multi-modem.ini");
    quilsim::Reset();
    const QuilContext ctx = Connect();
    int count = 0;
    EXPECT_EQ(QuilConn_GetMdNum(ctx, &count), QUIL_CONN_OK);
    EXPECT_EQ(count, 2);
}

TEST_F(SimProfileEnvironment, LoadProfileReportsErrorsAndKeepsTheCurrentProfile)
{
    std::string error;
    // Loading on request differs from loading by environment: a failure is returned with its text,
    // and the profile in use stays usable.
    EXPECT_FALSE(quilsim::LoadProfile(TempPath(QString::fromUtf8("absent.ini")).toStdString(), &error));
    EXPECT_NE(error.find("absent.ini"), std::string::npos);
    EXPECT_FALSE(quilsim::LoadProfileText("[Target]\nModems = -1\n", &error));
    EXPECT_NE(error.find("[Target] Modems"), std::string::npos);
    const QuilContext ctx = Connect();
    int count = 0;
    // After two refused loads, one for an absent file and one for a negative count, the target
    // still answers with its single default modem.
    EXPECT_EQ(QuilConn_GetMdNum(ctx, &count), QUIL_CONN_OK);
    EXPECT_EQ(count, 1);
}

// Parse sets every setting from the text: a profile parsed into a blank one, into the built-in
// one or into a quite different one comes out the same, so a program whose profile replaces the
// built-in one can leave the built-in text unparsed.
TEST(SimProfile, AParseGivesTheSameProfileWhateverItStartsFrom)
{
    // "built-in" is a marker rather than a path; the loop below takes the default text for it.
    QStringList texts{QString::fromUtf8("built-in"), QString(quiltest::TestDataDir()) + "/multi-modem.ini"};
    const QDir examples(QString(quiltest::SourceDir()) + "/examples/profiles");
    for (const QString& name : examples.entryList({QString::fromUtf8("*.ini")}, QDir::Files, QDir::Name))
        texts << examples.filePath(name);
    // Sets values away from the usual ones in several sections, so that a setting Parse failed to
    // reset would remain and show in the comparison.
    const QByteArray oddText =
        "[Target]\nName = odd\nKind = ModemOnly\nModems = 2\nBackup = false\nLinkAuthKey = hex:0a0b\n"
        "OutOfRangeSeeds = true\n[Modem1]\nServiceType = 3\n[Logging]\nMemoryDumpPolls = 0\n"
        "[Functions]\nSupported = QuilConn_Connect\n";
    // A blank profile is one made without the built-in text, so nothing but the odd text shapes
    // this starting point.
    CSimProfile odd(CSimProfile::EBlank::Blank);
    QString error;
    ASSERT_TRUE(odd.Parse(oddText, QString::fromUtf8("odd"), &error, nullptr)) << error.toStdString();
    // The built-in text and the multi-modem profile make two, so at least eight example files must
    // have been found.
    ASSERT_GE(texts.size(), 10);
    for (const QString& path : texts) {
        QByteArray text = CSimProfile::DefaultText();
        if (path != QLatin1String("built-in")) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            text = file.readAll();
        }
        // The three starting points: blank, the built-in default, and the odd profile.
        const CSimProfile starts[] = {CSimProfile(CSimProfile::EBlank::Blank), CSimProfile(), odd};
        QStringList canonicals;
        QStringList sections;
        QStringList warningTexts;
        QStringList errors;
        // Taken by value, because Parse changes the profile it is called on.
        for (CSimProfile start : starts) {
            QString parseError;
            QStringList warnings;
            const bool ok = start.Parse(text, path, &parseError, &warnings);
            // A refusal is recorded as a word, so a text refused from one start and accepted from
            // another shows as a difference.
            canonicals << (ok ? start.Canonical() : QString::fromUtf8("refused"));
            sections << start.Sections().join(QLatin1Char(','));
            warningTexts << warnings.join(QLatin1Char('\n'));
            errors << parseError;
        }
        SCOPED_TRACE(path.toStdString());
        // Without this check, three refusals would be equal to each other and pass.
        EXPECT_NE(canonicals.at(0), QString::fromUtf8("refused")) << errors.at(0).toStdString();
        // The first start is the reference for the other two. Sections and warnings are compared
        // as well, as leftovers could show there while the canonical text agrees.
        for (int i = 1; i < canonicals.size(); ++i) {
            EXPECT_EQ(canonicals.at(i).toStdString(), canonicals.at(0).toStdString()) << "start " << i;
            EXPECT_EQ(sections.at(i), sections.at(0)) << "start " << i;
            EXPECT_EQ(warningTexts.at(i), warningTexts.at(0)) << "start " << i;
        }
    }
}

// A program that names its profile before its first call (the console tools' --profile) never
// parses the built-in text; a reset to the environment's target still does. A process of its own:
// this one's target was made long ago.
TEST(SimProfileDeathTest, ANamedProfileLeavesTheBuiltInTextUnparsed)
{
    // The threadsafe style starts the test program anew for the child instead of only forking, so
    // the child does not inherit a target this process has already made.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path = QString(quiltest::TestDataDir()).toStdString() + "/multi-modem.ini";
    // The child's own checks could not reach this process as test failures, so they travel in the
    // exit code: 8 for a failed load, 1 for built-in text already parsed, 2 for the wrong target,
    // 4 for a reset that did not parse it. An exit code of 3 would mean both 1 and 2. The inner
    // block releases the target's lock before the reset. _Exit skips destructors and does not
    // flush the streams, hence the fflush before it.
    EXPECT_EXIT(
        {
            qunsetenv("QUIL_SIM_PROFILE");
            std::string error;
            int code = quilsim::LoadProfile(path, &error) ? 0 : 8;
            if (CSimProfile::BuiltInParsed())
                code |= 1;
            {
                CSimTarget& target = CSimTarget::Instance();
                auto lock = target.Lock();
                if (target.Profile().ModemCount() != 2 || !target.ProfileUsable())
                    code |= 2;
            }
            quilsim::Reset();
            if (!CSimProfile::BuiltInParsed())
                code |= 4;
            std::fflush(nullptr);
            std::_Exit(code);
        },
        testing::ExitedWithCode(0), "");
}

// A target whose environment names a profile (as every program a test starts on a handset has
// it) parses that file only, at its start and at each reset; a file it refuses leaves the
// built-in profile in its place, unusable, as before.
TEST(SimProfileDeathTest, AProfileTheEnvironmentNamesLeavesTheBuiltInTextUnparsed)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Worked out before the child's statement, which also derives the name of an absent file from
    // it by adding ".missing".
    const QString path = QString(quiltest::TestDataDir()) + "/multi-modem.ini";
    // The exit code again carries the result: 1 for the wrong target, 2 for parsed built-in text,
    // 4 for a wrong state after the refused file. The order matters: whether the built-in text was
    // parsed is asked before the second reset, because the fallback needs that text, and so does
    // the default profile made for the comparison.
    EXPECT_EXIT(
        {
            qputenv("QUIL_SIM_PROFILE", path.toLocal8Bit());
            int code = 0;
            quilsim::Reset();
            {
                CSimTarget& target = CSimTarget::Instance();
                auto lock = target.Lock();
                if (target.Profile().ModemCount() != 2 || !target.ProfileUsable())
                    code |= 1;
            }
            if (CSimProfile::BuiltInParsed())
                code |= 2;
            qputenv("QUIL_SIM_PROFILE", (path + ".missing").toLocal8Bit());
            quilsim::Reset();
            {
                CSimTarget& target = CSimTarget::Instance();
                auto lock = target.Lock();
                if (target.ProfileUsable() || target.Profile().Canonical() != CSimProfile().Canonical())
                    code |= 4;
            }
            std::fflush(nullptr);
            std::_Exit(code);
        },
        testing::ExitedWithCode(0), "");
}
