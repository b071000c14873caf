// Modem queries and switching, on the default phone and on a dual-modem phone.
#include "SimFixture.h"

#include "sim/base/CSimState.h"

namespace {

// Drives the modem calls of the C interface on a connection made by the fixture and checks return
// codes, output values and version texts. A test that wants another handset hands over a profile
// text before it connects, and the text below is shared by three of them. Its two modems differ in
// service type, channel index and number of images, so an answer taken from the wrong modem shows
// up as a wrong number. The last test adds a state folder and changes it from a second state
// object, as another program would.
const char kDualModem[] = R"(
[Target]
Modems = 2
[Modem0]
ServiceType = 1
ChannelIndex = 0
SoftwareVersion0 = LTE.V1
[Modem1]
ServiceType = 3
ChannelIndex = 2
Images = 3
SoftwareVersion0 = C2K.IMG0
SoftwareVersion1 = C2K.IMG1
SoftwareVersion2 = C2K.IMG2
)";

}  // namespace

using SimModem = CSimFixture;

TEST_F(SimModem, DefaultPhoneHasOneModemOfOneImage)
{
    const QuilContext ctx = Connect();
    // Both start at values the first check of each would reject, so a call that returns 0 without
    // writing its output is noticed.
    int value = -1;
    bool flag = true;
    EXPECT_EQ(QuilConn_GetMdNum(ctx, &value), 0);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(QuilConn_GetMdNumMdType(ctx, 0, &value), 0);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(QuilConn_GetMdActiveIdx(ctx, &value), 0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(QuilConn_GetMdSrv(ctx, 0, &value), 0);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(QuilConn_GetMdMultiSup(ctx, &flag), 0);
    EXPECT_FALSE(flag);
    EXPECT_EQ(QuilConn_GetMdMultiMdTypeSup(ctx, &flag), 0);
    EXPECT_FALSE(flag);
    // Switching to the modem already active succeeds, even on a phone that reports no multi-modem
    // support.
    EXPECT_EQ(QuilConn_SwitchModem(ctx, 0), 0);
    // Index 1 is one past the only modem. The answer is an invalid argument, while an existing
    // modem on a target without switching gives "not supported".
    EXPECT_EQ(QuilConn_SwitchModem(ctx, 1), QUIL_CONN_INVALID_ARGUMENT);
    EXPECT_EQ(QuilConn_GetMdSrv(ctx, 1, &value), QUIL_CONN_INVALID_ARGUMENT);
    EXPECT_EQ(QuilConn_GetMdNum(ctx, nullptr), QUIL_CONN_INVALID_ARGUMENT);
}

TEST_F(SimModem, DualModemQueriesAndSwitching)
{
    UseProfile(kDualModem);
    const QuilContext ctx = Connect();
    int value = -1;
    bool flag = false;
    EXPECT_EQ(QuilConn_GetMdNum(ctx, &value), 0);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(QuilConn_GetMdMultiSup(ctx, &flag), 0);
    EXPECT_TRUE(flag);
    EXPECT_EQ(QuilConn_GetMdMultiMdTypeSup(ctx, &flag), 0);
    EXPECT_TRUE(flag);
    EXPECT_EQ(QuilConn_GetMdSrv(ctx, 1, &value), 0);
    EXPECT_EQ(value, 3);
    // The channel index (2) differs from the modem's own index (1), so returning the index by
    // mistake would fail here.
    EXPECT_EQ(QuilConn_GetMdChIdx(ctx, 1, &value), 0);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(QuilConn_GetMdNumMdType(ctx, 1, &value), 0);
    EXPECT_EQ(value, 3);

    char version[128];
    // Modem 0 is still active, so the C2K query is refused; the same call works once modem 1 is
    // active.
    EXPECT_EQ(QuilCore_C2K_GetTargetVersion(ctx, 5000, version, sizeof(version)), QUIL_CORE_NOT_SUPPORTED);

    ASSERT_EQ(QuilConn_SwitchModem(ctx, 1), 0);
    EXPECT_EQ(QuilConn_GetMdActiveIdx(ctx, &value), 0);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(QuilCore_C2K_GetTargetVersion(ctx, 5000, version, sizeof(version)), 0);
    EXPECT_STREQ(version, "C2K.IMG0");

    // The arguments are modem, then image: image 2 of modem 1 is its third and last.
    ASSERT_EQ(QuilConn_SwitchModemType(ctx, 1, 2), 0);
    EXPECT_EQ(QuilConn_GetMdActiveMdTypeIdxByMdIdx(ctx, 1, &value), 0);
    EXPECT_EQ(value, 2);
    // The general version query follows the active modem and that modem's active image: modem 1,
    // image 2, hence SoftwareVersion2.
    EXPECT_EQ(QuilCore_GetTargetVersion(ctx, 10000, version, sizeof(version)), 0);
    EXPECT_STREQ(version, "C2K.IMG2");

    // Switching modems keeps each modem's own image.
    ASSERT_EQ(QuilConn_SwitchModem(ctx, 0), 0);
    EXPECT_EQ(QuilConn_GetMdActiveMdTypeIdxByMdIdx(ctx, 0, &value), 0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(QuilConn_GetMdActiveMdTypeIdxByMdIdx(ctx, 1, &value), 0);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(QuilCore_GetTargetVersion(ctx, 10000, version, sizeof(version)), 0);
    EXPECT_STREQ(version, "LTE.V1");

    // Modem 1 has images 0 to 2, so 3 is the first index out of range; the next two calls do the
    // same for the modem index, at both ends.
    EXPECT_EQ(QuilConn_SwitchModemType(ctx, 1, 3), QUIL_CONN_INVALID_ARGUMENT);
    EXPECT_EQ(QuilConn_SwitchModemType(ctx, 2, 0), QUIL_CONN_INVALID_ARGUMENT);
    EXPECT_EQ(QuilConn_SwitchModemType(ctx, -1, 0), QUIL_CONN_INVALID_ARGUMENT);
    // "LTE.V1" needs 7 bytes with its terminator, so 3 are too few.
    EXPECT_EQ(QuilCore_GetTargetVersion(ctx, 10000, version, 3), QUIL_CORE_BUFFER_TOO_SMALL);
}

TEST_F(SimModem, SwitchingIsRefusedWhenTheTargetCannotDoIt)
{
    // The second [Target] section adds to the first: Modems = 2 still holds, and the two switches
    // override what would follow from two modems and three images.
    UseProfile(std::string(kDualModem) + "[Target]\nMultiModem = false\nMultiImage = false\n");
    const QuilContext ctx = Connect();
    EXPECT_EQ(QuilConn_SwitchModem(ctx, 1), QUIL_CONN_NOT_SUPPORTED);
    // Image 0 of modem 0 is already active, so this succeeds although switching images is turned
    // off.
    EXPECT_EQ(QuilConn_SwitchModemType(ctx, 0, 0), 0);
    int value = -1;
    EXPECT_EQ(QuilConn_GetMdActiveIdx(ctx, &value), 0);
    EXPECT_EQ(value, 0);
}

TEST_F(SimModem, SupportProbeAnswersFromTheFunctionList)
{
    // Repeated Supported lines add up, Unsupported wins over Supported (QUIL_B_r), and with such a
    // list a name on neither line (QUIL_D_r) is refused.
    UseProfile("[Functions]\nSupported = QUIL_A_r, QUIL_B_r\nSupported = QUIL_C_r\nUnsupported = QUIL_B_r\n");
    const QuilContext ctx = Connect();
    EXPECT_EQ(QuilCore_IsFunctionSupported(ctx, "QUIL_A_r", 3000), 0);
    EXPECT_EQ(QuilCore_IsFunctionSupported(ctx, "QUIL_C_r", 3000), 0);
    EXPECT_EQ(QuilCore_IsFunctionSupported(ctx, "QUIL_B_r", 3000), QUIL_CORE_NOT_SUPPORTED);
    EXPECT_EQ(QuilCore_IsFunctionSupported(ctx, "QUIL_D_r", 3000), QUIL_CORE_NOT_SUPPORTED);
    EXPECT_EQ(QuilCore_IsFunctionSupported(ctx, nullptr, 3000), QUIL_CORE_INVALID_ARGUMENT);
    EXPECT_EQ(QuilCore_IsFunctionSupported(nullptr, "QUIL_A_r", 3000), QUIL_CORE_NOT_CONNECTED);
}

TEST(SimErrorText, EveryCodeHasAText)
{
    EXPECT_STREQ(QuilCore_GetErrorText(0), "Success");
    EXPECT_STREQ(QuilCore_GetErrorText(QUIL_CORE_DB_MISMATCH), "Modem database does not match the target software");
    EXPECT_STREQ(QuilCore_GetErrorText(QUIL_CONN_AUTH_FAILED), "Link authentication failed");
    EXPECT_STREQ(QuilCore_GetErrorText(31), "Back-up not supported by the target");
    // A number without a text of its own, positive or negative, gets the fallback text rather than
    // a null pointer.
    EXPECT_STREQ(QuilCore_GetErrorText(12345), "Unknown error");
    EXPECT_STREQ(QuilCore_GetErrorText(-1), "Unknown error");
}

// Two programs on one handset (one state folder): another program's modem switch does not move
// this connection's active modem, so its writes stay on the modem it switched to itself.
TEST_F(SimModem, AnotherProgramsSwitchLeavesThisConnectionsModem)
{
    UseProfile(kDualModem);
    UseStateFolder();
    const QuilContext ctx = Connect();
    ASSERT_EQ(QuilConn_SwitchModem(ctx, 0), 0);

    // A second state object on the same folder plays the other program within this process.
    CSimState other;
    QString error;
    ASSERT_TRUE(other.Open(StateDir(), &error)) << error.toStdString();
    ASSERT_TRUE(other.SetIntValue(QString::fromUtf8("Modems"), QString::fromUtf8("ActiveModem"), 1));
    // This program's next change of the folder reads what the other one left there.
    const QString filter = WriteFile("filter.bin", "filter");
    ASSERT_EQ(QuilConn_SetFilterToTarget(ctx, filter.toUtf8().constData()), 0);

    int active = -1;
    EXPECT_EQ(QuilConn_GetMdActiveIdx(ctx, &active), 0);
    EXPECT_EQ(active, 0);
    // The folder still tells the next connection where the last switch left the handset.
    EXPECT_EQ(other.IntValue(QString::fromUtf8("Modems"), QString::fromUtf8("ActiveModem"), 0), 1);
}
