// The core: naming rules, the request and PDU headers, the send through the simulated target
// with its confirm, failure texts, and requests that do not fit the buffers.
#include "GpRadioBenchFixture.h"

#include "Controller/CGpRadioBenchCore.h"
#include "QuilSimControl.h"

#include <cstring>

namespace {

using GpRadioBenchCoreTest = CGpRadioBenchTest;

TEST(GpRadioBenchNamingTest, NamesFollowTheDatabaseRules)
{
    struct SCase {
        const char* category;
        const char* confirm;
        const char* typeEnum;
        const char* requestStruct;
        const char* confirmStruct;
    };
    const SCase cases[] = {
        {"FT_ABC_REQ_ID", "FT_ABC_CNF_ID", "ft_abc_req_id_cmd_enum_type", "ft_abc_req_id_struct", "ft_abc_cnf_id_struct"},
        // Without "REQ_ID" a category is its own confirm.
        {"FT_LOOP", "FT_LOOP", "ft_loop_cmd_enum_type", "ft_loop_struct", "ft_loop_struct"},
        // The replacement is case-sensitive and comes before the lower-casing.
        {"FT_X_req_id", "FT_X_req_id", "ft_x_req_id_cmd_enum_type", "ft_x_req_id_struct", "ft_x_req_id_struct"},
        {"REQ_ID_A_REQ_ID", "CNF_ID_A_CNF_ID", "req_id_a_req_id_cmd_enum_type", "req_id_a_req_id_struct",
         "cnf_id_a_cnf_id_struct"},
    };
    for (const SCase& c : cases) {
        const QString category = QString::fromLatin1(c.category);
        EXPECT_EQ(CGpRadioBenchCore::ConfirmName(category), QLatin1String(c.confirm)) << c.category;
        EXPECT_EQ(CGpRadioBenchCore::CmdTypeEnumName(category), QLatin1String(c.typeEnum)) << c.category;
        EXPECT_EQ(CGpRadioBenchCore::RequestStructName(category), QLatin1String(c.requestStruct)) << c.category;
        EXPECT_EQ(CGpRadioBenchCore::ConfirmStructName(category), QLatin1String(c.confirmStruct)) << c.category;
    }
    const char* const suffixes[] = {"abc_get_req_param_struct", "abc_get_req_pdu_struct", "abc_get_cnf_param_struct",
                                    "abc_get_cnf_pdu_struct"};
    for (unsigned char kind = 0; kind < 4; ++kind)
        EXPECT_EQ(CGpRadioBenchCore::TypeStructName(QString::fromUtf8("ABC_GET"), kind), QLatin1String(suffixes[kind]));
}

TEST(GpRadioBenchNamingTest, TheRequestHeaderCarriesTheTypeInItsFieldsWidth)
{
    struct SCase {
        int typeSize;
        bool ok;
        QByteArray expected;  // bytes 0..11
    };
    const SCase cases[] = {
        {1, true, QByteArray::fromHex("0100180000006400" "44000000")},
        {2, true, QByteArray::fromHex("0100180000006400" "44330000")},
        {4, true, QByteArray::fromHex("0100180000006400" "44332211")},
        {3, false, QByteArray::fromHex("0100180000006400" "00000000")},
        {0, false, QByteArray::fromHex("0100180000006400" "00000000")},
    };
    for (const SCase& c : cases) {
        std::uint8_t buffer[64];
        std::memset(buffer, 0xEE, sizeof buffer);
        EXPECT_EQ(CGpRadioBenchCore::WriteRequestHeader(buffer, sizeof buffer, 0x10018, 0x20064, 8, c.typeSize,
                                                        0x11223344),
                  c.ok)
            << c.typeSize;
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer), 12), c.expected) << c.typeSize;
        EXPECT_EQ(buffer[63], 0) << "the buffer is zeroed first";
    }
    // A "type" field outside the buffer is refused, never written.
    std::uint8_t small[16] = {};
    EXPECT_FALSE(CGpRadioBenchCore::WriteRequestHeader(small, sizeof small, 16, 1, 14, 4, 7));
}

TEST(GpRadioBenchNamingTest, APduGetsItsHeaderAndFitsTheBufferOrIsRefused)
{
    std::vector<std::uint8_t> buffer(CGpRadioBenchCore::kBufferSize, 0xEE);
    const std::uint8_t pdu[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_EQ(CGpRadioBenchCore::WritePdu(buffer.data(), CGpRadioBenchCore::kBufferSize, pdu, 10), 18);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer.data()), 8), QByteArray::fromHex("0A00010000000000"));
    EXPECT_EQ(0, std::memcmp(buffer.data() + 8, pdu, 10));
    EXPECT_EQ(buffer[18], 0);
    std::vector<std::uint8_t> large(70000, 0x5A);
    EXPECT_EQ(CGpRadioBenchCore::WritePdu(buffer.data(), CGpRadioBenchCore::kBufferSize, large.data(), 65527), 65535);
    EXPECT_EQ(CGpRadioBenchCore::WritePdu(buffer.data(), CGpRadioBenchCore::kBufferSize, large.data(), 65528), -1);
}

TEST_F(GpRadioBenchCoreTest, TheRequestReachesTheTargetAndTheConfirmFillsTheConfirmStructures)
{
    const int token = ConnectAndLoad();
    CGpRadioBenchCore core;
    ASSERT_TRUE(core.OpenDb(static_cast<std::uint32_t>(token)));
    EXPECT_EQ(core.GetCmdCatList(), (QStringList{"FT_ABC_REQ_ID", "FT_ABC_CNF_ID", "FT_LOOP"}));
    EXPECT_EQ(core.GetCmdTypeList(QString::fromUtf8("FT_ABC_REQ_ID")), (QStringList{"ABC_GET", "ABC_SET"}));
    EXPECT_TRUE(core.GetCmdTypeList(QString::fromUtf8("FT_LOOP")).isEmpty());

    S_ROOT_NODE nodes[4];
    for (unsigned char kind = 0; kind < 4; ++kind)
        core.GetStructHandle(nodes[kind], QString::fromUtf8("ABC_GET"), kind);
    ASSERT_EQ(nodes[0].size, 12u);
    ASSERT_EQ(nodes[1].size, 10u);
    const std::uint8_t param[12] = {2, 0, 36, 0, 0xF6, 0xFF, 0xFF, 0xFF, 9, 0, 0, 0};
    std::memcpy(nodes[0].buffer, param, sizeof param);
    for (int i = 0; i < 10; ++i)
        nodes[1].buffer[i] = static_cast<std::uint8_t>(i + 1);
    quilsim::ClearJournal();
    ASSERT_TRUE(core.SendRequest(QString::fromUtf8("FT_ABC_REQ_ID"), QString::fromUtf8("ABC_GET"), nodes[0], nodes[1],
                                 nodes[2], nodes[3]));
    EXPECT_EQ(0, std::memcmp(nodes[2].buffer, param, sizeof param));
    EXPECT_EQ(0, std::memcmp(nodes[3].buffer, nodes[1].buffer, 10));
    auto sends = EntriesOf("QuilCore_Gprf_SendRequest");
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].detail, "req=100;cnf=101;type=0;local=24;peer=18;peerhdr=0a00010000000000");

    // A type without PDU sends none.
    for (unsigned char kind = 0; kind < 4; ++kind)
        core.GetStructHandle(nodes[kind], QString::fromUtf8("ABC_SET"), kind);
    EXPECT_EQ(nodes[1].buffer, nullptr);
    EXPECT_EQ(nodes[1].handle, nullptr);
    ASSERT_TRUE(core.SendRequest(QString::fromUtf8("FT_ABC_REQ_ID"), QString::fromUtf8("ABC_SET"), nodes[0], nodes[1],
                                 nodes[2], nodes[3]));
    sends = EntriesOf("QuilCore_Gprf_SendRequest");
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(sends[1].detail, "req=100;cnf=101;type=1;local=24;peer=0;peerhdr=0000000000000000");
    for (S_ROOT_NODE& node : nodes)
        core.ReleaseStruct(node);
}

TEST_F(GpRadioBenchCoreTest, AFailedSendKeepsItsTextThroughALaterSuccessAndTheConfirmStays)
{
    const int token = ConnectAndLoad();
    CGpRadioBenchCore core;
    ASSERT_TRUE(core.OpenDb(static_cast<std::uint32_t>(token)));
    S_ROOT_NODE nodes[4];
    for (unsigned char kind = 0; kind < 4; ++kind)
        core.GetStructHandle(nodes[kind], QString::fromUtf8("ABC_GET"), kind);
    nodes[2].buffer[0] = 0x77;
    ASSERT_TRUE(quilsim::SetFaults("QuilCore_Gprf_SendRequest=5@1"));
    EXPECT_FALSE(core.SendRequest(QString::fromUtf8("FT_ABC_REQ_ID"), QString::fromUtf8("ABC_GET"), nodes[0], nodes[1],
                                  nodes[2], nodes[3]));
    const QString text = core.GetLastMessage();
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("QUIL_RESULT = "))) << text.toStdString();
    EXPECT_GT(text.size(), 14);
    EXPECT_EQ(nodes[2].buffer[0], 0x77);
    quilsim::ClearFaults();
    EXPECT_TRUE(core.SendRequest(QString::fromUtf8("FT_ABC_REQ_ID"), QString::fromUtf8("ABC_GET"), nodes[0], nodes[1],
                                 nodes[2], nodes[3]));
    EXPECT_EQ(core.GetLastMessage(), text);
    for (S_ROOT_NODE& node : nodes)
        core.ReleaseStruct(node);
}

// Layouts that would copy past the 65535-byte buffers.
const char kOversizedProfile[] = R"INI(
[MessageDatabase]
Enum = ft_abc_req_id_cmd_enum_type: ABC_GET=0 | ABC_SET=1 | ABC_FAR=2 | ABC_BIG=3 | ABC_WIDE=4

[MessageStruct ft_abc_req_id_struct]
Size = 65535
Field = header, bytes, 0, 8
Field = type, uint16, 8
Field = param, bytes, 65530, 4

[MessageStruct abc_far_req_param_struct]
Size = 12
Field = value, uint32, 0

[MessageStruct abc_big_req_param_struct]
Size = 4
Field = value, uint32, 0

[MessageStruct abc_big_req_pdu_struct]
Size = 65530
Field = data, bytes, 0, 65530

[MessageStruct abc_wide_req_param_struct]
Size = 2
Field = value, uint16, 0
)INI";

TEST_F(GpRadioBenchCoreTest, LayoutsThatDoNotFitTheBuffersAreRefusedWithATextAndNothingIsSent)
{
    const int token = ConnectAndLoad(kOversizedProfile);
    CGpRadioBenchCore core;
    ASSERT_TRUE(core.OpenDb(static_cast<std::uint32_t>(token)));
    struct SCase {
        const char* type;
        const char* text;
    };
    for (const SCase& c : {SCase{"ABC_FAR", "The request parameters (12 bytes at 65530) do not fit a request of 65535 bytes"},
                           SCase{"ABC_BIG", "The request PDU of 65530 bytes is larger than 65527 bytes"}}) {
        S_ROOT_NODE nodes[4];
        for (unsigned char kind = 0; kind < 4; ++kind)
            core.GetStructHandle(nodes[kind], QLatin1String(c.type), kind);
        quilsim::ClearJournal();
        EXPECT_FALSE(core.SendRequest(QString::fromUtf8("FT_ABC_REQ_ID"), QLatin1String(c.type), nodes[0], nodes[1],
                                      nodes[2], nodes[3]))
            << c.type;
        EXPECT_EQ(core.GetLastMessage(), QLatin1String(c.text));
        EXPECT_TRUE(EntriesOf("QuilCore_Gprf_SendRequest").empty()) << c.type;
        for (S_ROOT_NODE& node : nodes)
            core.ReleaseStruct(node);
    }
    // A parameter structure that fits is sent.
    S_ROOT_NODE nodes[4];
    core.GetStructHandle(nodes[0], QString::fromUtf8("ABC_WIDE"), 0);
    EXPECT_TRUE(core.SendRequest(QString::fromUtf8("FT_ABC_REQ_ID"), QString::fromUtf8("ABC_WIDE"), nodes[0], nodes[1],
                                 nodes[2], nodes[3]))
        << core.GetLastMessage().toStdString();
    core.ReleaseStruct(nodes[0]);
}

}  // namespace
