#pragma once
// Turns a C2K page's model (JSON) into the records the C2K test operations and the items take.
// Every member value is a text: integers are read in base 10, reals in the C number format, list
// members as the position of their text in the list the page offers (-1 when absent, kept in the
// field's width: 255 or 65535); a missing member reads as 0. Nothing is reported, nothing is
// sent and the caller's model is never changed.
#include <QJsonObject>
#include <QString>

#include "Controller/C2kTestRecords.h"
#include "items/c2k/CC2kPathLoss.h"
#include "items/c2k/CC2kTpc.h"
#include "QuilCoreC2k.h"
#include "items/c2k/CC2kTadc.h"

class CC2kCoreCmdBuilder {
public:
    // Test requests.
    C2kTestCmdRx GetRxTestCmd(QJsonObject request) const;
    C2kTestCmdTx GetTxTestCmd(QJsonObject request) const;
    C2kTestCmdAfc GetAfcTestCmd(QJsonObject request) const;
    C2kTestCmdNsft GetNsftTestCmd(QJsonObject request) const;
    C2kTestCmdDumpIq GetDumpIqCmd(QJsonObject request) const;
    // Written field by field over `into` (the reserved bytes keep what it held).
    void GetFhcConfigCmd(QJsonObject request, C2kTestFhcConfig* into) const;
    C2kTestCmdBsiRead GetBsiReadCmd(QJsonObject request) const;
    C2kTestCmdBsiWrite GetBsiWriteCmd(QJsonObject request) const;
    C2kTestCmdMipiRead GetMipiReadCmd(QJsonObject request) const;
    C2kTestCmdMipiWrite GetMipiWriteCmd(QJsonObject request) const;
    C2kTestCmdBpiRead GetBpiReadCmd(QJsonObject request) const;
    C2kTestCmdBpiWrite GetBpiWriteCmd(QJsonObject request) const;

    // Calibration data of the AFC and temperature ADC pages.
    QUIL_C2K_AfcBlock GetAfcCalDataCmd(QJsonObject page) const;
    QUIL_C2K_AfcV1 GetAfcCalDataCmdV3(QJsonObject page) const;
    QUIL_C2K_AfcCoefBlock GetAfcCoefficientCmd(QJsonObject page) const;
    // The main table (response group 2) and the second RF IC's (group 3).
    QUIL_C2K_TadcBlock GetTadcCalDataCmd(QJsonObject page) const;
    QUIL_C2K_TadcBlock GetTadcSecondCalDataCmd(QJsonObject page) const;
    // The item's record with the page's temperatures and RFIC 0's ADC values; the other RFICs
    // keep the item's values.
    C2kTadcTableV3 GetTadcCalDataCmdV3(QJsonObject page, C2kTadcTableV3 current) const;

    // The RX path-loss page's values of paths 0 to pathNum - 1 into the band's records in place:
    // the temperatures, the channels and temperature row tempIndex of the power mode's table;
    // everything else keeps its value. The caller keeps pathNum at 1 to 3 and tempIndex at 0 to 7.
    void GetUpdatedRxPathlossDataV3(QUIL_C2K_PathLossV1* records, QJsonObject& page, int pathNum, int tempIndex,
                                    int powerMode) const;
    void GetUpdatedRxPathlossDataV1(QUIL_C2K_PathLossOld* records, QJsonObject& page, int pathNum, int tempIndex,
                                    int powerMode) const;

    // The DPD and TPC pages of V3 into the record of the page's RF mode, in place: the PA levels,
    // the lists and the temperature row of the page's index ("paGainTempIdx", "tempIndex");
    // everything else keeps its value. False (nothing written) for an index outside 0 to 7.
    bool GetUpdatedDpdCalDataV3(QUIL_C2K_DpdRecord* records, QJsonObject& page) const;
    bool GetUpdatedTpcCalDataV3(QUIL_C2K_TpcV1* records, QJsonObject& page) const;
    // The DC-DC levels by temperature (groups 12 and 13); the record's first word is kept.
    void GetUpdatedTpcPaBiasDataV3(QUIL_C2K_TpcDcDcV1* records, QJsonObject& page) const;
    // The TPC page of V1 and V2 into the band's record: PA settings, coupler losses, and of the
    // page's RF mode the channels, temperatures and the compensation row of the page's
    // temperature index. False, nothing written, for a temperature index outside 0 to 7.
    bool GetUpdatedTpcCalDataV1(C2kTpcDataV1* data, QJsonObject& page) const;
    // The TPC page of V0 into the band's record (no selector: the whole record).
    void GetUpdatedTpcCalDataV0(C2kTpcDataV0* data, QJsonObject& page) const;
    // The RX path-loss page of V0 into the band's record, for the first pathNum paths (at most 2).
    void GetUpdatedRxPathlossDataV0(C2kRxPathLossDataV0* data, QJsonObject& page, int pathNum) const;
    // Table tableIdx of the band's four sections from groups 1 to 8 (the control words in the
    // page's display mode, HEX or decimal; frequency and USID decimal); the other tables stay.
    // False, nothing written, for a table index outside 0 to 4.
    bool GetMipiCalDataCmd(C2kTestResultMIPIData* data, QJsonObject& page) const;
    // The FHC page of V3 into the band's TPC record of the page's RF mode: the PA levels (as the
    // TPC page's) and the channel list from txFreq; every other field keeps its value.
    void GetUpdatedFhcDataV3(QUIL_C2K_TpcV1* records, QJsonObject& page) const;
    // The same of V1 and V2: the PA settings and the EVDO channel list.
    void GetUpdatedFhcDataV1(C2kTpcDataV1* data, QJsonObject& page) const;
    // The same of V0: the PA settings and the gain compensation's channel list.
    void GetUpdatedFhcDataV0(C2kTpcDataV0* data, QJsonObject& page) const;

    // 4096 / slope rounded half away from zero (the inverse slope the item keeps); 0 for a slope
    // of 0 or no number; a quotient beyond 16 bits saturates.
    static std::int16_t SlopeToInverse(const QString& slope);
    // Whether a page's slope text has an inverse slope word that shows it: a slope of 0 (or one
    // that is no number) has none, as no word's slope is 0, and is refused before anything is
    // stored. The word 0 a Read shows as "inf" goes back as 0.
    static bool HasSlopeWord(const QString& slope);
    // Position of a list member's current value in the list the page offers; -1 when none.
    static int GetUiIndexByMemberValue(QJsonObject& model, const QString& memberValuePath);
};
