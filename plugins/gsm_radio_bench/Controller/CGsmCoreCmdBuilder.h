#pragma once
// Turns the request part of a GSM test page's model into the records the target's test commands
// take. Member values are texts: a missing member or one that is no number reads as 0; a list
// position is the value's place in the list its widget offers (-1 when not offered). Records are
// zero-filled before any field is written.
#include <QJsonObject>

#include "Controller/GsmCalRecords.h"
#include "Controller/GsmMultiSlotTxRecords.h"
#include "QuilCoreGsmTest.h"
#include "QuilCoreGsmTxItems.h"
#include "items/gsm/CGsmApcGmsk.h"

// How the target keeps its power-control values: the 5x5 battery compensation with eight
// thresholds (else the band record's 3x3 one with four), the EPSK PCL DACs and sub-band weights
// in 1/8 steps (TX PCL version 1, which also has the PA bias tables), the EPSK and the GMSK
// battery compensation offset by 4096 in 1/8 dB (else Q14), and the GMSK level word's low DC
// offset and lowest power.
struct SGsmApcFormat {
    bool extendedSet = false;
    bool txPclVersion1 = false;
    bool apcVersion1 = false;
    bool apcExtension = false;
    bool packed = false;
    static SGsmApcFormat OfTarget();
};

// One band's EPSK power-control values as the EPSK page shows them: the band's ramp table, its
// inter-slot lowest DAC, its PA bias table (shared by GSM450 and GSM850) and its 25 values of the
// 5x5 battery compensation.
struct SGsmEpskApcBand {
    QUIL_GsmRampTable table{};
    std::uint16_t interslotLowestDac = 0;
    QUIL_GsmPaVbiasEntryV1 paBias[QUIL_GSM_PA_VBIAS_ENTRIES_V1] = {};
    std::uint16_t battery5x5[QUIL_GSM_APC_BATTERY_5X5] = {};
};

class CGsmCoreCmdBuilder {
public:
    // Continuous transmission: the ARFCN, the burst type and modulation by their list positions
    // (the pattern only with the "Pattern" burst type, position 4), the power level, switch 1.
    static RfContTx_Req GetContTxCmd(const QJsonObject& model);
    // Continuous reception: the ARFCN, the gain in 1/8 dB (the integer x 8), switch 1.
    static RfContRx_Req GetContRxCmd(const QJsonObject& model);
    // The graphic ramp pages' values merged into the band's table: the 16 PCL DACs ("pclDac16" is
    // entry 0) and the two ramps into the selected PCL's profile (none when the band has no such
    // PCL); everything else as it was.
    static QUIL_GsmRampTable GetRampCmd(const QJsonObject& model, QUIL_GsmRampTable table);
    // The inter-slot ramp page's four profiles, from the page alone (values outside 0 to 255
    // bounded, missing ones 0).
    static void GetInterSlotRampCmd(const QJsonObject& model, std::uint8_t (&ramps)[4][16]);
    // Power measurement: the ARFCN, samples per frame, gain x 8, frames = PM count / samples per
    // frame (0 for no sample per frame), and the IF flag.
    static RfPmIf_Req GetPmIfCmd(const QJsonObject& model);
    // The V5 receive records' codes: antenna "Main" 1, "Div" 2, any other text 3; LNA mode
    // "UTRA_HIGH" 1 to "BYPASS_LOW" 6, any other text 0 (exact comparisons).
    static int GetAntennaCode(const QString& antenna);
    static int GetLnaMode(const QString& mode);
    // The V5 RX gain calculator: band index, antenna code and the two paths' LNA modes (path A
    // the main mode unless the antenna is "Div", path B the diversity mode unless it is "Main").
    static RfRxGainCalculate_Req_V5 GetRxGainCalculatorCmdV5(const QJsonObject& model);
    // The V5 receptions and measurements: band, ARFCN, antenna code, and per path the gain x 8
    // (toward zero, low 16 bits) and LNA mode by the same two-path rule. The burst-mode reception
    // is a measurement of 2000 frames of one sample.
    // The V5 receive gains (dB, "mainGain" and "divGain") go to the records in 1/8 dB, 16 bits:
    // false with *message for one that is no finite number or does not fit (the builders then
    // send 0 for it).
    static bool CheckRxGainsV5(const QJsonObject& model, QString* message);
    static RfContRx_Req_V5 GetContRxCmdV5(const QJsonObject& model);
    static RfPm_Req_V5 GetBurstContRxCmdV5(const QJsonObject& model);
    static RfPmIf_Req_V5 GetPmIfCmdV5(const QJsonObject& model);
    // Fixed-point forms of a page value x (the fraction dropped toward zero): Q3 x * 8, offset Q3
    // x * 8 + 4096 + 0.5, Q14 x * 16384 + 0.5, a loss x * 8 in a signed byte, a PA gain x * 32.
    static int Q3(double x);
    static int OffsetQ3(double x);
    static int Q14(double x);
    static std::int8_t Loss(double x);
    static int PaGain(double x);

    // The RX path-loss page's columns merged into the band's table in the layout's byte order
    // (the V5 page: group 1 the main path, group 2 the diversity path); bytes no column names keep
    // their content, entries the page lacks read 0.
    static agcPathLoss_T GetPathlossCmd(const QJsonObject& model, const agcPathLoss_T& current);
    static agcPathLossV2_T GetPathlossCmdV2(const QJsonObject& model, const agcPathLossV2_T& current);
    static agcPathLossV3_T GetPathlossCmdV3(const QJsonObject& model, const agcPathLossV3_T& current);
    static agcPathLossOneBandV5_T GetPathlossCmdV5(const QJsonObject& model, const agcPathLossOneBandV5_T& current);

    // The multi-slot TX page's rollback for 2 to 5 slots ("2tRollbackGmsk" ... of its response).
    static void GetGmskTxRollbackCmd(const QJsonObject& model, std::int8_t (&values)[4]);
    static void GetEpskTxRollbackCmd(const QJsonObject& model, std::int8_t (&values)[4]);

    // The GMSK and EPSK APC pages' values merged into the band's data: DC offsets (the low one and
    // the lowest power only in the packed format) and TX AFC offset, PCL DACs, the selected PCL's
    // ramps, the eleven sub-band weightings and the 3x3 battery compensation; the EPSK page also
    // the inter-slot lowest DAC and, with TX PCL version 1, the band's PA bias table.
    static CGsmApcGmsk::SBand GetGmskApcCmd(const QJsonObject& model, CGsmApcGmsk::SBand current,
                                            const SGsmApcFormat& format);
    static SGsmEpskApcBand GetEpskApcCmd(const QJsonObject& model, SGsmEpskApcBand current, const SGsmApcFormat& format);
    // The band's 25 values of the 5x5 battery compensation ("volTemp00" to "volTemp44" of group 6
    // on the GMSK page, group 7 on the EPSK page).
    static void GetGmskBatteryCompensationCmd(const QJsonObject& model, std::uint16_t* band25, const SGsmApcFormat& format);
    static void GetEpskBatteryCompensationCmd(const QJsonObject& model, std::uint16_t* band25, const SGsmApcFormat& format);

    // The burst type of a burst text: "AB" 0, "All 0" 1, "All 1" 2, "NB (TSC)" 4, "Fixed (TSC)" 6,
    // "Fixed All 0 (TSC)" 7, "Fixed Alter Bits (TSC)" 8, "Fixed All 1 (TSC)" 9, "OE Pattern (TSC)"
    // 10, every other text (also "Pattern") 5.
    static int GetBurstType(const QString& text);
    // The multi-slot TX page: the slots of the mask ("tsMask0" .. "tsMask3" of group 2 reading
    // "true"), each slot's PCL (group 4) and code scheme (its group-3 list position + 1); a slot in
    // the mask with an EPSK scheme (11 or more) asks for the EPSK rollback, any other for the
    // GMSK one, each with the band's four values of the page's response.
    static SGsmMultiSlotTxCmd GetMultiSlotTxCmd(const QJsonObject& model);
    // The TX level page with EPSK: slot 0 only, the page's PCL and code scheme ("MCS5" 11 ..) in
    // every slot.
    static RfMultiSlotTx_Req GetEpskTxLevelCmd(const QJsonObject& model);
    // The TX level page otherwise: one normal burst at the page's PCL.
    static RfNormalTx_Req GetTxLevelCmd(const QJsonObject& model);

    // The older command's record: the newer one's fields but the power level.
    static RfContTxEx_Req ToOlderContTx(const RfContTx_Req& request);
};
