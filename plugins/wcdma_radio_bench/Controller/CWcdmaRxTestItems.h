#pragma once
// The WCDMA receive commands of the RSSI and continuous RX pages: the RSSI measurement of every
// interface generation, the RX gain calculation, the continuous reception and the RX path and
// bandwidth settings. As CWcdmaTestItems: the connection context, a time-out of 10000 ms, 0
// success, 3 a failed device command ("QUIL_RESULT = " and the library's text), 203 a refusal by
// the answer's status byte ("Status Code = 0.(Success status code = 1)"); texts go into the
// caller's message only.
#include <cstdint>

#include <QString>

#include "QuilCoreWcdmaRx.h"

class CWcdmaRxTestItems {
public:
    static int GetRssi(const URfTestCmdRssi& request, URfTestResultRSSI* result, QString* message);
    static int GetRssiLpm(const URfTestCmdRssiLpm& request, URfTestResultRSSI* result, QString* message);
    // Both paths; the answer has no status byte.
    static int GetRssiElna(const URfTestCmdRssiDual& request, URfTestResultELNARSSI* result, QString* message);
    static int GetRssiV3(const URfTestCmdRssiV3& request, URfTestResultRssiV3* result, QString* message);
    static int GetRssiV5(const URfTestCmdRssiV5& request, URfTestResultRssiV3* result, QString* message);
    static int GetRssiV7(const URfTestCmdRssiV7& request, URfTestResultRssiV7* result, QString* message);
    static int GetRxGainCalculationV3(const URfTestCmdRxGainCalcV3& request, URfTestResultRxGainCalc* result,
                                      QString* message);
    static int GetRxGainCalculationV5(const URfTestCmdRxGainCalcV5& request, URfTestResultRxGainCalc* result,
                                      QString* message);
    static int GetRxGainCalculationV7(const URfTestCmdRxGainCalcV7& request, URfTestResultRxGainCalc* result,
                                      QString* message);
    static int StartContRx(const URfTestCmdRssi& request, QString* message);
    static int StartContRxLpm(const URfTestCmdRssiLpm& request, QString* message);
    static int StartContRxDual(const URfTestCmdRssiDual& request, QString* message);
    // 1 main, 2 diversity.
    static int SetRxPath(int path, QString* message);
    // true: the 5 MHz channel.
    static int SetRxBandwidth(bool fiveMhz, QString* message);
};
