// The NVRAM database as node trees: opening by database status, the LID enumeration by
// section, the field trees of every kind with their texts, value conversions, alternative
// switches, modified marks, and the built-in database's coverage of every field kind.
#include <cstring>
#include <map>
#include <ostream>
#include <set>
#include <vector>

#include "QuilCoreNvram.h"
#include "SimFixture.h"

namespace {

const char kKindsPhone[] = R"INI(
[Target]
Modems = 1

[Modem0]
SoftwareVersion0 = NODES.SW

[NvramLid TEST_KINDS_LID]
Section = Test
Size = 48
Records = 2
Field = count, uint16, 0
Struct = tbl, 4, 2, 4
Field = tbl.x, int16, 0
Field = tbl.y, uint8, 2
Field = name, char, 12, 8
Field = key, bytes, 20, 4
Enum = mode, int8, 24, OFF=0 | ON=1 | AUTO=-1
Union = cfg, 28, 8
Field = cfg.a.wide, uint32, 0
Field = cfg.b.lo, uint16, 0
Field = cfg.b.hi, uint16, 2
Field = ratio, double, 40
Default = 05 00 00 00 FE FF 07
)INI";

class SimNvramNodesTest : public CSimFixture {
protected:
    // Connects and loads a database for the active modem; returns its status.
    int ConnectAndLoad(const std::string& profile)
    {
        UseProfile(profile);
        m_ctx = Connect();
        char version[128] = {};
        EXPECT_EQ(QuilCore_GetTargetVersion(m_ctx, 10000, version, sizeof version), 0);
        const QString path = WriteFile(QString::fromUtf8("md.db"), QByteArray("[Database]\nVersion = ") + QByteArray(version) + "\n");
        int status = 0;
        EXPECT_EQ(QuilCore_LoadModemDatabase(m_ctx, path.toUtf8().constData(), 0, 0, &status), 0);
        return status;
    }

    void TearDown() override
    {
        if (m_lid)
            QuilCore_NvDb_CloseLid(m_lid);
        QuilCore_NvDb_Release(&m_db);
        CSimFixture::TearDown();
    }

    QUIL_NVNODE Path(QUIL_NVNODE node, const std::vector<int>& path)
    {
        for (int i : path)
            node = QuilCore_NvDb_GetChild(node, i);
        return node;
    }

    std::string Text(QUIL_NVNODE node, const std::uint8_t* buffer)
    {
        const char* text = QuilCore_NvDb_GetValueText(m_db, node, buffer);
        return text ? text : "<null>";
    }

    QuilContext m_ctx = nullptr;
    QUIL_NVDB m_db = nullptr;
    QUIL_NVLID m_lid = nullptr;
};

TEST_F(SimNvramNodesTest, OpensOnlyTheDatabaseLoadedForTheActiveModem)
{
    EXPECT_EQ(QuilCore_NvDb_Open(1), nullptr);  // no connection
    const int status = ConnectAndLoad(kKindsPhone);
    ASSERT_NE(status, 0);
    EXPECT_EQ(QuilCore_NvDb_Open(0), nullptr);
    EXPECT_EQ(QuilCore_NvDb_Open(status + 1), nullptr);
    m_db = QuilCore_NvDb_Open(status);
    ASSERT_NE(m_db, nullptr);
    EXPECT_EQ(QuilCore_NvDb_IsValid(m_db), 1);
    const auto opens = EntriesOf("QuilCore_NvDb_Open");
    ASSERT_EQ(opens.size(), 4u);
    EXPECT_EQ(opens[1].result, QUIL_CORE_DB_NOT_LOADED);
    EXPECT_EQ(opens[3].result, 0);
    EXPECT_NE(opens[3].detail.find("status=" + std::to_string(status)), std::string::npos);

    // Loading another database leaves the handle stale, as does a new connection.
    const QString path = WriteFile(QString::fromUtf8("again.db"), "[Database]\nVersion = NODES.SW\n");
    int again = 0;
    ASSERT_EQ(QuilCore_LoadModemDatabase(m_ctx, path.toUtf8().constData(), 0, 0, &again), 0);
    EXPECT_EQ(QuilCore_NvDb_IsValid(m_db), 0);
    QuilCore_NvDb_Release(&m_db);
    EXPECT_EQ(m_db, nullptr);
    m_db = QuilCore_NvDb_Open(again);
    ASSERT_NE(m_db, nullptr);
    QUIL_Disconnect_Req request{};
    ASSERT_EQ(QuilConn_Disconnect(m_ctx, &request), 0);
    EXPECT_EQ(QuilCore_NvDb_IsValid(m_db), 0);
}

TEST_F(SimNvramNodesTest, OpeningFailsOnRequest)
{
    const int status = ConnectAndLoad(kKindsPhone);
    ASSERT_TRUE(quilsim::SetFaults("QuilCore_NvDb_OpenLid=10@2,QuilCore_NvDb_Open=11@2"));
    m_db = QuilCore_NvDb_Open(status);
    ASSERT_NE(m_db, nullptr);
    EXPECT_EQ(QuilCore_NvDb_Open(status), nullptr);
    m_lid = QuilCore_NvDb_OpenLid(m_db, "TEST_KINDS_LID");
    ASSERT_NE(m_lid, nullptr);
    EXPECT_EQ(QuilCore_NvDb_OpenLid(m_db, "TEST_KINDS_LID"), nullptr);
    EXPECT_EQ(EntriesOf("QuilCore_NvDb_OpenLid").back().detail, "fault=injected");
}

TEST_F(SimNvramNodesTest, EnumeratesLidsBySectionAndStartsAgain)
{
    m_db = QuilCore_NvDb_Open(ConnectAndLoad(kKindsPhone));
    ASSERT_NE(m_db, nullptr);
    std::vector<std::string> bySection;
    std::vector<std::string> sections;
    for (int s = 0; s < QuilCore_NvDb_GetSectionCount(m_db); ++s) {
        sections.push_back(QuilCore_NvDb_GetSectionName(m_db, s));
        for (int i = 0; i < QuilCore_NvDb_GetSectionLidCount(m_db, s); ++i) {
            int number = 0;
            bySection.push_back(QuilCore_NvDb_GetSectionLid(m_db, s, i, &number));
            EXPECT_EQ(number, static_cast<int>(bySection.size()));
        }
    }
    EXPECT_TRUE(std::is_sorted(sections.begin(), sections.end()));
    EXPECT_GE(bySection.size(), 250u);  // a realistic handset's database

    for (int round = 0; round < 2; ++round) {
        std::vector<std::string> enumerated;
        int number = 0;
        while (const char* name = QuilCore_NvDb_NextLid(m_db, &number)) {
            enumerated.push_back(name);
            EXPECT_EQ(number, static_cast<int>(enumerated.size()));
        }
        EXPECT_EQ(enumerated, bySection);
    }
    for (const char* lid : {"NVRAM_EF_IMEI_IMEISV_LID", "NVRAM_EF_BARCODE_NUM_LID", "NVRAM_EF_GPS_CO_CLOCK_DATA_LID",
                            "NVRAM_EF_L1_CLOAD_FREQ_OFFSET_LID", "NVRAM_EF_L1_TXIQ_LID", "TEST_KINDS_LID",
                            "NVRAM_EF_L1_AFCDATA_LID", "NVRAM_EF_UL1_AFCDAC_LID", "NVRAM_EF_EL1_PWRONCAL_LID"})
        EXPECT_NE(std::find(bySection.begin(), bySection.end(), lid), bySection.end()) << lid;
    EXPECT_EQ(QuilCore_NvDb_GetSectionName(m_db, -1), nullptr);
    EXPECT_EQ(QuilCore_NvDb_GetSectionLid(m_db, 0, 100000, nullptr), nullptr);
}

TEST_F(SimNvramNodesTest, FieldTreeOfEveryKind)
{
    m_db = QuilCore_NvDb_Open(ConnectAndLoad(kKindsPhone));
    ASSERT_NE(m_db, nullptr);
    EXPECT_EQ(QuilCore_NvDb_OpenLid(m_db, "NO_SUCH_LID"), nullptr);
    m_lid = QuilCore_NvDb_OpenLid(m_db, "TEST_KINDS_LID");
    ASSERT_NE(m_lid, nullptr);
    EXPECT_EQ(QuilCore_NvDb_GetRecordSize(m_lid), 48);
    EXPECT_EQ(QuilCore_NvDb_GetRecordCount(m_lid), 2);
    EXPECT_EQ(QuilCore_NvDb_GetRecordRoot(m_lid, 2), nullptr);
    EXPECT_EQ(QuilCore_NvDb_GetRecordRoot(m_lid, -1), nullptr);
    QUIL_NVNODE root = QuilCore_NvDb_GetRecordRoot(m_lid, 0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(QuilCore_NvDb_GetRecordRoot(m_lid, 0), root);
    ASSERT_EQ(QuilCore_NvDb_GetChildCount(root), 7);

    struct SExpect {
        std::vector<int> path;
        const char* name;
        const char* type;
        int size;
        const char* text;  // of the record never written
    };
    const SExpect expected[] = {
        {{0}, "count", "uint16", 2, "5"},
        {{1}, "tbl", "array", 8, "array [2]"},
        {{1, 0}, "tbl[0]", "struct", 4, "struct"},
        {{1, 0, 0}, "x", "int16", 2, "-2"},
        {{1, 0, 1}, "y", "uint8", 1, "7"},
        {{1, 1, 1}, "y", "uint8", 1, "0"},
        {{2}, "name", "string", 8, ""},
        {{3}, "key", "bytes", 4, "00 00 00 00"},
        {{4}, "mode", "enum int8", 1, "OFF"},
        {{5}, "cfg", "union", 8, "a"},
        {{5, 0}, "a", "struct", 4, "struct"},
        {{5, 0, 0}, "wide", "uint32", 4, "0"},
        {{6}, "ratio", "double", 8, "0"},
    };
    for (const SExpect& e : expected) {
        QUIL_NVNODE node = Path(root, e.path);
        ASSERT_NE(node, nullptr) << e.name;
        EXPECT_STREQ(QuilCore_NvDb_GetNodeName(node), e.name);
        EXPECT_STREQ(QuilCore_NvDb_GetTypeText(m_db, node), e.type) << e.name;
        EXPECT_EQ(QuilCore_NvDb_GetNodeSize(m_db, node), e.size) << e.name;
        EXPECT_EQ(Text(node, nullptr), e.text) << e.name;
    }
    QUIL_NVNODE mode = Path(root, {4});
    ASSERT_EQ(QuilCore_NvDb_GetAlternativeCount(mode), 3);
    EXPECT_STREQ(QuilCore_NvDb_GetAlternativeName(mode, 2), "AUTO");
    EXPECT_EQ(QuilCore_NvDb_GetAlternativeName(mode, 3), nullptr);
    EXPECT_EQ(QuilCore_NvDb_GetChild(root, 7), nullptr);
}

TEST_F(SimNvramNodesTest, UnionSwitchesAlternativeOverTheSameBytes)
{
    m_db = QuilCore_NvDb_Open(ConnectAndLoad(kKindsPhone));
    m_lid = QuilCore_NvDb_OpenLid(m_db, "TEST_KINDS_LID");
    QUIL_NVNODE cfg = Path(QuilCore_NvDb_GetRecordRoot(m_lid, 0), {5});
    ASSERT_EQ(QuilCore_NvDb_GetAlternativeCount(cfg), 2);
    std::vector<std::uint8_t> record(48, 0);
    QUIL_NVNODE wide = Path(cfg, {0, 0});
    ASSERT_EQ(QuilCore_NvDb_SetValue(record.data(), nullptr, m_db, wide, "0x00020001"), 1);

    std::uint8_t changed = 9;
    EXPECT_EQ(QuilCore_NvDb_SetValue(record.data(), &changed, m_db, cfg, "c"), 0);
    EXPECT_EQ(QuilCore_NvDb_SetValue(record.data(), &changed, m_db, cfg, "b"), 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Text(cfg, record.data()), "b");
    QUIL_NVNODE b = QuilCore_NvDb_GetChild(cfg, 0);
    ASSERT_EQ(QuilCore_NvDb_GetChildCount(b), 2);
    EXPECT_STREQ(QuilCore_NvDb_GetNodeName(b), "b");
    EXPECT_EQ(Text(QuilCore_NvDb_GetChild(b, 0), record.data()), "1");
    EXPECT_EQ(Text(QuilCore_NvDb_GetChild(b, 1), record.data()), "2");
    // The node handed out before the switch stays usable.
    EXPECT_STREQ(QuilCore_NvDb_GetNodeName(wide), "wide");
    EXPECT_EQ(QuilCore_NvDb_SetValue(nullptr, &changed, m_db, cfg, "b"), 1);
    EXPECT_EQ(changed, 0);
    // Record 1 keeps its own choice.
    EXPECT_EQ(Text(Path(QuilCore_NvDb_GetRecordRoot(m_lid, 1), {5}), nullptr), "a");
}

struct SValueCase {
    std::vector<int> path;  // in TEST_KINDS_LID
    const char* text;
    bool accepted;
    const char* readBack;  // value text afterwards (the old one when refused)
};

void PrintTo(const SValueCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class SimNvramValueTest : public SimNvramNodesTest, public ::testing::WithParamInterface<SValueCase> {};

TEST_P(SimNvramValueTest, SetsOrRefusesAndLeavesTheBufferAsItWas)
{
    m_db = QuilCore_NvDb_Open(ConnectAndLoad(kKindsPhone));
    m_lid = QuilCore_NvDb_OpenLid(m_db, "TEST_KINDS_LID");
    QUIL_NVNODE node = Path(QuilCore_NvDb_GetRecordRoot(m_lid, 0), GetParam().path);
    ASSERT_NE(node, nullptr);
    std::vector<std::uint8_t> record(48, 0xA5);
    const std::vector<std::uint8_t> before = record;
    const std::string old = Text(node, record.data());
    EXPECT_EQ(QuilCore_NvDb_SetValue(nullptr, nullptr, m_db, node, GetParam().text), GetParam().accepted ? 1 : 0);
    EXPECT_EQ(record, before);  // check only
    EXPECT_EQ(QuilCore_NvDb_SetValue(record.data(), nullptr, m_db, node, GetParam().text), GetParam().accepted ? 1 : 0);
    if (GetParam().accepted) {
        EXPECT_EQ(Text(node, record.data()), GetParam().readBack);
        // Only the field's own bytes changed.
        const int size = QuilCore_NvDb_GetNodeSize(m_db, node);
        int changedOutside = 0;
        for (std::size_t i = 0; i < record.size(); ++i)
            changedOutside += record[i] != before[i] ? 1 : 0;
        EXPECT_LE(changedOutside, size);
    } else {
        EXPECT_EQ(record, before);
        EXPECT_EQ(Text(node, record.data()), old);
    }
}

std::vector<SimNvramValueTest::ParamType> ValuesOfSimNvramValueTest()
{
    return {
        SValueCase{{0}, "65535", true, "65535"}, SValueCase{{0}, "65536", false, ""},
        SValueCase{{0}, "-1", false, ""}, SValueCase{{0}, "-0", true, "0"},
        SValueCase{{0}, "0x1F", true, "31"}, SValueCase{{0}, " 1", false, ""},
        SValueCase{{0}, "", false, ""}, SValueCase{{0}, "12a", false, ""},
        SValueCase{{1, 0, 0}, "-32768", true, "-32768"}, SValueCase{{1, 0, 0}, "-32769", false, ""},
        SValueCase{{1, 0, 0}, "32767", true, "32767"}, SValueCase{{1, 0, 0}, "+5", true, "5"},
        SValueCase{{1, 1, 1}, "256", false, ""}, SValueCase{{2}, "ABC", true, "ABC"},
        SValueCase{{2}, "a\\\\b\\x01", true, "a\\\\b\\x01"}, SValueCase{{2}, "\\x00X", true, "\\x00X"},
        SValueCase{{2}, "12345678", true, "12345678"}, SValueCase{{2}, "123456789", false, ""},
        SValueCase{{2}, "bad\\q", false, ""}, SValueCase{{2}, "bad\\x4", false, ""},
        SValueCase{{3}, "DE AD be ef", true, "DE AD BE EF"}, SValueCase{{3}, "DEADBEEF", true, "DE AD BE EF"},
        SValueCase{{3}, "DE AD BE", false, ""}, SValueCase{{3}, "DE AD BE EF 00", false, ""},
        SValueCase{{3}, "DE AD BE EG", false, ""}, SValueCase{{4}, "AUTO", true, "AUTO"},
        SValueCase{{4}, "1", true, "ON"}, SValueCase{{4}, "5", true, "5"},
        SValueCase{{4}, "auto", false, ""}, SValueCase{{4}, "128", false, ""},
        SValueCase{{6}, "0.1", true, "0.1"}, SValueCase{{6}, "-1e300", true, "-1e+300"},
        SValueCase{{6}, "nan", true, "nan"}, SValueCase{{6}, "-inf", true, "-inf"},
        SValueCase{{6}, "1e999", false, ""}, SValueCase{{6}, "1,5", false, ""},
        SValueCase{{5}, "b", true, "b"}, SValueCase{{1}, "1", false, ""}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Values, SimNvramValueTest,
    ::testing::ValuesIn(ValuesOfSimNvramValueTest()));

TEST_F(SimNvramNodesTest, ModifiedMarksBelongToTheirRecord)
{
    m_db = QuilCore_NvDb_Open(ConnectAndLoad(kKindsPhone));
    m_lid = QuilCore_NvDb_OpenLid(m_db, "TEST_KINDS_LID");
    QUIL_NVNODE root0 = QuilCore_NvDb_GetRecordRoot(m_lid, 0);
    QUIL_NVNODE root1 = QuilCore_NvDb_GetRecordRoot(m_lid, 1);
    QUIL_NVNODE count0 = QuilCore_NvDb_GetChild(root0, 0);
    QuilCore_NvDb_SetModifiedMark(m_lid, 0, count0, 1);
    QuilCore_NvDb_SetModifiedMark(m_lid, 0, root0, 1);
    EXPECT_EQ(QuilCore_NvDb_GetModifiedMark(m_lid, 0, count0), 1);
    EXPECT_EQ(QuilCore_NvDb_GetModifiedMark(m_lid, 0, root0), 1);
    EXPECT_EQ(QuilCore_NvDb_GetModifiedMark(m_lid, 1, root1), 0);
    EXPECT_EQ(QuilCore_NvDb_GetModifiedMark(m_lid, 1, QuilCore_NvDb_GetChild(root1, 0)), 0);
    // A node asked for with the wrong record carries no mark and takes none.
    QuilCore_NvDb_SetModifiedMark(m_lid, 1, count0, 0);
    EXPECT_EQ(QuilCore_NvDb_GetModifiedMark(m_lid, 0, count0), 1);
    QuilCore_NvDb_SetModifiedMark(m_lid, 0, count0, 0);
    EXPECT_EQ(QuilCore_NvDb_GetModifiedMark(m_lid, 0, count0), 0);
}

TEST_F(SimNvramNodesTest, LidHandlesOutliveTheirDatabaseAndCloseOnce)
{
    m_db = QuilCore_NvDb_Open(ConnectAndLoad(kKindsPhone));
    QUIL_NVLID lid = QuilCore_NvDb_OpenLid(m_db, "TEST_KINDS_LID");
    ASSERT_NE(lid, nullptr);
    QuilCore_NvDb_Release(&m_db);
    QuilCore_NvDb_Release(&m_db);  // null: ignored
    EXPECT_EQ(QuilCore_NvDb_GetRecordCount(lid), 2);
    ASSERT_NE(QuilCore_NvDb_GetRecordRoot(lid, 1), nullptr);
    QuilCore_NvDb_CloseLid(lid);
    const auto closes = EntriesOf("QuilCore_NvDb_CloseLid");
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].detail, "lid=TEST_KINDS_LID");
}

// Walks every record-0 tree of the built-in database: every field kind occurs, and every leaf's
// text of a never-written record reads back through its own setter unchanged.
TEST_F(SimNvramNodesTest, BuiltInDatabaseHoldsEveryFieldKind)
{
    m_db = QuilCore_NvDb_Open(ConnectAndLoad(kKindsPhone));
    ASSERT_NE(m_db, nullptr);
    std::set<std::string> types;
    int leaves = 0;
    while (const char* name = QuilCore_NvDb_NextLid(m_db, nullptr)) {
        QUIL_NVLID lid = QuilCore_NvDb_OpenLid(m_db, name);
        ASSERT_NE(lid, nullptr) << name;
        std::vector<std::uint8_t> record(static_cast<std::size_t>(QuilCore_NvDb_GetRecordSize(lid)), 0);
        std::vector<QUIL_NVNODE> stack{QuilCore_NvDb_GetRecordRoot(lid, 0)};
        while (!stack.empty()) {
            QUIL_NVNODE node = stack.back();
            stack.pop_back();
            types.insert(QuilCore_NvDb_GetTypeText(m_db, node));
            const int children = QuilCore_NvDb_GetChildCount(node);
            for (int i = 0; i < children; ++i)
                stack.push_back(QuilCore_NvDb_GetChild(node, i));
            if (children == 0) {
                ++leaves;
                const std::string text = Text(node, nullptr);
                EXPECT_EQ(QuilCore_NvDb_SetValue(record.data(), nullptr, m_db, node, text.c_str()), 1) << name;
                EXPECT_EQ(Text(node, record.data()), text) << name;
            }
        }
        QuilCore_NvDb_CloseLid(lid);
    }
    for (const char* kind : {"uint8", "int8", "uint16", "int16", "uint32", "int32", "uint64", "int64", "float", "double",
                             "char", "string", "bytes", "enum uint8", "enum int8", "enum uint16", "enum uint32",
                             "struct", "array", "union"})
        EXPECT_EQ(types.count(kind), 1u) << kind;
    EXPECT_GT(leaves, 2000);
}

}  // namespace
