// The simulated target's NVRAM: the database description (built in, extended by the profile),
// named fields, the record store with its device checks and persistence, and the integrity
// recording sessions.
#include <cstring>
#include <ostream>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "QuilCoreNvram.h"
#include "SimFixture.h"
#include "sim/base/SimIni.h"
#include "sim/gprf/CSimMessageDatabase.h"
#include "sim/items/CSimWcdmaItems.h"
#include "sim/nvram/CSimNvramCatalog.h"
#include "sim/nvram/CSimNvramDatabase.h"

namespace {

const char kPhone[] = R"INI(
[Target]
Modems = 2

[Modem0]
ServiceType = 1
SoftwareVersion0 = NV.MD0

[Modem1]
ServiceType = 3
SoftwareVersion0 = NV.MD1

[NvramLid TEST_TABLE_LID]
Section = Test
Size = 16
Records = 2
Field = count, uint16, 0
Struct = tbl, 4, 2, 4
Field = tbl.x, int16, 0
Field = tbl.y, uint8, 2
Field = level, float, 12
Default = 01 02
)INI";

class SimNvramTest : public CSimFixture {
protected:
    QuilContext ConnectWith(const std::string& profile)
    {
        UseProfile(profile);
        return Connect();
    }

    static int Write(QuilContext ctx, const char* lid, int index, const std::vector<std::uint8_t>& bytes)
    {
        QUIL_NVRAM_WRITE_REQ request{};
        std::strncpy(request.lid, lid, sizeof(request.lid) - 1);
        request.recordIndex = static_cast<std::uint16_t>(index);
        request.recordSize = static_cast<std::int32_t>(bytes.size());
        return QuilCore_NVRAM_Write_r(ctx, 10000, &request, bytes.data());
    }

    static int Read(QuilContext ctx, const char* lid, int index, std::vector<std::uint8_t>* bytes)
    {
        QUIL_NVRAM_READ_REQ request{};
        std::strncpy(request.lid, lid, sizeof(request.lid) - 1);
        request.recordIndex = static_cast<std::uint16_t>(index);
        QUIL_NVRAM_READ_CNF reply{};
        reply.bufferSize = static_cast<std::int32_t>(bytes->size());
        const int result = QuilCore_NVRAM_Read_r(ctx, 10000, &request, &reply, bytes->data());
        if (result == 0)
            bytes->resize(static_cast<std::size_t>(reply.recordSize));
        return result;
    }
};

struct SLidCase {
    const char* lid;
    int size;
    int count;
};

void PrintTo(const SLidCase& c, std::ostream* os)
{
    *os << c.lid;
}

class SimNvramBuiltInTest : public SimNvramTest, public ::testing::WithParamInterface<SLidCase> {};

TEST_P(SimNvramBuiltInTest, DescribesTheGeneralLids)
{
    Connect();
    int size = 0;
    int count = 0;
    ASSERT_EQ(QuilCore_NVRAM_GetRecLen(GetParam().lid, &size), 0);
    ASSERT_EQ(QuilCore_NVRAM_GetRecNum(GetParam().lid, &count), 0);
    EXPECT_EQ(size, GetParam().size);
    EXPECT_EQ(count, GetParam().count);
    EXPECT_EQ(QuilCore_NVRAM_FindLid(GetParam().lid), 0);
    EXPECT_EQ(QuilCore_NVRAM_CheckLid(GetParam().lid), 0);
}

std::vector<SimNvramBuiltInTest::ParamType> LidsOfSimNvramBuiltInTest()
{
    return {
        SLidCase{"NVRAM_EF_IMEI_IMEISV_LID", 10, 2},
        SLidCase{"NVRAM_EF_BARCODE_NUM_LID", 64, 1},
        SLidCase{"NVRAM_EF_GPS_CO_CLOCK_DATA_LID", 24, 1},
        SLidCase{"NVRAM_EF_L1_CLOAD_FREQ_OFFSET_LID", 4, 1},
        SLidCase{"NVRAM_EF_L1_TXIQ_LID", 56, 1}
    };
}

INSTANTIATE_TEST_SUITE_P(Lids, SimNvramBuiltInTest,
                         ::testing::ValuesIn(LidsOfSimNvramBuiltInTest()));

// The built-in pieces are applied one after the other, each replacing what an earlier one said
// of a LID; that is the one database of all their text only while no LID is in two pieces.
TEST(SimNvramBuiltInPiecesTest, NoLidIsDescribedTwice)
{
    QMap<QString, int> pieceOf;
    for (int piece = 0; piece < CSimNvramDatabase::BuiltInPieceCount(); ++piece) {
        CSimNvramDatabase::RawSections raw;
        ASSERT_TRUE(CSimNvramDatabase::ParseIniText(CSimNvramDatabase::BuiltInPiece(piece), &raw));
        EXPECT_FALSE(raw.isEmpty()) << piece;
        for (const QString& section : raw.keys()) {
            EXPECT_FALSE(pieceOf.contains(section))
                << section.toStdString() << " in pieces " << pieceOf.value(section) << " and " << piece;
            pieceOf.insert(section, piece);
        }
    }
    EXPECT_GT(pieceOf.size(), CSimNvramCatalog::LidCount());
    EXPECT_EQ(CSimNvramCatalog::GeneratedText(), CSimNvramCatalog::GeneratedText());
}

// What the INI reader of the profile and state files makes of a text, gathered as the built-in
// texts' own reader must give it: sections and keys trimmed and lower-cased, values trimmed,
// every value of a key in the order of the text.
CSimNvramDatabase::RawSections IniReaderSections(const QByteArray& text)
{
    CSimNvramDatabase::RawSections raw;
    CSimpleIniA ini(true, true, false);
    if (ini.LoadData(text.constData(), static_cast<size_t>(text.size())) < 0)
        return raw;
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    for (const auto& section : sections) {
        CSimpleIniA::TNamesDepend keys;
        ini.GetAllKeys(section.pItem, keys);
        keys.sort(CSimpleIniA::Entry::LoadOrder());
        for (const auto& key : keys) {
            CSimpleIniA::TNamesDepend values;
            ini.GetAllValues(section.pItem, key.pItem, values);
            values.sort(CSimpleIniA::Entry::LoadOrder());
            QStringList& list = raw[QString::fromUtf8(section.pItem).trimmed().toLower()]
                                   [QString::fromUtf8(key.pItem).trimmed().toLower()];
            for (const auto& value : values)
                list << QString::fromUtf8(value.pItem).trimmed();
        }
    }
    return raw;
}

std::string RawText(const CSimNvramDatabase::RawSections& raw)
{
    std::string text;
    for (auto s = raw.cbegin(); s != raw.cend(); ++s)
        for (auto k = s.value().cbegin(); k != s.value().cend(); ++k)
            text += "[" + s.key().toStdString() + "] " + k.key().toStdString() + " = " +
                    k.value().join(QString::fromUtf8(" | ")).toStdString() + "\n";
    return text;
}

// The built-in texts are read as the INI reader reads a profile: the same sections, keys and
// values in the same order, for every piece and for the lines a hand-written piece may hold.
TEST(SimNvramBuiltInPiecesTest, ReadAsTheIniReaderReadsThem)
{
    std::vector<std::pair<std::string, QByteArray>> texts;
    for (int piece = 0; piece < CSimNvramDatabase::BuiltInPieceCount(); ++piece)
        texts.emplace_back("piece " + std::to_string(piece), CSimNvramDatabase::BuiltInPiece(piece));
    texts.emplace_back("message database", CSimMessageDatabase::BuiltInText());
    texts.emplace_back("lines", QByteArray("\xEF\xBB\xBF"
                                           "Loose = before any section\n"
                                           "; a comment = not a key\n"
                                           "  # another [not a section]\n"
                                           "[NvramLid NVRAM_EF_A_LID]\r\n"
                                           "Size = 4\r\n"
                                           "  Field =  a, uint8, 0  \t\n"
                                           "no value here\n"
                                           "= no key\n"
                                           "Empty =\n"
                                           "Default = 01 02 ; not a comment = here\n"
                                           "[  nvramlid nvram_ef_b_lid  ] trailing words\n"
                                           "SIZE=2\rField=b,uint16,0\n"
                                           "[]\n"
                                           "Unnamed = section\n"
                                           "[NVRAMLID NVRAM_EF_A_LID]\n"
                                           "field = again, uint8, 1\n"
                                           "Records = 2"));
    texts.emplace_back("text after a NUL", QByteArray("[s]\nk = 1\n\0[t]\nk = 2\n", 20));
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        CSimNvramDatabase::RawSections raw;
        ASSERT_TRUE(CSimNvramDatabase::ParseIniText(text, &raw));
        EXPECT_FALSE(raw.isEmpty());
        EXPECT_EQ(RawText(raw), RawText(IniReaderSections(text)));
    }
}

// A WCDMA record never written is the pattern of its LID's name (32-bit FNV-1a of the name as
// the seed of a 13/17/5 xorshift, one low byte per step): state folders and the built-in
// database's defaults hold these bytes, so they never change.
TEST(SimNvramBuiltInPiecesTest, WcdmaPatternKeepsItsBytes)
{
    EXPECT_EQ(CSimWcdmaItems::Pattern(QString::fromUtf8("NVRAM_EF_UL1_AFCCAP_LID"), 12).toHex(),
              QByteArray("6815705a51ebc4e8c4268e64"));
    EXPECT_EQ(CSimWcdmaItems::Pattern(QString(), 3).toHex(), QByteArray("772141"));
    EXPECT_TRUE(CSimWcdmaItems::Pattern(QString::fromUtf8("NVRAM_EF_UL1_AFCCAP_LID"), 0).isEmpty());
}

// Everything a database says of its LIDs, as text: the sections with their LIDs, then each
// LID's size, count, default record and field tree.
void DescribeFields(const QVector<SSimNvramField>& fields, const std::string& indent, std::string* out)
{
    for (const SSimNvramField& field : fields) {
        *out += indent + field.name.toStdString() + " " + CSimNvramDatabase::TypeName(field.type).toStdString() +
                " @" + std::to_string(field.offset) + " " + std::to_string(field.elementSize) + "x" +
                std::to_string(field.count);
        for (const SSimNvramEnumerator& e : field.enumerators)
            *out += " " + e.name.toStdString() + "=" + std::to_string(e.value);
        *out += "\n";
        DescribeFields(field.children, indent + "  ", out);
    }
}

std::string DescribeLid(const SSimNvramLid* lid)
{
    if (lid == nullptr)
        return "not found\n";
    std::string out = lid->name.toStdString() + " [" + lid->section.toStdString() + "] " +
                      std::to_string(lid->recordSize) + "x" + std::to_string(lid->recordCount) + " " +
                      lid->defaultRecord.toHex().toStdString() + "\n";
    DescribeFields(lid->fields, "  ", &out);
    return out;
}

std::string DescribeDatabase(const CSimNvramDatabase& database)
{
    std::string out;
    for (const QString& section : database.Sections())
        out += "[" + section.toStdString() + "] " + database.LidsOfSection(section).join(' ').toStdString() + "\n";
    for (const QString& name : database.LidNames())
        out += DescribeLid(database.Find(name));
    return out;
}

// The built-in texts applied as the target applied them before it read LIDs on demand.
CSimNvramDatabase WholeBuiltInDatabase()
{
    CSimNvramDatabase database;
    for (int text = 0; text < CSimNvramDatabase::BuiltInPieceCount(); ++text) {
        CSimNvramDatabase::RawSections raw;
        CSimNvramDatabase::ParseIniText(CSimNvramDatabase::BuiltInPiece(text), &raw);
        database.Apply(raw, nullptr);
    }
    return database;
}

// A text of the lines a hand-written one may hold: merged sections, other line ends, keys in
// other cases and white space, a section without keys, removals and bad names, text after a NUL.
const char kOnDemandLines[] = "\xEF\xBB\xBF"
                              "Loose = before any section\n"
                              "[NvramLid NVRAM_EF_A_LID]\r\n"
                              "Size = 4\r\n"
                              "  Field =  a, uint8, 0  \t\n"
                              "[ an open bracket is no section line\n"
                              "Default = 01 02\n"
                              "[  nvramlid nvram_ef_b_lid  ] trailing words\n"
                              "SIZE=2\rField=b,uint16,0\n"
                              "\xC2\xA0SECTION\xC2\xA0 = Radio\n"
                              "[NvramLid NVRAM_EF_NO_KEYS_LID]\n"
                              "; a comment = not a key\n"
                              "[NVRAMLID NVRAM_EF_A_LID]\n"
                              "field = again, uint8, 1\n"
                              "Records = 2\n"
                              "Section = First\n"
                              " section\t= Second\n"
                              "[NvramLid NVRAM_EF_BARCODE_NUM_LID]\nRemove = true\n"
                              "[NvramLid NVRAM_EF_GPS_CO_CLOCK_DATA_LID]\nREMOVE = off\nSize = 8\n"
                              "[NvramLid NVRAM_EF_IMEI_IMEISV_LID]\nRemove = maybe\nSize = 1\n"
                              "[NvramLid 9_NOT_A_NAME]\nSize = 1\n"
                              "[NvramLid NVRAM_EF_C_LID]\nSize = 1\n"
                              "\0[NvramLid NVRAM_EF_AFTER_NUL_LID]\nSize = 1\n";

// A text applied on demand is the database Apply makes of it: the same LIDs in the same
// sections, each read (on its first look-up) to the same description, the same warnings.
TEST(SimNvramOnDemandTest, ReadsEveryLidAsApplyReadsIt)
{
    std::vector<std::pair<std::string, std::vector<QByteArray>>> cases;
    std::vector<QByteArray> builtIn;
    for (int text = 0; text < CSimNvramDatabase::BuiltInPieceCount(); ++text) {
        cases.push_back({"built-in text " + std::to_string(text), {CSimNvramDatabase::BuiltInPiece(text)}});
        builtIn.push_back(CSimNvramDatabase::BuiltInPiece(text));
    }
    cases.push_back({"the built-in texts one after the other", builtIn});
    const QByteArray lines(kOnDemandLines, sizeof kOnDemandLines - 1);
    cases.push_back({"hand-written lines", {lines}});
    builtIn.push_back(lines);
    cases.push_back({"hand-written lines after the built-in texts", builtIn});
    for (const auto& [name, texts] : cases) {
        SCOPED_TRACE(name);
        CSimNvramDatabase whole;
        CSimNvramDatabase onDemand;
        QStringList wholeWarnings;
        QStringList onDemandWarnings;
        for (const QByteArray& text : texts) {
            CSimNvramDatabase::RawSections raw;
            ASSERT_TRUE(CSimNvramDatabase::ParseIniText(text, &raw));
            whole.Apply(raw, &wholeWarnings);
            onDemand.ApplyOnDemand(text, &onDemandWarnings);
        }
        ASSERT_GT(whole.LidCount(), 0);
        EXPECT_EQ(onDemand.LidNames(), whole.LidNames());
        EXPECT_EQ(DescribeDatabase(onDemand), DescribeDatabase(whole));
        EXPECT_EQ(onDemandWarnings, wholeWarnings);
    }
}

// Copies of a database share what its LIDs read on demand: two threads asking for every LID at
// once, in opposite orders and through different copies, each get the whole database's answer.
TEST(SimNvramOnDemandTest, TwoThreadsReadingTheSameLidsAtOnceGetTheSameDescriptions)
{
    const CSimNvramDatabase whole = WholeBuiltInDatabase();
    CSimNvramDatabase onDemand;
    for (int text = 0; text < CSimNvramDatabase::BuiltInPieceCount(); ++text)
        onDemand.ApplyOnDemand(CSimNvramDatabase::BuiltInPiece(text), nullptr);
    const CSimNvramDatabase copy = onDemand;
    const QStringList names = whole.LidNames();
    ASSERT_EQ(onDemand.LidNames(), names);
    std::vector<std::string> seen[2];
    const auto ask = [&](const CSimNvramDatabase& database, bool backwards, std::vector<std::string>* out) {
        for (int k = 0; k < names.size(); ++k)
            out->push_back(DescribeLid(database.Find(names.at(backwards ? names.size() - 1 - k : k))));
        if (backwards)
            std::reverse(out->begin(), out->end());
    };
    std::thread first(ask, std::cref(onDemand), false, &seen[0]);
    std::thread second(ask, std::cref(copy), true, &seen[1]);
    first.join();
    second.join();
    for (int k = 0; k < names.size(); ++k) {
        const std::string expected = DescribeLid(whole.Find(names.at(k)));
        ASSERT_EQ(seen[0].at(static_cast<std::size_t>(k)), expected);
        ASSERT_EQ(seen[1].at(static_cast<std::size_t>(k)), expected);
    }
}

// The target reads the LIDs of its built-in database when first asked for them: one first asked
// for after another was written, or after a reset, answers as the whole database describes it,
// and what was written stays.
TEST_F(SimNvramTest, ABuiltInLidFirstAskedForLateAnswersAsTheWholeDatabaseDescribesIt)
{
    const CSimNvramDatabase whole = WholeBuiltInDatabase();
    const QStringList names = whole.LidNames();
    ASSERT_GT(names.size(), 100);
    qputenv("QUIL_SIM_STATE", TempPath(QString::fromUtf8("state")).toUtf8());
    quilsim::Reset();
    QuilContext ctx = Connect();
    const auto expectAsDescribed = [&](const QString& name, const QByteArray& content) {
        SCOPED_TRACE(name.toStdString());
        const SSimNvramLid* lid = whole.Find(name);
        ASSERT_NE(lid, nullptr);
        int size = 0;
        int count = 0;
        ASSERT_EQ(QuilCore_NVRAM_GetRecLen(name.toLatin1().constData(), &size), 0);
        ASSERT_EQ(QuilCore_NVRAM_GetRecNum(name.toLatin1().constData(), &count), 0);
        EXPECT_EQ(size, lid->recordSize);
        EXPECT_EQ(count, lid->recordCount);
        std::vector<std::uint8_t> record(static_cast<std::size_t>(lid->recordSize) + 8, 0xEE);
        ASSERT_EQ(Read(ctx, name.toLatin1().constData(), lid->recordCount, &record), 0);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(record.data()), static_cast<int>(record.size())).toHex(),
                  content.toHex());
    };

    const QString writtenName = QString::fromUtf8("NVRAM_EF_L1_TXIQ_LID");
    const SSimNvramLid* written = whole.Find(writtenName);
    ASSERT_NE(written, nullptr);
    QByteArray content(written->recordSize, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7 + 1);
    ASSERT_EQ(Write(ctx, "NVRAM_EF_L1_TXIQ_LID", written->recordCount,
                    std::vector<std::uint8_t>(content.cbegin(), content.cend())),
              0);
    expectAsDescribed(names.last(), whole.Find(names.last())->defaultRecord);

    quilsim::Reset();  // the next run
    ctx = Connect();
    expectAsDescribed(writtenName, content);
    const QString middle = names.at(names.size() / 2);
    expectAsDescribed(middle, whole.Find(middle)->defaultRecord);
}

TEST_F(SimNvramTest, DatabaseNeedsAConnection)
{
    int size = 0;
    EXPECT_EQ(QuilCore_NVRAM_GetRecLen("NVRAM_EF_IMEI_IMEISV_LID", &size), QUIL_CORE_DB_NOT_LOADED);
    Connect();
    EXPECT_EQ(QuilCore_NVRAM_GetRecLen("NVRAM_EF_IMEI_IMEISV_LID", &size), 0);
    EXPECT_EQ(QuilCore_NVRAM_GetRecLen("NVRAM_EF_NO_SUCH_LID", &size), QUIL_CORE_NOT_FOUND);
    EXPECT_EQ(QuilCore_NVRAM_GetRecLen(nullptr, &size), QUIL_CORE_INVALID_ARGUMENT);
}

TEST_F(SimNvramTest, ProfileExtendsOverridesAndRemoves)
{
    ConnectWith(std::string(kPhone) +
                "\n[NvramLid NVRAM_EF_IMEI_IMEISV_LID]\nSize = 10\nRecords = 11\nField = imei, uint8, 0, 8\n"
                "\n[NvramLid NVRAM_EF_BARCODE_NUM_LID]\nRemove = true\n"
                // Broken: a field past the record. Skipped with a warning; the rest stands.
                "\n[NvramLid TEST_BROKEN_LID]\nSize = 2\nField = wide, uint32, 0\n");
    int count = 0;
    ASSERT_EQ(QuilCore_NVRAM_GetRecNum("NVRAM_EF_IMEI_IMEISV_LID", &count), 0);
    EXPECT_EQ(count, 11);
    EXPECT_EQ(QuilCore_NVRAM_FindLid("NVRAM_EF_BARCODE_NUM_LID"), QUIL_CORE_NOT_FOUND);
    EXPECT_EQ(QuilCore_NVRAM_FindLid("TEST_BROKEN_LID"), QUIL_CORE_NOT_FOUND);
    EXPECT_EQ(QuilCore_NVRAM_FindLid("TEST_TABLE_LID"), 0);
    EXPECT_EQ(QuilCore_NVRAM_FindLid("NVRAM_EF_GPS_CO_CLOCK_DATA_LID"), 0);

    ConnectWith(std::string(kPhone) + "\n[NvramDatabase]\nBuiltIn = false\n");
    EXPECT_EQ(QuilCore_NVRAM_FindLid("NVRAM_EF_GPS_CO_CLOCK_DATA_LID"), QUIL_CORE_NOT_FOUND);
    EXPECT_EQ(QuilCore_NVRAM_FindLid("TEST_TABLE_LID"), 0);
}

struct SFieldCase {
    const char* field;
    bool exists;
    int offset;  // where a one-byte write of 0x7F lands, -1 for none
};

void PrintTo(const SFieldCase& c, std::ostream* os)
{
    *os << c.field;
}

class SimNvramFieldTest : public SimNvramTest, public ::testing::WithParamInterface<SFieldCase> {};

TEST_P(SimNvramFieldTest, ResolvesDatabaseNames)
{
    ConnectWith(kPhone);
    const SFieldCase& c = GetParam();
    bool exists = !c.exists;
    ASSERT_EQ(QuilCore_NVRAM_HasField("TEST_TABLE_LID", c.field, &exists), 0);
    EXPECT_EQ(exists, c.exists);
    std::vector<std::uint8_t> record(16, 0);
    const std::uint8_t value = 0x7F;
    const int result = QuilCore_NVRAM_WriteField("TEST_TABLE_LID", c.field, record.data(), 16, &value, 1);
    if (c.offset < 0) {
        EXPECT_NE(result, 0);
        EXPECT_EQ(record, std::vector<std::uint8_t>(16, 0));
        return;
    }
    ASSERT_EQ(result, 0);
    EXPECT_EQ(record[static_cast<std::size_t>(c.offset)], 0x7F);
}

std::vector<SimNvramFieldTest::ParamType> NamesOfSimNvramFieldTest()
{
    return {
        SFieldCase{"count", true, 0}, SFieldCase{"tbl[0].x", true, 4},
        SFieldCase{"tbl[1].y", true, 10}, SFieldCase{"tbl[2].y", false, -1},
        SFieldCase{"tbl.x", false, -1}, SFieldCase{"tbl[1]", true, 8},
        SFieldCase{"count[0]", false, -1}, SFieldCase{"nothing", false, -1},
        SFieldCase{"count.x", false, -1}, SFieldCase{"tbl[1].x", true, 8}
    };
}

INSTANTIATE_TEST_SUITE_P(Names, SimNvramFieldTest,
                         ::testing::ValuesIn(NamesOfSimNvramFieldTest()));

TEST_F(SimNvramTest, FieldWidthsAreChecked)
{
    ConnectWith(kPhone);
    std::vector<std::uint8_t> record(16, 0xAA);
    // Wider than the field: refused, the record is untouched.
    const std::uint32_t wide = 0x11223344;
    EXPECT_EQ(QuilCore_NVRAM_WriteField("TEST_TABLE_LID", "count", record.data(), 16, &wide, 4),
              QUIL_CORE_INVALID_ARGUMENT);
    EXPECT_EQ(record, std::vector<std::uint8_t>(16, 0xAA));
    // The buffer must be the record: a shorter one is never written past its end.
    EXPECT_EQ(QuilCore_NVRAM_WriteField("TEST_TABLE_LID", "count", record.data(), 15, &wide, 2),
              QUIL_CORE_INVALID_ARGUMENT);
    // A narrower signed value is sign-extended, an unsigned one zero-extended.
    const std::int8_t minusTwo = -2;
    ASSERT_EQ(QuilCore_NVRAM_WriteField("TEST_TABLE_LID", "tbl[1].x", record.data(), 16, &minusTwo, 1), 0);
    EXPECT_EQ(record[8], 0xFE);
    EXPECT_EQ(record[9], 0xFF);
    ASSERT_EQ(QuilCore_NVRAM_WriteField("TEST_TABLE_LID", "count", record.data(), 16, &minusTwo, 1), 0);
    EXPECT_EQ(record[0], 0xFE);
    EXPECT_EQ(record[1], 0x00);
    std::int32_t read = 0;
    ASSERT_EQ(QuilCore_NVRAM_ReadField("TEST_TABLE_LID", "tbl[1].x", record.data(), 16, &read, 4), 0);
    EXPECT_EQ(read, -2);
    // Reals travel at their own width only.
    const double real = 1.0;
    EXPECT_EQ(QuilCore_NVRAM_WriteField("TEST_TABLE_LID", "level", record.data(), 16, &real, 8),
              QUIL_CORE_INVALID_ARGUMENT);
    const float level = -0.5f;
    ASSERT_EQ(QuilCore_NVRAM_WriteField("TEST_TABLE_LID", "level", record.data(), 16, &level, 4), 0);
    float back = 0;
    ASSERT_EQ(QuilCore_NVRAM_ReadField("TEST_TABLE_LID", "level", record.data(), 16, &back, 4), 0);
    EXPECT_EQ(back, -0.5f);
}

TEST_F(SimNvramTest, RecordsPersistPerModemAndReadDefaultsUntilWritten)
{
    qputenv("QUIL_SIM_STATE", TempPath(QString::fromUtf8("state")).toUtf8());
    quilsim::Reset();
    QuilContext ctx = ConnectWith(kPhone);
    std::vector<std::uint8_t> record(16, 0xEE);
    ASSERT_EQ(Read(ctx, "TEST_TABLE_LID", 2, &record), 0);
    EXPECT_EQ(record[0], 0x01);  // the LID's default content
    EXPECT_EQ(record[1], 0x02);
    EXPECT_EQ(record[2], 0x00);

    std::vector<std::uint8_t> written(16);
    for (int i = 0; i < 16; ++i)
        written[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 3);
    ASSERT_EQ(Write(ctx, "TEST_TABLE_LID", 2, written), 0);
    EXPECT_TRUE(QFile::exists(TempPath(QString::fromUtf8("state/records/nvram/md0/TEST_TABLE_LID/2"))));

    quilsim::Reset();  // the next run
    ctx = ConnectWith(kPhone);
    record.assign(32, 0);  // a larger buffer takes the record and reports its size
    ASSERT_EQ(Read(ctx, "TEST_TABLE_LID", 2, &record), 0);
    EXPECT_EQ(record, written);

    // The other modem keeps records of its own (through the C2K calls, it being a C2K modem).
    ASSERT_EQ(QuilConn_SwitchModem(ctx, 1), 0);
    std::uint8_t c2k[16] = {};
    ASSERT_EQ(QuilCore_C2K_NVRAM_Read_r(ctx, 10000, "TEST_TABLE_LID", 2, c2k, 16), 0);
    EXPECT_EQ(c2k[0], 0x01);
    EXPECT_EQ(c2k[3], 0x00);
}

// What a handset keeps, read from its folder: a record it served from its starting data is kept
// as served (with QUIL_SIM_KEEP_SERVED) until it is written, a written one as written, and the
// target's own bookkeeping is left out of its values.
TEST_F(SimNvramTest, TheHeldStateHoldsTheServedStartAndTheWrittenRecords)
{
    const QString state = TempPath(QString::fromUtf8("state"));
    qputenv("QUIL_SIM_STATE", state.toUtf8());
    qputenv("QUIL_SIM_KEEP_SERVED", "1");
    quilsim::Reset();
    QuilContext ctx = ConnectWith(kPhone);
    std::vector<std::uint8_t> first(16, 0xEE);
    ASSERT_EQ(Read(ctx, "TEST_TABLE_LID", 2, &first), 0);
    std::vector<std::uint8_t> written(16, 0x5A);
    ASSERT_EQ(Write(ctx, "TEST_TABLE_LID", 2, written), 0);
    std::vector<std::uint8_t> again(16, 0xEE);
    ASSERT_EQ(Read(ctx, "TEST_TABLE_LID", 2, &again), 0);
    qunsetenv("QUIL_SIM_KEEP_SERVED");
    std::vector<std::uint8_t> unkept(16, 0xEE);
    ASSERT_EQ(Read(ctx, "TEST_TABLE_LID", 1, &unkept), 0);

    const quilsim::HeldState held = quilsim::ReadHeldState(state.toStdString());
    const std::string name = "nvram/md0/TEST_TABLE_LID/2";
    ASSERT_EQ(held.served.count(name), 1u);
    ASSERT_EQ(held.served.at(name).size(), 1u);
    EXPECT_EQ(held.served.at(name).front(), std::string(first.begin(), first.end()));
    ASSERT_EQ(held.records.count(name), 1u);
    EXPECT_EQ(held.records.at(name), std::string(written.begin(), written.end()));
    // Served without the switch: not kept.
    EXPECT_EQ(held.served.count("nvram/md0/TEST_TABLE_LID/1"), 0u);
    EXPECT_EQ(held.records.size(), 1u);
    for (const auto& value : held.values)
        EXPECT_NE(value.first.rfind("CalDataIntegrity/", 0), 0u) << value.first;
}

// What a handset keeps is its user's alone and stays the user's to read, whatever the umask:
// every folder of its state (the records' and what it served, by record name) 0700, every file
// 0600.
TEST_F(SimNvramTest, EveryFolderAndFileTheHandsetKeepsIsTheUsersAloneWhateverTheUmask)
{
    for (const mode_t mask : {mode_t(022), mode_t(0277)}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        const QString state = TempPath(QStringLiteral("state-%1").arg(mask));
        qputenv("QUIL_SIM_STATE", state.toUtf8());
        qputenv("QUIL_SIM_KEEP_SERVED", "1");
        const mode_t before = ::umask(mask);
        quilsim::Reset();
        QuilContext ctx = ConnectWith(kPhone);
        std::vector<std::uint8_t> first(16, 0xEE);
        EXPECT_EQ(Read(ctx, "TEST_TABLE_LID", 2, &first), 0);
        EXPECT_EQ(Write(ctx, "TEST_TABLE_LID", 1, std::vector<std::uint8_t>(16, 0x5A)), 0);
        ::umask(before);
        qunsetenv("QUIL_SIM_KEEP_SERVED");
        int folders = 0;
        int files = 0;
        QDirIterator it(state, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            struct stat info {};
            ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
            if (S_ISDIR(info.st_mode)) {
                ++folders;
                EXPECT_EQ(info.st_mode & 07777, 0700u) << path.toStdString();
            } else {
                ++files;
                EXPECT_TRUE(S_ISREG(info.st_mode)) << path.toStdString();
                EXPECT_EQ(info.st_mode & 07777, 0600u) << path.toStdString();
            }
        }
        // records/nvram/md0/TEST_TABLE_LID and served/16/nvram/md0/TEST_TABLE_LID at least.
        EXPECT_GE(folders, 9);
        EXPECT_GE(files, 3);
        EXPECT_TRUE(QFileInfo::exists(state + "/records/nvram/md0/TEST_TABLE_LID/1"));
        EXPECT_TRUE(QFileInfo::exists(state + "/served/16/nvram/md0/TEST_TABLE_LID/2"));
    }
}

struct SRecordCheckCase {
    const char* name;
    const char* lid;
    int index;
    int size;
    int expected;
};

void PrintTo(const SRecordCheckCase& c, std::ostream* os)
{
    *os << c.name;
}

class SimNvramRecordCheckTest : public SimNvramTest, public ::testing::WithParamInterface<SRecordCheckCase> {};

TEST_P(SimNvramRecordCheckTest, WriteIsCheckedLikeADevice)
{
    const SRecordCheckCase& c = GetParam();
    const QuilContext ctx = ConnectWith(kPhone);
    EXPECT_EQ(Write(ctx, c.lid, c.index, std::vector<std::uint8_t>(static_cast<std::size_t>(c.size), 1)), c.expected);
}

std::vector<SimNvramRecordCheckTest::ParamType> CasesOfSimNvramRecordCheckTest()
{
    return {
        SRecordCheckCase{"Fits", "TEST_TABLE_LID", 1, 16, 0},
        SRecordCheckCase{"Longer", "TEST_TABLE_LID", 1, 17, QUIL_CORE_INVALID_ARGUMENT},
        SRecordCheckCase{"Shorter", "TEST_TABLE_LID", 1, 15, QUIL_CORE_INVALID_ARGUMENT},
        SRecordCheckCase{"IndexZero", "TEST_TABLE_LID", 0, 16, QUIL_CORE_INVALID_ARGUMENT},
        SRecordCheckCase{"IndexBeyond", "TEST_TABLE_LID", 3, 16, QUIL_CORE_INVALID_ARGUMENT},
        SRecordCheckCase{"UnknownLid", "NVRAM_EF_NOTHING_LID", 1, 16, QUIL_CORE_NOT_FOUND}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimNvramRecordCheckTest,
    ::testing::ValuesIn(CasesOfSimNvramRecordCheckTest()),
    [](const ::testing::TestParamInfo<SRecordCheckCase>& info) { return info.param.name; });

TEST_F(SimNvramTest, RecordCallsMatchTheModemKind)
{
    const QuilContext ctx = ConnectWith(kPhone);
    std::uint8_t buffer[16] = {};
    EXPECT_EQ(QuilCore_C2K_NVRAM_Write_r(ctx, 10000, "TEST_TABLE_LID", 1, buffer, 16), QUIL_CORE_NOT_SUPPORTED);
    ASSERT_EQ(QuilConn_SwitchModem(ctx, 1), 0);
    EXPECT_EQ(Write(ctx, "TEST_TABLE_LID", 1, std::vector<std::uint8_t>(16, 0)), QUIL_CORE_NOT_SUPPORTED);
    EXPECT_EQ(QuilCore_C2K_NVRAM_Write_r(ctx, 10000, "TEST_TABLE_LID", 1, buffer, 16), 0);
    EXPECT_EQ(QuilCore_C2K_NVRAM_Read_r(ctx, 10000, "TEST_TABLE_LID", 1, buffer, 15), QUIL_CORE_BUFFER_TOO_SMALL);
    EXPECT_EQ(QuilCore_C2K_NVRAM_Read_r(nullptr, 10000, "TEST_TABLE_LID", 1, buffer, 16), QUIL_CORE_NOT_CONNECTED);
}

// The files of the state folder replaced since the last call (each replacement is a rename
// onto the file's name), by name.
class CStateReplacements {
public:
    explicit CStateReplacements(const QString& folder)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          m_watch(::inotify_add_watch(m_fd, folder.toUtf8().constData(), IN_MOVED_TO | IN_CLOSE_WRITE))
    {
    }
    ~CStateReplacements() { ::close(m_fd); }
    bool Watching() const { return m_fd >= 0 && m_watch >= 0; }

    QStringList Take()
    {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                const QString name = QString::fromUtf8(event->len ? event->name : "");
                // A file written in place shows as a closed write; a replaced one as a rename onto
                // its name. Temporaries are hidden.
                if (!name.startsWith(QLatin1Char('.')))
                    names << name + (event->mask & IN_MOVED_TO ? QString() : QString::fromUtf8(" (in place)"));
                at += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int m_fd;
    int m_watch;
};

// An integrity session around record writes, as the NVRAM workbench makes one per record: the
// state file is replaced once by each command that changes it and by no other.
TEST_F(SimNvramTest, EachCommandReplacesTheStateFileAtMostOnce)
{
    const QString folder = TempPath(QString::fromUtf8("state"));
    qputenv("QUIL_SIM_STATE", folder.toUtf8());
    quilsim::Reset();
    QuilContext ctx = ConnectWith(kPhone);
    CStateReplacements replaced(folder);
    ASSERT_TRUE(replaced.Watching());
    const QStringList once{QString::fromUtf8("target-state.ini")};

    ASSERT_EQ(QUIL_MISC_CalDataIntegrity_StartRec_Ex_r(ctx, 10000), 0);
    EXPECT_EQ(replaced.Take(), once);
    ASSERT_EQ(Write(ctx, "TEST_TABLE_LID", 1, std::vector<std::uint8_t>(16, 1)), 0);
    EXPECT_EQ(replaced.Take(), QStringList());
    std::vector<std::uint8_t> record(16);
    ASSERT_EQ(Read(ctx, "TEST_TABLE_LID", 1, &record), 0);
    EXPECT_EQ(replaced.Take(), QStringList());
    std::uint32_t records = 0;
    ASSERT_EQ(QUIL_MISC_CalDataIntegrity_StopRec_Ex_r(ctx, 10000, &records), 0);
    EXPECT_EQ(replaced.Take(), once);
    // Nothing but whole files is left: no temporary beside them.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), once);
    EXPECT_EQ(QDir(folder + QString::fromUtf8("/records/nvram/md0/TEST_TABLE_LID")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QString::fromUtf8("1")});
}

TEST_F(SimNvramTest, IntegritySessionsPairStartAndStop)
{
    qputenv("QUIL_SIM_STATE", TempPath(QString::fromUtf8("state")).toUtf8());
    quilsim::Reset();
    QuilContext ctx = ConnectWith(kPhone);
    std::uint32_t records = 99;
    EXPECT_EQ(QUIL_MISC_CalDataIntegrity_StopRec_Ex_r(ctx, 10000, &records), QUIL_CORE_ERROR);  // no start
    EXPECT_EQ(records, 99u);
    ASSERT_EQ(QUIL_MISC_CalDataIntegrity_StartRec_Ex_r(ctx, 10000), 0);
    EXPECT_EQ(QUIL_MISC_CalDataIntegrity_StartRec_r(ctx, 10000), QUIL_CORE_ERROR);  // already recording
    ASSERT_EQ(Write(ctx, "TEST_TABLE_LID", 1, std::vector<std::uint8_t>(16, 1)), 0);
    ASSERT_EQ(Write(ctx, "TEST_TABLE_LID", 2, std::vector<std::uint8_t>(16, 2)), 0);
    EXPECT_EQ(QUIL_MISC_CalDataIntegrity_StopRec_r(ctx, 10000, &records), QUIL_CORE_ERROR);  // other generation
    ASSERT_EQ(QUIL_MISC_CalDataIntegrity_StopRec_Ex_r(ctx, 10000, &records), 0);
    EXPECT_EQ(records, 2u);
    EXPECT_EQ(QUIL_MISC_CalDataIntegrity_StopRec_Ex_r(ctx, 10000, nullptr), QUIL_CORE_ERROR);  // closed

    QFile stateFile(TempPath(QString::fromUtf8("state/target-state.ini")));
    ASSERT_TRUE(stateFile.open(QIODevice::ReadOnly));
    const QByteArray state = stateFile.readAll();
    EXPECT_TRUE(state.contains("[CalDataIntegrity]")) << state.constData();
    EXPECT_TRUE(state.contains("TEST_TABLE_LID:1,TEST_TABLE_LID:2")) << state.constData();

    // A session does not outlive its connection.
    ASSERT_EQ(QUIL_MISC_CalDataIntegrity_StartRec_r(ctx, 10000), 0);
    ctx = Connect();
    EXPECT_EQ(QUIL_MISC_CalDataIntegrity_StopRec_r(ctx, 10000, nullptr), QUIL_CORE_ERROR);
    EXPECT_EQ(QUIL_MISC_CalDataIntegrity_StartRec_r(ctx, 10000), 0);
}

TEST_F(SimNvramTest, DatabaseMayRequireALoadedModemDatabase)
{
    const QuilContext ctx = ConnectWith(std::string(kPhone) + "\n[NvramDatabase]\nNeedsLoad = true\n");
    int size = 0;
    EXPECT_EQ(QuilCore_NVRAM_GetRecLen("TEST_TABLE_LID", &size), QUIL_CORE_DB_NOT_LOADED);
    const QString db = WriteFile(QString::fromUtf8("db/NVRAM_DB.ini"), "[Database]\nVersion = NV.MD0\n");
    int status = 0;
    ASSERT_EQ(QuilCore_LoadModemDatabase(ctx, db.toUtf8().constData(), 0, 0, &status), 0);
    EXPECT_EQ(QuilCore_NVRAM_GetRecLen("TEST_TABLE_LID", &size), 0);
    EXPECT_EQ(size, 16);
}

TEST_F(SimNvramTest, FaultsAndChipNames)
{
    const QuilContext ctx = ConnectWith(std::string(kPhone) + "\n[RfChipNames]\nGSM7 = QRF_TEST_SEVEN\n");
    std::string error;
    ASSERT_TRUE(quilsim::SetFaults("QuilCore_NVRAM_GetRecLen=10@2,QUIL_MISC_CalDataIntegrity_StartRec_r=5", &error))
        << error;
    int size = 0;
    EXPECT_EQ(QuilCore_NVRAM_GetRecLen("TEST_TABLE_LID", &size), 0);
    EXPECT_EQ(QuilCore_NVRAM_GetRecLen("TEST_TABLE_LID", &size), 10);
    EXPECT_EQ(QUIL_MISC_CalDataIntegrity_StartRec_r(ctx, 10000), 5);
    EXPECT_EQ(EntriesOf("QUIL_MISC_CalDataIntegrity_StartRec_r").at(0).detail, "fault=injected");

    EXPECT_STREQ(QuilCore_GetGsmRfChipName(7), "QRF_TEST_SEVEN");
    EXPECT_STREQ(QuilCore_GetGsmRfChipName(0), "UNKNOWN");
    EXPECT_STREQ(QuilCore_GetLteRfChipName(3), "QSIM_LTE_RF_3");
    EXPECT_STREQ(QuilCore_GetNrRfChipName(ctx, 3), "QSIM_NR_RF_3");
    EXPECT_STREQ(QuilCore_GetNrRfChipName(nullptr, 3), "UNKNOWN");
}

TEST_F(SimNvramTest, PostDownloadReportsRecordsSinceTheLastOne)
{
    const QuilContext ctx = ConnectWith(kPhone);
    ASSERT_EQ(Write(ctx, "TEST_TABLE_LID", 1, std::vector<std::uint8_t>(16, 1)), 0);
    QUIL_MMRF_POST_DOWNLOAD_CNF cnf{};
    ASSERT_EQ(QuilCore_MMRF_PostDownload_r(ctx, 10000, &cnf), 0);
    EXPECT_EQ(cnf.status, 1u);
    ASSERT_EQ(QuilCore_MMRF_PostDownload_r(ctx, 10000, &cnf), 0);
    EXPECT_EQ(cnf.status, 0u);
    EXPECT_EQ(QuilCore_MMRF_PostDownload_r(ctx, 10000, nullptr), QUIL_CORE_INVALID_ARGUMENT);
}

// The cost of a record read does not grow with the profile's NVRAM database: the profile is
// looked at once, not on every read and write. With a database ten times the test phone's, a
// read stays within a small multiple of the simulator's cheapest call on the same connection
// (re-reading the profile on every read made it hundreds of times dearer).
TEST_F(SimNvramTest, ARecordReadCostsLittleMoreThanTheCheapestCallWithATenTimesLargerDatabase)
{
    std::string profile = kPhone;
    for (int i = 0; i < 400; ++i)
        profile += "\n[NvramLid EXTRA_" + std::to_string(i) + "_LID]\nSection = Extra\nSize = 8\nRecords = 2\n"
                   "Field = a, uint32, 0\nField = b, uint32, 4\n";
    const QuilContext ctx = ConnectWith(profile);
    std::vector<std::uint8_t> bytes(16);
    ASSERT_EQ(Read(ctx, "TEST_TABLE_LID", 1, &bytes), 0);  // builds the database
    const auto bestOf = [](const std::function<void()>& calls) {
        qint64 best = -1;
        for (int round = 0; round < 5; ++round) {
            QElapsedTimer clock;
            clock.start();
            calls();
            best = best < 0 ? clock.nsecsElapsed() : std::min(best, clock.nsecsElapsed());
        }
        return best;
    };
    const qint64 reads = bestOf([&] {
        for (int i = 0; i < 100; ++i) {
            bytes.resize(16);
            EXPECT_EQ(Read(ctx, "TEST_TABLE_LID", 1 + i % 2, &bytes), 0);
        }
    });
    const qint64 cheapest = bestOf([&] {
        for (int i = 0; i < 100; ++i) {
            int modem = -1;
            EXPECT_EQ(QuilConn_GetMdActiveIdx(ctx, &modem), 0);
        }
    });
    EXPECT_LT(reads, cheapest * 20) << "100 reads " << reads / 1000 << " us, 100 cheapest calls " << cheapest / 1000
                                    << " us";
}
}  // namespace
