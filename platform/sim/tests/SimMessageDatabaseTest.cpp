// The modem message database and the general-purpose RF request: opening by the host's
// database token, the built-in example's enumerations and structures, field kinds, texts,
// formats and choices, a profile's own database, and the loop-back answer to a request.
#include <cstring>
#include <vector>

#include "QuilCoreGprf.h"
#include "SimFixture.h"

namespace {

class SimMessageDatabaseTest : public CSimFixture {
protected:
    // Connects and loads a modem database; returns its status, the token the host hands over.
    int ConnectAndLoad(const std::string& profile = std::string())
    {
        if (!profile.empty())
            UseProfile(profile);
        m_ctx = Connect();
        char version[128] = {};
        EXPECT_EQ(QuilCore_GetTargetVersion(m_ctx, 10000, version, sizeof version), 0);
        const QString path =
            WriteFile(QString::fromUtf8("md.db"), QByteArray("[Database]\nVersion = ") + QByteArray(version) + "\n");
        int status = 0;
        EXPECT_EQ(QuilCore_LoadModemDatabase(m_ctx, path.toUtf8().constData(), 0, 0, &status), 0);
        return status;
    }

    void OpenDefault()
    {
        const int status = ConnectAndLoad();
        m_db = QuilCore_MsgDb_Open(static_cast<std::uint32_t>(status));
        ASSERT_NE(m_db, nullptr);
    }

    void TearDown() override
    {
        QuilCore_MsgDb_ReleaseStruct(&m_struct);
        QuilCore_MsgDb_Close(&m_db);
        CSimFixture::TearDown();
    }

    QUIL_MSGFIELD Field(const char* name)
    {
        QUIL_MSGFIELD root = QuilCore_MsgDb_GetRootField(m_struct, 0);
        for (int i = 0; i < QuilCore_MsgDb_GetChildCount(root); ++i) {
            QUIL_MSGFIELD child = QuilCore_MsgDb_GetChildField(root, i);
            if (std::strcmp(QuilCore_MsgDb_GetFieldName(child), name) == 0)
                return child;
        }
        return nullptr;
    }

    std::string Text(QUIL_MSGFIELD field, const std::uint8_t* buffer)
    {
        return QuilCore_MsgDb_GetFieldValueText(m_db, field, buffer);
    }

    QuilContext m_ctx = nullptr;
    QUIL_MSGDB m_db = nullptr;
    QUIL_MSGSTRUCT m_struct = nullptr;
};

TEST_F(SimMessageDatabaseTest, OpensOnlyFromTheTokenOfTheLoadedDatabase)
{
    EXPECT_EQ(QuilCore_MsgDb_Open(1), nullptr);  // no connection
    const int status = ConnectAndLoad();
    ASSERT_NE(status, 0);
    EXPECT_EQ(QuilCore_MsgDb_Open(0), nullptr);
    EXPECT_EQ(QuilCore_MsgDb_Open(static_cast<std::uint32_t>(status + 1)), nullptr);
    m_db = QuilCore_MsgDb_Open(static_cast<std::uint32_t>(status));
    ASSERT_NE(m_db, nullptr);
    const auto opens = EntriesOf("QuilCore_MsgDb_Open");
    ASSERT_EQ(opens.size(), 4u);
    EXPECT_EQ(opens[0].result, QUIL_CORE_NOT_CONNECTED);
    EXPECT_EQ(opens[2].result, QUIL_CORE_DB_NOT_LOADED);
    EXPECT_EQ(opens[3].result, QUIL_CORE_OK);
    // Without a database nothing is found.
    EXPECT_EQ(QuilCore_MsgDb_GetStructHandle(nullptr, "abc_get_req_param_struct"), nullptr);
    EXPECT_EQ(QuilCore_MsgDb_GetMessageIdCount(nullptr, "FT_MESSAGE_ID"), 0);
}

TEST_F(SimMessageDatabaseTest, TheBuiltInExampleHasItsMessagesTypesAndLayouts)
{
    OpenDefault();
    std::vector<std::string> ids;
    for (int i = 0; i < QuilCore_MsgDb_GetMessageIdCount(m_db, "FT_MESSAGE_ID"); ++i)
        ids.push_back(QuilCore_MsgDb_GetMessageIdName(m_db, "FT_MESSAGE_ID", i));
    EXPECT_EQ(ids, (std::vector<std::string>{"FT_ABC_REQ_ID", "FT_ABC_CNF_ID", "FT_LOOP"}));
    EXPECT_EQ(QuilCore_MsgDb_GetEnumValue(m_db, "FT_MESSAGE_ID", "FT_ABC_CNF_ID"), 101);
    EXPECT_EQ(QuilCore_MsgDb_GetEnumValue(m_db, "FT_MESSAGE_ID", "FT_LOOP"), 102);
    ASSERT_EQ(QuilCore_MsgDb_GetEnumItemCount(m_db, "ft_abc_req_id_cmd_enum_type"), 2);
    EXPECT_STREQ(QuilCore_MsgDb_GetEnumItemName(m_db, "ft_abc_req_id_cmd_enum_type", 1), "ABC_SET");
    EXPECT_EQ(QuilCore_MsgDb_GetEnumValue(m_db, "ft_abc_req_id_cmd_enum_type", "ABC_SET"), 1);
    EXPECT_EQ(QuilCore_MsgDb_GetEnumItemName(m_db, "ft_abc_req_id_cmd_enum_type", 2), nullptr);

    struct SCase {
        const char* structure;
        const char* field;
        int offset;
        int size;
    };
    for (const SCase& c : {SCase{"ft_abc_req_id_struct", "type", 8, 2}, SCase{"ft_abc_req_id_struct", "param", 12, 12},
                           SCase{"ft_abc_cnf_id_struct", "param", 12, 12},
                           SCase{"abc_get_req_param_struct", "channel", 2, 2},
                           SCase{"abc_get_req_param_struct", "count", 8, 4}, SCase{"abc_set_cnf_param_struct", "value", 0, 4},
                           SCase{"abc_get_req_param_struct", "nothing", -1, 0}}) {
        EXPECT_EQ(QuilCore_MsgDb_GetFieldOffset(m_db, c.structure, c.field), c.offset) << c.structure << c.field;
        EXPECT_EQ(QuilCore_MsgDb_GetFieldSize(m_db, c.structure, c.field), c.size) << c.structure << c.field;
    }
    EXPECT_EQ(QuilCore_MsgDb_GetStructSizeByName(m_db, "abc_get_req_pdu_struct"), 10);
    EXPECT_EQ(QuilCore_MsgDb_GetStructSizeByName(m_db, "abc_set_req_pdu_struct"), 0);
    EXPECT_EQ(QuilCore_MsgDb_GetStructHandle(m_db, "abc_set_req_pdu_struct"), nullptr);
}

TEST_F(SimMessageDatabaseTest, FieldsShowAndTakeValuesInTheirFormats)
{
    OpenDefault();
    m_struct = QuilCore_MsgDb_GetStructHandle(m_db, "abc_get_req_param_struct");
    ASSERT_NE(m_struct, nullptr);
    ASSERT_EQ(QuilCore_MsgDb_GetStructSize(m_struct), 12);
    std::vector<std::uint8_t> buffer(12, 0);
    QUIL_MSGFIELD root = QuilCore_MsgDb_GetRootField(m_struct, 0);
    EXPECT_STREQ(QuilCore_MsgDb_GetFieldName(root), "abc_get_req_param_struct");
    EXPECT_EQ(QuilCore_MsgDb_GetFieldKind(m_db, root), 'S');
    ASSERT_EQ(QuilCore_MsgDb_GetChildCount(root), 4);

    QUIL_MSGFIELD mode = Field("mode");
    QUIL_MSGFIELD channel = Field("channel");
    EXPECT_EQ(QuilCore_MsgDb_GetFieldKind(m_db, mode), 'C');
    EXPECT_EQ(QuilCore_MsgDb_GetFieldKind(m_db, channel), 'E');
    ASSERT_EQ(QuilCore_MsgDb_GetFieldEnumCount(mode), 3);
    EXPECT_STREQ(QuilCore_MsgDb_GetFieldEnumItem(mode, 2), "MODE_BX");

    std::uint8_t layoutChanged = 7;
    EXPECT_EQ(QuilCore_MsgDb_SetFieldValueText(buffer.data(), &layoutChanged, m_db, channel, "36"), 1);
    EXPECT_EQ(layoutChanged, 0);
    EXPECT_EQ(buffer[2], 0x24);
    EXPECT_EQ(buffer[3], 0x00);
    EXPECT_EQ(Text(channel, buffer.data()), "36");
    QuilCore_MsgDb_SetFieldDisplayFormat(channel, 'H');
    EXPECT_EQ(Text(channel, buffer.data()), "0x0024");
    EXPECT_EQ(QuilCore_MsgDb_SetFieldValueText(buffer.data(), nullptr, m_db, channel, "0x0100"), 1);
    EXPECT_EQ(buffer[3], 0x01);
    // A refused text leaves the buffer as it was.
    EXPECT_EQ(QuilCore_MsgDb_SetFieldValueText(buffer.data(), nullptr, m_db, channel, "70000"), 0);
    EXPECT_EQ(buffer[3], 0x01);
    EXPECT_EQ(QuilCore_MsgDb_SetFieldValueText(buffer.data(), nullptr, m_db, mode, "MODE_B"), 1);
    EXPECT_EQ(buffer[0], 1);
    EXPECT_EQ(Text(mode, buffer.data()), "MODE_B");
    // Shown in hex, a choice still takes the items of its own list, and hex numbers.
    QuilCore_MsgDb_SetFieldDisplayFormat(mode, 'H');
    EXPECT_EQ(QuilCore_MsgDb_SetFieldValueText(buffer.data(), nullptr, m_db, mode, "MODE_BX"), 1);
    EXPECT_EQ(buffer[0], 2);
    EXPECT_EQ(Text(mode, buffer.data()), "0x02");
    EXPECT_EQ(QuilCore_MsgDb_SetFieldValueText(buffer.data(), nullptr, m_db, mode, "0x01"), 1);
    EXPECT_EQ(buffer[0], 1);
    EXPECT_EQ(QuilCore_MsgDb_SetFieldValueText(buffer.data(), nullptr, m_db, mode, "MODE_C"), 0);
    EXPECT_EQ(buffer[0], 1);
    QuilCore_MsgDb_SetFieldDisplayFormat(mode, 'D');

    EXPECT_EQ(QuilCore_MsgDb_IsFieldModified(channel), 0);
    QuilCore_MsgDb_SetFieldModified(channel, 1);
    EXPECT_EQ(QuilCore_MsgDb_IsFieldModified(channel), 1);
    // A fresh instance has fresh marks and formats.
    QUIL_MSGSTRUCT other = QuilCore_MsgDb_GetStructHandle(m_db, "abc_get_req_param_struct");
    QUIL_MSGFIELD otherChannel = QuilCore_MsgDb_GetChildField(QuilCore_MsgDb_GetRootField(other, 0), 1);
    EXPECT_EQ(QuilCore_MsgDb_IsFieldModified(otherChannel), 0);
    EXPECT_EQ(Text(otherChannel, buffer.data()), "256");
    QuilCore_MsgDb_ReleaseStruct(&other);
    EXPECT_EQ(other, nullptr);
}

const char kOwnDatabase[] = R"INI(
[MessageDatabase]
BuiltIn = false
Enum = FT_MESSAGE_ID: FT_XY_REQ_ID=7 | FT_XY_CNF_ID=8
Enum = ft_xy_req_id_cmd_enum_type: XY_ONE=0x10005

[MessageStruct ft_xy_req_id_struct]
Size = 16
Field = header, bytes, 0, 8
Field = type, uint8, 8
Field = param, bytes, 12, 4

[MessageStruct xy_one_req_param_struct]
Size = 4
Union = sel, 0, 4
Field = sel.a.wide, uint32, 0
Field = sel.b.lo, uint16, 0
Field = sel.b.hi, uint16, 2
)INI";

TEST_F(SimMessageDatabaseTest, AProfileReplacesTheExampleAndAChoiceChangesTheLayout)
{
    const int status = ConnectAndLoad(kOwnDatabase);
    m_db = QuilCore_MsgDb_Open(static_cast<std::uint32_t>(status));
    ASSERT_NE(m_db, nullptr);
    EXPECT_EQ(QuilCore_MsgDb_GetMessageIdCount(m_db, "FT_MESSAGE_ID"), 2);
    EXPECT_EQ(QuilCore_MsgDb_GetEnumValue(m_db, "ft_xy_req_id_cmd_enum_type", "XY_ONE"), 0x10005);
    EXPECT_EQ(QuilCore_MsgDb_GetStructSizeByName(m_db, "abc_get_req_param_struct"), 0);
    m_struct = QuilCore_MsgDb_GetStructHandle(m_db, "xy_one_req_param_struct");
    ASSERT_NE(m_struct, nullptr);
    QUIL_MSGFIELD sel = Field("sel");
    EXPECT_EQ(QuilCore_MsgDb_GetFieldKind(m_db, sel), 'C');
    ASSERT_EQ(QuilCore_MsgDb_GetChildCount(sel), 1);
    std::uint8_t buffer[4] = {};
    std::uint8_t layoutChanged = 0;
    EXPECT_EQ(QuilCore_MsgDb_SetFieldValueText(buffer, &layoutChanged, m_db, sel, "b"), 1);
    EXPECT_EQ(layoutChanged, 1);
    QUIL_MSGFIELD alternative = QuilCore_MsgDb_GetChildField(sel, 0);
    EXPECT_STREQ(QuilCore_MsgDb_GetFieldName(alternative), "b");
    EXPECT_EQ(QuilCore_MsgDb_GetChildCount(alternative), 2);
}

class SimGprfSendTest : public SimMessageDatabaseTest {
protected:
    // A request of ABC_GET as a tool builds it, with a PDU of pduSize bytes when above 0.
    void Build(int pduSize)
    {
        m_local.assign(QUIL_GPRF_BUFFER_SIZE, 0);
        m_peer.assign(QUIL_GPRF_BUFFER_SIZE, 0);
        m_local[0] = 1;
        m_local[2] = 24;
        m_local[6] = 100;
        const std::uint8_t param[12] = {1, 0, 36, 0, 0xF6, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0};
        std::memcpy(m_local.data() + 12, param, sizeof param);
        m_request = SGprfRequest{100, 101, 0, m_local.data(), 24, nullptr, 0};
        if (pduSize > 0) {
            m_peer[0] = static_cast<std::uint8_t>(pduSize);
            m_peer[2] = 1;
            for (int i = 0; i < pduSize; ++i)
                m_peer[8 + i] = static_cast<std::uint8_t>(0xA0 + i);
            m_request.peerBuf = m_peer.data();
            m_request.peerBufLen = static_cast<std::uint32_t>(pduSize + 8);
        }
        m_cnfLocal.assign(QUIL_GPRF_BUFFER_SIZE, 0);
        m_cnfPeer.assign(QUIL_GPRF_BUFFER_SIZE, 0);
        m_confirm = SGprfConfirm{m_cnfLocal.data(), QUIL_GPRF_BUFFER_SIZE, m_cnfPeer.data(), QUIL_GPRF_BUFFER_SIZE};
    }

    std::vector<std::uint8_t> m_local, m_peer, m_cnfLocal, m_cnfPeer;
    SGprfRequest m_request{};
    SGprfConfirm m_confirm{};
};

TEST_F(SimGprfSendTest, TheTargetLoopsTheParametersAndThePduBackAndJournalsTheRequest)
{
    OpenDefault();
    Build(10);
    ASSERT_EQ(QuilCore_Gprf_SendRequest(m_ctx, QUIL_GPRF_TIMEOUT_MS, &m_request, &m_confirm), 0);
    EXPECT_EQ(m_cnfLocal[0], 1);
    EXPECT_EQ(m_cnfLocal[6], 101);
    EXPECT_EQ(0, std::memcmp(m_cnfLocal.data() + 12, m_local.data() + 12, 12));
    EXPECT_EQ(0, std::memcmp(m_cnfPeer.data(), m_peer.data(), 18));
    const auto sends = EntriesOf("QuilCore_Gprf_SendRequest");
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].timeoutMs, 10000);
    EXPECT_EQ(sends[0].detail, "req=100;cnf=101;type=0;local=24;peer=18;peerhdr=0a00010000000000");
}

TEST_F(SimGprfSendTest, MalformedRequestsAreRefusedAndNothingIsWritten)
{
    OpenDefault();
    struct SCase {
        const char* what;
        void (*spoil)(SGprfRequest&, std::vector<std::uint8_t>& local, std::vector<std::uint8_t>& peer);
        int result;
    };
    const SCase cases[] = {
        {"unknown message", [](SGprfRequest& r, auto&, auto&) { r.reqId = 55; }, QUIL_CORE_NOT_SUPPORTED},
        {"wrong size", [](SGprfRequest& r, auto&, auto&) { r.localParamLen = 20; }, QUIL_CORE_INVALID_ARGUMENT},
        {"no header", [](SGprfRequest&, auto& local, auto&) { local[0] = 0; }, QUIL_CORE_INVALID_ARGUMENT},
        {"type disagrees", [](SGprfRequest& r, auto&, auto&) { r.cmdType = 1; }, QUIL_CORE_INVALID_ARGUMENT},
        {"pdu length", [](SGprfRequest&, auto&, auto& peer) { peer[0] = 11; }, QUIL_CORE_INVALID_ARGUMENT},
        {"pdu too long", [](SGprfRequest& r, auto&, auto&) { r.peerBufLen = 70000; }, QUIL_CORE_INVALID_ARGUMENT},
    };
    for (const SCase& c : cases) {
        Build(10);
        c.spoil(m_request, m_local, m_peer);
        EXPECT_EQ(QuilCore_Gprf_SendRequest(m_ctx, QUIL_GPRF_TIMEOUT_MS, &m_request, &m_confirm), c.result) << c.what;
        EXPECT_EQ(m_cnfLocal[0], 0) << c.what;
    }
    Build(0);
    m_confirm.localParamLen = 10;
    EXPECT_EQ(QuilCore_Gprf_SendRequest(m_ctx, QUIL_GPRF_TIMEOUT_MS, &m_request, &m_confirm),
              QUIL_CORE_BUFFER_TOO_SMALL);
    EXPECT_EQ(QuilCore_Gprf_SendRequest(nullptr, QUIL_GPRF_TIMEOUT_MS, &m_request, &m_confirm), QUIL_CORE_NOT_CONNECTED);
    ASSERT_TRUE(quilsim::SetFaults("QuilCore_Gprf_SendRequest=5"));
    Build(0);
    EXPECT_EQ(QuilCore_Gprf_SendRequest(m_ctx, QUIL_GPRF_TIMEOUT_MS, &m_request, &m_confirm), QUIL_CORE_TIMEOUT);
}

}  // namespace
