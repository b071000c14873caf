#pragma once
// The TD-SCDMA test commands: each sends one device command with the connection context and a
// time-out of 10000 ms and answers 0 when the target accepted it, else 3 (a failed device
// command; the page shows the code's own text).
#include <cstdint>

#include <QString>

#include "Controller/TdscdmaRecords.h"

class CTdscdmaTestItems {
public:
    static constexpr int kTimeoutMs = 10000;

    static int StopTest();
    // Continuous TX and RX on (and off) at a UARFCN.
    static int TxOn(std::uint16_t uarfcn);
    static int TxOff(std::uint16_t uarfcn);
    static int RxOn(std::uint16_t uarfcn);
    static int RxOff(std::uint16_t uarfcn);
    // The TD-SCDMA L1 reset.
    static int ResetTl1();
    // The extended APC command when the record says so, else the plain one.
    static int StartDpchTx(const STdscdmaDpchTxCmd& cmd);
    // The AGC measurement: plain (RSSI in the word's low byte) or extended (its upper 16 bits).
    static int MeasureAgc(const STdscdmaRssiCmd& cmd, STdscdmaRssiResult* result);
    static int MeasureAgcEx(const STdscdmaRssiCmd& cmd, STdscdmaRssiResult* result);
    static int StartAfcControl(const STdscdmaAfcTestCmd& cmd);
    // *value is 0 before the call; its low 16 bits are the register.
    static int ReadRegister(std::uint16_t address, std::uint32_t* value);
    static int WriteRegister(const STdscdmaBBRegWriteCmd& cmd);
    // count RF temperature readings: 0 with their mean (unsigned division) in *average, 3 for a
    // failed call, 203 when the target could not measure.
    static int MeasureRfTemperature(std::uint16_t count, int* average);

    // The temperature ADC of targets that measure through their ADC commands. The channel of
    // the sensor: 0 with *channel, 2 where the target lacks the query, 3 for a failed call
    // (*channel 255 then).
    static int GetTadcChannelIndex(int* channel);
    // count readings on the sensor's channel: 0 with their mean (unsigned division), 3 for a
    // failed call, 203 when the target did not measure; *message says why it failed.
    static int MeasureAdcByChannel(std::uint16_t count, int* average, QString* message);
    // One reading: 0 with it, 3 with the call's result text in *message.
    static int MeasureAdc(int* value, QString* message);
};
