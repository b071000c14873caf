// The TD-SCDMA UBIN mode switch: one call each way, true only when the target took it.
#include "items/tdscdma/CTdscdmaUbin.h"
#include "CTdscdmaItemsTestBase.h"

using namespace tdscdma_items_test;

namespace {

class TdscdmaUbinTest : public CTdscdmaItemsTestBase {};

}  // namespace

TEST_F(TdscdmaUbinTest, EntersAndLeavesWithOneCallEach)
{
    ConnectFresh(TdsProfile("UbinMode = true\n"));
    CTdscdmaUbin ubin;
    EXPECT_TRUE(ubin.Init());
    EXPECT_TRUE(ubin.Deinit());
    const auto calls = EntriesOf("JQD_UBIN_MODE_SETUP_r");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].timeoutMs, 10000);
    EXPECT_NE(calls[0].detail.find("mode=1;was=0"), std::string::npos) << calls[0].detail;
    EXPECT_NE(calls[1].detail.find("mode=0;was=1"), std::string::npos) << calls[1].detail;

    InjectFaults("JQD_UBIN_MODE_SETUP_r=5");
    EXPECT_FALSE(ubin.Init());
    EXPECT_FALSE(ubin.Deinit());
    // A target without UBIN mode refuses the switch.
    ConnectFresh(TdsProfile("UbinMode = false\n"));
    EXPECT_FALSE(ubin.Init());
}
