#pragma once
// Common ground of the simulator tests: the shared test base (a fresh simulated target per
// test, configured only by the test) plus ready-made connect requests and a record of what the
// connection manager reported through their callbacks.
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QString>

#include "LinkAuthChallenge.h"
#include "QuilApp.h"
#include "QuilCore.h"
#include "testsupport/CQuilTest.h"

// What the connection manager reported through the callbacks of one connect.
struct SCallbackRecord {
    std::mutex mutex;
    std::uint32_t mask = 0;
    std::vector<std::string> names;  // names of the set bits, in bit order
    std::vector<std::pair<int, int>> progress;
    std::vector<std::thread::id> threads;
    std::vector<std::pair<std::string, void*>> traces;
    std::vector<std::string> messages;
    void Clear();
};

// A smart-phone or feature-phone connect request with everything it points to.
struct SConnectRequest {
    QUIL_SP_Connect_Request sp{};
    QUIL_FP_Connect_Request fp{};
    SP_BOOT_ARG_S bootArg{};
    SP_BOOT_ARG_S_Ptrs bootPtrs{};
    int stopFlag = 0x0FFFFFFF;
    QUIL_Connect_Report report{};
    QuilContext context = nullptr;
    QUIL_Connect_Result result{&report, &context};
};

class CSimFixture : public CQuilTest {
public:
    static SCallbackRecord& Record();

protected:
    void SetUp() override;

    std::unique_ptr<SConnectRequest> SpRequest();
    std::unique_ptr<SConnectRequest> FpRequest();
    int ConnectSp(SConnectRequest& request);
    int ConnectFp(SConnectRequest& request);
    // Connects through the smart-phone module and returns the context (test fails otherwise).
    QuilContext Connect();
};

std::wstring Wide(const QString& text);
