/*
 * Sends single WCDMA commands to the target through the library and computes the AFC start value
 * and slope from two measurements. A command method zeroes its answer record where it has one,
 * makes the library call with the current connection context and turns the outcome into a status
 * code, mostly through WcdmaItemsFinish. Scalar outputs are assigned only once the call has
 * succeeded, while the RSCP methods let the library fill the caller's record directly. Evaluate
 * and SlopeFactor are plain arithmetic and need no connection. Nothing is kept between calls, so
 * the caller carries the measured values from the measurements to Evaluate.
 */
#include "Controller/CWcdmaTestItems.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "Controller/WcdmaLogging.h"
#include "common/CSupportQueryScope.h"
#include "common/QuilErrorCode.h"
#include "connection/CConnectionCtrl.h"
#include "QuilCore.h"

namespace {

// Fetched again for each library call and never cached here, so a command uses the context that is
// current when it is sent.
QuilContext WcdmaItemsCtx()
{
    return CConnectionCtrl::GetConnectionContext();
}

// A command whose answer leads with a status byte: 3 for a library failure, 203 for status 0.
int WcdmaItemsFinish(int result, std::uint8_t status, QString* message)
{
    // The library result is tested first, because the status byte means something only when the
    // call itself succeeded. Success writes nothing to *message, so a caller that wants an empty
    // text then has to clear it beforehand.
    if (result != QUIL_CORE_OK) {
        *message = QStringLiteral("QUIL_RESULT = ") + CWcdmaTestItems::ResultText(result);
        return EQuilAppStatusCode_General_CommandFailed;
    }
    // Only 0 counts as a refusal; any other value passes. As the answer records are zeroed before
    // the call, a status the library did not fill in also ends up here.
    if (status == 0) {
        *message = QStringLiteral("Status Code = %1.(Success status code = 1)").arg(status);
        return EQuilAppStatusCode_Target_L1StatusFailed;
    }
    return EQuilAppStatusCode_Success;
}

// Rounds half away from zero in single precision, as the evaluation keeps its values.
float WcdmaItemsRoundAway(double x)
{
    // The half is added in double and the sum is then narrowed to float, so trunc only has to drop
    // the fraction: 2.4 becomes 2.9 and then 2, while -2.5 becomes -3.0 and stays -3.
    const float rounded = float(x >= 0 ? x + 0.5 : x - 0.5);
    return std::trunc(rounded);
}

// Converts to an integer type with the value held at the type's limits, since casting an
// out-of-range float to an integer is undefined behaviour.
template <typename T>
T WcdmaItemsSaturate(float x)
{
    // NaN fails both comparisons below and would reach the cast, so it is taken out first.
    if (std::isnan(x))
        return 0;
    if (x <= float(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    // The comparison must include equality: for 32 bits the maximum 2147483647 becomes 2147483648
    // as a float, and a value equal to that no longer fits the type.
    if (x >= float(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(x);
}

}  // namespace

QString CWcdmaTestItems::ResultText(int result)
{
    // The library may have no text for a result; the null pointer then becomes an empty string and
    // the message ends after its prefix.
    const char* text = QuilCore_GetErrorText(result);
    return text != nullptr ? QString::fromUtf8(text) : QString();
}

int CWcdmaTestItems::MeasureFreqErr(const URfTestCmdAfc& request, int* freqError, QString* message)
{
    message->clear();
    URfTestResultAfc result;
    std::memset(&result, 0, sizeof result);
    // The library result and the status byte inside the record are two separate outcomes, and both
    // go to WcdmaItemsFinish. On any failure *freqError keeps the caller's value.
    const int answer = QuilCore_WCDMA_AfcControl(WcdmaItemsCtx(), kTimeoutMs, &request, &result);
    const int code = WcdmaItemsFinish(answer, result.status, message);
    if (code == 0)
        *freqError = result.freqErrorHz;
    return code;
}

// Same sequence as MeasureFreqErr with the third generation's request and answer records; a change
// in the handling of one belongs in the other too.
int CWcdmaTestItems::MeasureFreqErrV3(const URfTestCmdAfcV3& request, int* freqError, QString* message)
{
    message->clear();
    URfTestResultAfcV3 result;
    std::memset(&result, 0, sizeof result);
    const int answer = QuilCore_WCDMA_AfcControlV3(WcdmaItemsCtx(), kTimeoutMs, &request, &result);
    const int code = WcdmaItemsFinish(answer, result.status, message);
    if (code == 0)
        *freqError = result.freqErrorHz;
    return code;
}

int CWcdmaTestItems::SetCapId(int capId, QString* message)
{
    message->clear();
    // This command returns no status byte and has its own message prefix, so the outcome is turned
    // into a code here and not in WcdmaItemsFinish.
    const int result = QuilCore_WCDMA_SetCapId(WcdmaItemsCtx(), kTimeoutMs, capId);
    if (result == QUIL_CORE_OK)
        return EQuilAppStatusCode_Success;
    *message = QStringLiteral("Set cap ID failed.\nQUIL_RESULT = ") + ResultText(result);
    return EQuilAppStatusCode_General_CommandFailed;
}

int CWcdmaTestItems::GetMaxCapId()
{
    // "Not supported" is an answer (no cap ID to choose); a failed probe or query is none: the
    // range 0..0 it leaves is a guess, which the page's answer has to say.
    const char* const query = "QUIL_3Grf_GetMaxCapId_r";
    // The probe's result is passed on together with the query's name, and the query itself is sent
    // only when the check comes back as QUIL_CORE_OK.
    if (CSupportQueryScope::CheckSupport(query, QuilCore_IsFunctionSupported(WcdmaItemsCtx(), query, kTimeoutMs)) != QUIL_CORE_OK)
        return 0;
    std::int32_t maxCapId = 0;
    const int result = QUIL_3Grf_GetMaxCapId_r(WcdmaItemsCtx(), kTimeoutMs, &maxCapId);
    if (result != QUIL_CORE_OK) {
        // Records the failure under the same name the probe used, so that this 0 can be told from
        // a target whose largest cap ID really is 0.
        CSupportQueryScope::Record(query, result);
        return 0;
    }
    return maxCapId;
}

int CWcdmaTestItems::MeasureTadc(int version, int count, std::uint16_t* average)
{
    // A count of 0 would divide by zero; the page never offers one.
    if (count < 1 || count > 65535)
        return EQuilAppStatusCode_General_NotExecuted;
    // Both versions deliver a sum, not an average, and share the division at the end. Even 65535
    // readings of 65535 add up to 4294836225, which still fits 32 bits.
    std::uint32_t sum = 0;
    if (version == 1) {
        std::uint8_t handle = 0;
        // The start command supplies the handle that the read command needs, so the two must stay
        // in this order; if the start fails, no read is sent.
        if (QuilCore_WCDMA_TadcStart(WcdmaItemsCtx(), kTimeoutMs, &handle) != QUIL_CORE_OK)
            return EQuilAppStatusCode_General_CommandFailed;
        // The cast to 16 bits loses nothing because the count was limited to 65535 above.
        const URfTestCmdTadcV1 request{handle, 0, std::uint16_t(count)};
        if (QuilCore_WCDMA_TadcRead(WcdmaItemsCtx(), kTimeoutMs, &request, &sum) != QUIL_CORE_OK)
            return EQuilAppStatusCode_General_CommandFailed;
    } else if (version == 2) {
        URfTestResultTadcV2 result;
        std::memset(&result, 0, sizeof result);
        if (QuilCore_WCDMA_TadcMeasureV2(WcdmaItemsCtx(), kTimeoutMs, std::uint32_t(count), &result) != QUIL_CORE_OK)
            return EQuilAppStatusCode_General_CommandFailed;
        // Version 2 carries a status byte and only 1 is accepted, a narrower test than the one for
        // 0 in WcdmaItemsFinish. The sum is taken over only after it. The integer division below
        // drops the remainder: a sum of 1003 over 4 readings gives 250.
        if (result.status != 1)
            return EQuilAppStatusCode_Target_L1StatusFailed;
        sum = result.sum;
    } else {
        return EQuilAppStatusCode_General_NotExecuted;
    }
    *average = static_cast<std::uint16_t>(sum / std::uint32_t(count));
    return EQuilAppStatusCode_Success;
}

int CWcdmaTestItems::SendPrachTx(const URfTestCmdPrachTx& request, QString* message)
{
    message->clear();
    // The answer is large; it lives on the heap, not on a pool thread's stack.
    auto result = std::make_unique<URfTestResultPrachTx>();
    std::memset(result.get(), 0, sizeof *result);
    // The library writes into the heap record, of which only the status is used; the rest is
    // released on return.
    const int answer = QuilCore_WCDMA_StartPrachTx(WcdmaItemsCtx(), kTimeoutMs, &request, result.get());
    return WcdmaItemsFinish(answer, result->status, message);
}

int CWcdmaTestItems::StartDpchTx(bool v7, const URfTestCmdDpchTx& request, QString* message)
{
    message->clear();
    URfTestResultStatus result;
    std::memset(&result, 0, sizeof result);
    // Both commands take the same request and answer records, so the flag changes nothing but the
    // function called.
    const int r = v7 ? QuilCore_WCDMA_StartDpchTxV7(WcdmaItemsCtx(), kTimeoutMs, &request, &result)
                     : QuilCore_WCDMA_StartDpchTx(WcdmaItemsCtx(), kTimeoutMs, &request, &result);
    return WcdmaItemsFinish(r, result.status, message);
}

int CWcdmaTestItems::SetFixPgaGain(bool v3, std::uint16_t gainIndex, QString* message)
{
    message->clear();
    // The older command takes the address of a single byte, so only the low eight bits are sent:
    // 300 would go out as 44. The V3 command receives the full 16-bit value.
    const std::uint8_t index = std::uint8_t(gainIndex & 0xFFu);
    const int result = v3 ? QuilCore_WCDMA_SetFixPgaGainV3(WcdmaItemsCtx(), kTimeoutMs, gainIndex)
                          : QuilCore_WCDMA_SetFixPgaGain(WcdmaItemsCtx(), kTimeoutMs, &index);
    // No status to test: the call's result alone.
    return WcdmaItemsFinish(result, 1, message);
}

int CWcdmaTestItems::FetchPdValue(std::uint16_t tpcIdx, std::int16_t* pdValue, QString* message)
{
    const URfTestCmdPdValue request{tpcIdx, 0};
    URfTestResultPdValue result;
    std::memset(&result, 0, sizeof result);
    // The literal 1 stands in for a status byte, as this method judges the call by the library
    // result alone.
    const int code = WcdmaItemsFinish(QuilCore_WCDMA_GetPdValue(WcdmaItemsCtx(), kTimeoutMs, &request, &result), 1, message);
    if (code == 0)
        *pdValue = result.pdValue;
    return code;
}

int CWcdmaTestItems::AdjustPower(std::int8_t step, std::int16_t* curPower, QString* message)
{
    std::int32_t power = 0;
    const int code =
        WcdmaItemsFinish(QuilCore_WCDMA_TxPowerStep(WcdmaItemsCtx(), kTimeoutMs, std::int32_t(step), &power), 1, message);
    // The library reports 32 bits, of which the low 16 are kept and read as signed: -5 is masked
    // to 65531 and becomes -5 again.
    if (code == 0)
        *curPower = std::int16_t(power & 0xFFFF);
    return code;
}

namespace {

// Keeps the 203 code but removes the text WcdmaItemsFinish wrote for it, so a refused RSCP
// measurement is told by its code alone. The text of a library failure stays.
int WcdmaItemsRscpFinish(int result, const URfTestResultRscp& answer, QString* message)
{
    const int code = WcdmaItemsFinish(result, answer.status, message);
    if (code == EQuilAppStatusCode_Target_L1StatusFailed)
        message->clear();
    return code;
}

}  // namespace

int CWcdmaTestItems::GetRscp(const URfTestCmdRscp& request, URfTestResultRscp* result, QString* message)
{
    message->clear();
    // The caller's own record is the answer buffer, so its earlier contents are lost even when the
    // measurement fails.
    std::memset(result, 0, sizeof *result);
    const int answer = QuilCore_WCDMA_GetRscp(WcdmaItemsCtx(), kTimeoutMs, &request, result);
    return WcdmaItemsRscpFinish(answer, *result, message);
}

int CWcdmaTestItems::GetRscpV3(std::uint16_t dlUarfcn, URfTestResultRscp* result, QString* message)
{
    message->clear();
    std::memset(result, 0, sizeof *result);
    const int answer = QuilCore_WCDMA_GetRscpV3(WcdmaItemsCtx(), kTimeoutMs, dlUarfcn, result);
    return WcdmaItemsRscpFinish(answer, *result, message);
}

int CWcdmaTestItems::Stop(QString* message)
{
    URfTestResultStatus result;
    std::memset(&result, 0, sizeof result);
    // The stop command answers with a status byte as well, so a target can refuse it with 203
    // although the library call succeeded.
    const int answer = QuilCore_WCDMA_TestStop(WcdmaItemsCtx(), kTimeoutMs, &result);
    return WcdmaItemsFinish(answer, result.status, message);
}

int CWcdmaTestItems::SetUbin(bool enter, QString* message)
{
    message->clear();
    // The mode goes out as 1 or 0, and with no status byte in this command the library result
    // alone decides.
    const int result = QuilCore_WCDMA_SetUbinMode(WcdmaItemsCtx(), kTimeoutMs, enter ? 1 : 0);
    if (result == QUIL_CORE_OK)
        return EQuilAppStatusCode_Success;
    *message = QStringLiteral("QUIL_RESULT = ") + ResultText(result);
    return EQuilAppStatusCode_General_CommandFailed;
}

// The table is indexed by the band number itself, so the zeros at 0, 15, 16 and 18 must stay to
// keep later bands in place. For band 1, 900 / 2140 gives about 0.42056.
double CWcdmaTestItems::SlopeFactor(int band)
{
    // 900 MHz over the band's DL frequency in MHz.
    static const double kFactors[] = {0,
                                      0.4205607476635514,   // 1: 2140
                                      0.45918367346938777,  // 2: 1960
                                      0.48846675712347354,  // 3: 1842.5
                                      0.4220398593200469,   // 4: 2132.5
                                      1.0209869540555871,   // 5: 881.5
                                      1.0227272727272727,   // 6: 880
                                      0.3389830508474576,   // 7: 2655
                                      0.9549071618037135,   // 8: 942.5
                                      0.4832474226804124,   // 9: 1862.4
                                      0.4195804195804196,   // 10: 2145
                                      0.6056935190793458,   // 11: 1485.9
                                      1.2211668928086838,   // 12: 737
                                      1.1984021304926764,   // 13: 751
                                      1.1795543905635648,   // 14: 763
                                      0,
                                      0,
                                      1.2162162162162162,   // 17: 740
                                      0,
                                      1.019830028328612};   // 19: 882.5
    // The bound comes from the table's size, so appending a band needs no change here. Negative
    // and too large bands get the same 0 as the gaps.
    if (band < 0 || band >= int(sizeof kFactors / sizeof kFactors[0]))
        return 0;
    return kFactors[band];
}

// Draws a straight line through the two measurements and takes the DAC value where the frequency
// error is 0. With DACs 4000 and 4200 and errors 1000 and -1000, dDac is -200 and dFe is 2000, so
// the DAC becomes 4000 + 100 = 4100. In band 1 the slope is 0.1 / 0.42056 * 4096, about 973.9,
// stored as 974.
int CWcdmaTestItems::Evaluate(const SEvaluation& in, SAfcValues* out, QString* message)
{
    qCDebug(lcWcdmaItems).noquote() << "CWcdmaAfc::Evaluate Afc" << in.afcDac1 << in.afcDac2;
    qCDebug(lcWcdmaItems).noquote() << "CWcdmaAfc::Evaluate m_freqErr" << in.freqError1 << in.freqError2;
    const float factor = float(SlopeFactor(in.band));
    // The comparison with 0 is exact because gaps and out-of-range bands yield a literal 0. It
    // also keeps the slope's division by the factor from dividing by zero.
    if (factor == 0.0f) {
        *message = QStringLiteral("Band%1: It cannot get its slopeFactor to evaluate.").arg(in.band);
        return EQuilAppStatusCode_Target_AfcEvaluationFailed;
    }
    // Held as int because two 16-bit values can differ by up to 65535. dFe divides both formulas,
    // so it must be tested before either.
    const int dFe = int(in.freqError1) - int(in.freqError2);
    if (dFe == 0) {
        *message = QStringLiteral("\"Frequency Error 1\" and \"Frequency Error 2\" must be different!");
        return EQuilAppStatusCode_Target_AfcEvaluationFailed;
    }
    const int dDac = int(in.afcDac1) - int(in.afcDac2);
    const float x = float(double(in.afcDac1) - double(in.freqError1) * double(dDac) / double(dFe));
    // Nearly equal errors can put the crossing far outside 16 bits: DACs 5000 and 4000 with errors
    // 100 and 99 give -95000, which is held at -32768.
    out->initAfcDac = WcdmaItemsSaturate<std::int16_t>(WcdmaItemsRoundAway(double(x)));
    const float y = float(double(dDac) * -1.0 / double(dFe) / double(factor) * 4096.0);
    out->slope = WcdmaItemsSaturate<std::int32_t>(WcdmaItemsRoundAway(double(y)));
    out->stored = true;
    // Equal DACs give a slope of 0, as do quotients that round to 0. The values are already marked
    // as stored, so a caller has to look at that flag and not only at the code.
    if (out->slope == 0) {
        *message = QStringLiteral("After evaluation, Init slop is ZERO. Therefore, tool changes its value to 1.");
        out->slope = 1;
        return EQuilAppStatusCode_Target_AfcEvaluationFailed;
    }
    return EQuilAppStatusCode_Success;
}
