// The commands the calibration-data cores send themselves: the TD-SCDMA UBIN mode switch,
// refused like a device, kept in the target's state, failed on request.
#include <QFile>

#include "QuilCoreRat.h"
#include "QuilSimControl.h"
#include "SimFixture.h"

namespace {

const char kUbinTarget[] = "[Modem0]\nRats = GSM, TDSCDMA\n[Capability.TDSCDMA]\nUbinMode = true\n";

class SimRatCoresTest : public CSimFixture {
protected:
    int Switch(QuilContext ctx, QUIL_TdsUbinMode mode, int timeoutMs = 10000)
    {
        return JQD_UBIN_MODE_SETUP_r(ctx, timeoutMs, &mode);
    }
    std::string LastDetail() const
    {
        const auto entries = EntriesOf("JQD_UBIN_MODE_SETUP_r");
        return entries.empty() ? std::string() : entries.back().detail;
    }
};

TEST_F(SimRatCoresTest, EntersAndLeavesUbinModeAndRemembersIt)
{
    UseProfile(kUbinTarget);
    quilsim::SetStateDir(TempPath("state").toStdString());
    QuilContext ctx = Connect();
    ASSERT_EQ(Switch(ctx, QUIL_TDS_UBIN_MODE_ENTER), 0);
    EXPECT_EQ(LastDetail(), "md=0;mode=1;was=0");
    // Entering again only sets the mode word again.
    ASSERT_EQ(Switch(ctx, QUIL_TDS_UBIN_MODE_ENTER), 0);
    EXPECT_EQ(LastDetail(), "md=0;mode=1;was=1");

    QFile state(TempPath("state/target-state.ini"));
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    const QByteArray text = state.readAll();
    state.close();
    EXPECT_TRUE(text.contains("[TDSCDMA]")) << text.constData();
    EXPECT_TRUE(text.contains("UbinMode0 = 1") || text.contains("UbinMode0=1")) << text.constData();
    EXPECT_TRUE(text.contains("UbinEntries0 = 1") || text.contains("UbinEntries0=1")) << text.constData();

    ASSERT_EQ(Switch(ctx, QUIL_TDS_UBIN_MODE_LEAVE), 0);
    EXPECT_EQ(LastDetail(), "md=0;mode=0;was=1");
}

TEST_F(SimRatCoresTest, RefusesLikeADevice)
{
    struct SCase {
        const char* what;
        std::string profile;
        int mode;  // -1: null pointer
        int timeoutMs;
        int result;
        const char* detail;
    };
    const SCase cases[] = {
        {"modem without TD-SCDMA", "[Capability.TDSCDMA]\nUbinMode = true\n", 1, 10000, 4, "md=0;rat=TDSCDMA:absent"},
        {"target without UBIN mode", "[Modem0]\nRats = TDSCDMA\n", 1, 10000, 4, "md=0;mode=1;ubin=absent"},
        {"function not offered", std::string(kUbinTarget) + "[Functions]\nUnsupported = JQD_UBIN_MODE_SETUP_r\n", 1, 10000,
         4, "md=0;function=unsupported"},
        {"unknown mode", kUbinTarget, 2, 10000, 2, "md=0;mode=2"},
        {"null mode", kUbinTarget, -1, 10000, 2, "md=0;mode=null"},
        {"negative time-out", kUbinTarget, 1, -1, 2, "md=0;timeout=-1"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        UseProfile(c.profile);
        QuilContext ctx = Connect();
        quilsim::ClearJournal();
        const int result = c.mode < 0 ? JQD_UBIN_MODE_SETUP_r(ctx, c.timeoutMs, nullptr)
                                      : Switch(ctx, static_cast<QUIL_TdsUbinMode>(c.mode), c.timeoutMs);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(LastDetail(), c.detail);
    }
    // A value the profile's reader cannot take is refused when the profile is loaded.
    std::string error;
    EXPECT_FALSE(quilsim::LoadProfileText("[Modem0]\nRats = TDSCDMA\n[Capability.TDSCDMA]\nUbinMode = maybe\n", &error));
    EXPECT_NE(error.find("[Capability.TDSCDMA] UbinMode expects true or false, not 'maybe'"), std::string::npos) << error;
}

TEST_F(SimRatCoresTest, NeedsAConnection)
{
    UseProfile(kUbinTarget);
    EXPECT_EQ(Switch(nullptr, QUIL_TDS_UBIN_MODE_ENTER), 3);
}

TEST_F(SimRatCoresTest, FailsOnRequestFromTheKthCall)
{
    UseProfile(kUbinTarget);
    QuilContext ctx = Connect();
    ASSERT_TRUE(quilsim::SetFaults("JQD_UBIN_MODE_SETUP_r=7@2"));
    EXPECT_EQ(Switch(ctx, QUIL_TDS_UBIN_MODE_ENTER), 0);
    EXPECT_EQ(Switch(ctx, QUIL_TDS_UBIN_MODE_LEAVE), 7);
    EXPECT_EQ(LastDetail(), "fault=injected");
}

}  // namespace
