#pragma once
// The NR pages' and the NR window's controller: the framework's per-page controller over the NR
// core, with the NR stops (answered as Signal_TestStopDone): the NR test stop of the PUSCH and
// RSRP pages and the multi-RAT V7 stop of the continuous RX and single-tone pages.
#include "framework/shell/CRadioBenchCore.h"

class CNrRadioBenchViewCtrl : public CRadioBenchCore {
    Q_OBJECT
public:
    CNrRadioBenchViewCtrl();
    ~CNrRadioBenchViewCtrl() override;

    void NrTestStop();
    void MMTestStop();

    // The single-tone page's power-detector reading and a PUSCH page's DL frequency (`pageName`
    // says which carrier set-up the core reads): each answers with the page's model carrying the
    // value, or its "Error" / "ERROR" text and the integrity message when the target failed.
    void GetSingleToneTxPdValueStart(std::string request);
    void GetPuschTxDlFreqStart(QString pageName, std::string request);

    // The NR calibration data the pages move through the framework's transfers: the APT profile
    // ("APT Profile") and the RX path loss ("RX PathLoss"), each one item of the NR core, with
    // the core's get and set of the page's selection.
    static SCalDataFamily AptFamily();
    static SCalDataFamily PathLossFamily();

signals:
    void Signal_GetSingleToneTxPdValueDone(std::string resultModel);
    void Signal_GetPuschTxDlFreqDone(std::string resultModel);

private:
    void Stop(bool isNrStop);
};
