#pragma once
// The GSM test commands the bench core sends, each on the connection the host handed over and
// with the library's time-out: 0 on success, else 3 (EQuilAppStatusCode_General_CommandFailed)
// with "QUIL_RESULT = " and the library's text for its result in *message (cleared first).
#include <cstdint>

#include <QString>

#include "QuilCoreGsmTest.h"

namespace gsm_test_commands {

constexpr int kTimeoutMs = 10000;
constexpr int kPmTimeoutMs = 20000;

int SetBandSelection(bool isPcs1900, QString* message);
int SetAfcSineWaveDetection(bool on, QString* message);
int StartAfcTest(const RfAfc_Req& request, RfAfc_Cnf* result, QString* message);
int StartNormalTx(const RfNormalTx_Req& request, QString* message);
// The continuous-TX command the target supports: 2 the newer, 1 the older, 0 none; -1 when its
// support query failed. An answer is kept with the handset's capability answers, until those
// are read afresh.
int ContTxVersion();
// The newer command with the request, the older with its record; 2 (nothing sent) for version 0.
int StartContTx(int version, const RfContTx_Req& request, QString* message);
int StartContRx(const RfContRx_Req& request, QString* message);
// The power measurement: with the forced TLF path, the IF one (with its flag) or the normal one.
enum class EPm { Normal, If, Sawless };
int StartPm(EPm kind, const RfPmIf_Req& request, RfPm_Cnf* result, QString* message);
// The V5 continuous reception; the V5 measurement (IF with a flag other than 0), the answer
// zeroed first.
int StartContRxV5(const RfContRx_Req_V5& request, QString* message);
int StartPmV5(const RfPmIf_Req_V5& request, RfPm_Cnf_V5* result, QString* message);
// The V5 RX gain calculation; the answer is zeroed first.
int CalculateRxGainV5(const RfRxGainCalculate_Req_V5& request, RfRxGainCalculate_Cnf_V5* result, QString* message);
// The newer multi-slot command where the target has it, else the older one's record.
int StartMultiSlotTx(const RfMultiSlotTx_Req& request, QString* message);
// The band's rollback of GMSK or EPSK schemes.
int SetTxRollback(bool epsk, const SGsmBandTxRollback& rollback, QString* message);
// The older multi-slot record: the newer one's first 38 bytes.
RfMultiSlotTxOld_Req ToOlderMultiSlotTx(const RfMultiSlotTx_Req& request);
// The average of `count` temperature ADC readings: the sensor's channel ("Get the TADC channel
// failed", 3), the sum ("Get the ADC measure sum failed", 3), a status other than 0 (203 with
// the status); the newer command's one reading ("QUIL_RESULT = ...", 3).
int ReadTadcValue(unsigned count, std::uint16_t* value, QString* message);
int ReadTadcValueEx(std::uint16_t* value, QString* message);
// The halt (its answer tells nothing), then the stop.
int StopTest(QString* message);

}  // namespace gsm_test_commands
