// Device type 5: the test operations reach the serial adapter's global adapter (GA_*), which
// answers -3 once no adapter is open.
#include "ZvbCtpSupport.h"

#include "wlan/ctp/CtpGlobalAdapter.h"

#include <functional>

namespace {

// Adds nothing to the base fixture; it gives these tests their own suite name.
class ZvbSerialRouteTest : public CZvbCtpTest
{
};

TEST_F(ZvbSerialRouteTest, TestOperationsGoToTheGlobalAdapter)
{
    // Static, so the lambdas below can use it without a capture.
    static unsigned char mac[6] = {1, 2, 3, 4, 5, 6};
    const struct
    {
        const char* what;
        // Takes the engine as a parameter, so the same operation can run once on an open engine
        // and once on a closed one.
        std::function<int(ULMAX&)> call;
    } cases[] = {
        {"power", [](ULMAX& e) { return e.PLOX_SetTxPowerExtV2(10, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0); }},
        {"DBDC channel", [](ULMAX& e) { return e.PLOX_DBDCSetChannel(0, 6, 0, 0, 0, 0, 0, 0, 0); }},
        {"DBDC TX", [](ULMAX& e) { return e.PLOX_DBDCStartTX(0, 10, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0); }},
        {"DBDC TX stop", [](ULMAX& e) { return e.PLOX_DBDCStopTX(0, 0, 0, 0); }},
        {"DBDC RX", [](ULMAX& e) { return e.PLOX_DBDCStartRXExtV2(0, 0, mac, 0, -1, 0, 1); }},
        {"DBDC RX stop", [](ULMAX& e) { return e.PLOX_DBDCStopRX(0); }},
        {"TX count", [](ULMAX& e) { int c = 0; return e.PLOX_GetTxTransmitted(&c); }},
        {"MAC read", [](ULMAX& e) { unsigned v = 0; return e.PLOX_MacRegRead(0x10, &v); }},
        {"MAC write", [](ULMAX& e) { return e.PLOX_MacRegWrite(0x10, 1); }},
        {"RF read", [](ULMAX& e) { unsigned v = 0; return e.PLOX_RfRegReadV2(0, 0x10, &v); }},
        {"counter reset", [](ULMAX& e) { return e.PLOX_ResetTxRxCounter(); }},
        {"test mode", [](ULMAX& e) { return e.PLOX_CalibrationTestMode(1); }},
        {"eFuse mode type", [](ULMAX& e) { int v = 0; return e.PLOX_CheckefuseModeType(&v); }},
        {"free eFuse blocks", [](ULMAX& e) { unsigned char v = 0; return e.PLOX_GetFreeEfuseBlock(&v); }},
        {"EEPROM", [](ULMAX& e) { std::uint16_t w[8] = {}; return e.PLOX_ReadEEPROM(0, 16, w); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ULMAX engine;
        // Replaces the engine's waiting with nothing, so the cases do not spend real time.
        engine.SetWait([](int) {});
        // Set before the open, since opening has to go to the serial adapter for GA_CurrentAdapter
        // to become non-null.
        engine.PLOX_SetDeviceType(5);
        ASSERT_EQ(engine.PLOX_OpenAdapter(), 1);
        ASSERT_NE(GA_CurrentAdapter(), nullptr);
        // Anything but -3 passes, an operation's own error included: the check is about the route
        // and not the result.
        EXPECT_NE(c.call(engine), -3) << "the open adapter answers";
        engine.PLOX_CloseAdapter();
        // The adapter is global and outlives an engine object, so it must be gone before the
        // second half; otherwise the closed engine would find it open and not answer -3.
        ASSERT_EQ(GA_CurrentAdapter(), nullptr);
        // Without an adapter the global-adapter call answers -3: the operation took that route.
        ULMAX closed;
        closed.PLOX_SetDeviceType(5);
        EXPECT_EQ(c.call(closed), -3);
    }
}

}  // namespace
