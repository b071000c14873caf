#pragma once
// The WCDMA test commands of the AFC, AFC sweep, TADC, PRACH TX and DPCH TX pages, the UBIN mode set-up
// and the test stop: each sends its device command with the connection context and a time-out
// of 10000 ms and turns the outcome into the suite's code: 0 success, 3 a failed device command
// ("QUIL_RESULT = " and the library's text), 203 a refusal by the target's status byte ("Status
// Code = 0.(Success status code = 1)"). The texts go into the caller's own message, never into
// shared state, so two requests in flight never see each other's texts.
//
// Beside them the AFC evaluation: the initial AFC DAC and the slope word from two measurements.
#include <cstdint>

#include <QString>

#include "QuilCoreWcdmaTest.h"

class CWcdmaTestItems {
public:
    static constexpr int kTimeoutMs = 10000;

    // The AFC measurement of the first and of the third generation; *freqError is the target's
    // on success.
    static int MeasureFreqErr(const URfTestCmdAfc& request, int* freqError, QString* message);
    static int MeasureFreqErrV3(const URfTestCmdAfcV3& request, int* freqError, QString* message);
    // Writes the crystal cap ID; a failure reads "Set cap ID failed.\nQUIL_RESULT = " and the
    // library's text.
    static int SetCapId(int capId, QString* message);
    // The target's largest cap ID; 0 when it has no such query or the query fails.
    static int GetMaxCapId();
    // count readings of the temperature ADC by the TADC version (1: two commands, 2: one with a
    // status); *average is the sum divided by the count. 2 without a device call for another
    // version or a count outside 1 to 65535. Leaves the message alone, as the page reports a
    // TADC failure by its code.
    static int MeasureTadc(int version, int count, std::uint16_t* average);
    static int SendPrachTx(const URfTestCmdPrachTx& request, QString* message);
    // The DPCH transmission: interface 3's command (v7) or the older one.
    static int StartDpchTx(bool v7, const URfTestCmdDpchTx& request, QString* message);
    // The fixed PGA gain list index as one byte, or (v3) as a 16-bit value.
    static int SetFixPgaGain(bool v3, std::uint16_t gainIndex, QString* message);
    // The raw power-detector value (1/32 dB) at a TPC index.
    static int FetchPdValue(std::uint16_t tpcIdx, std::int16_t* pdValue, QString* message);
    // Steps the DPCH power by +1 or -1 dB; *curPower is the power transmitted now.
    static int AdjustPower(std::int8_t step, std::int16_t* curPower, QString* message);
    // The RSCP measurement of the first page (request) or of the third AFC generation's (the DL
    // UARFCN); a refusal by the status byte is 203 without a text.
    static int GetRscp(const URfTestCmdRscp& request, URfTestResultRscp* result, QString* message);
    static int GetRscpV3(std::uint16_t dlUarfcn, URfTestResultRscp* result, QString* message);
    static int Stop(QString* message);
    // Enters (true) or leaves the UBIN mode.
    static int SetUbin(bool enter, QString* message);

    // The AFC evaluation's input and output.
    struct SEvaluation {
        int band = 0;
        std::int16_t afcDac1 = 0;
        std::int16_t afcDac2 = 0;
        std::int16_t freqError1 = 0;
        std::int16_t freqError2 = 0;
    };
    struct SAfcValues {
        std::int16_t initAfcDac = 0;
        std::int32_t slope = 0;
        bool stored = false;  // whether the values are to be kept (also with a slope set to 1)
    };
    // The band's slope factor (900 MHz over the band's DL frequency); 0 for a band without one.
    static double SlopeFactor(int band);
    // 0 with both values stored in *out; 204 with the message and *out untouched for a band
    // without slope factor or equal frequency errors; 204 with the slope set to 1 (and the DAC
    // stored) when the slope comes out 0.
    static int Evaluate(const SEvaluation& in, SAfcValues* out, QString* message);

    // The library's text of a result after "QUIL_RESULT = ".
    static QString ResultText(int result);
};
