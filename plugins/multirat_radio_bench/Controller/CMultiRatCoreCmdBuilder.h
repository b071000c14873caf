#pragma once
// Reads the request part ("memberValue") of a page model as the page packaged it and fills the
// records the device library takes. A missing member reads as 0 (a number) or as position -1 (a
// list choice); the target answers the command.
#include <QJsonObject>
#include <QString>

#include "Controller/CMmrfBenchCapability.h"
#include "QuilCoreMmrfTest.h"

class CMultiRatCoreCmdBuilder {
public:
    // Starts from the previous record. A USID above 0xFF or an address above 0xFFFF does not fit
    // the record: false with *refusal naming the value, and the record is left as it came.
    bool GetMipiCmd(MMRfTestCmdMipiCtrlData* record, const QJsonObject& model, QString* refusal) const;
    MMRfTestCmdQueryCarKitMapping GetQueryCmrCmd(const QJsonObject& model) const;
    MMRfTestCmdSetTas GetTasCmd(const QJsonObject& model) const;
    MMRfTestCmdSetTasV7 GetTasCmdV7(const QJsonObject& model) const;
    // Rows below the TADC count (at most 8), at most 8 values each; the rest stays 0.
    MMRfTestCmdSetTadcSetting GetTadcCalDataCmd(const QJsonObject& model) const;
    MMRfTestCmdGetRfTemp GetTadcMeasureCmd(const QJsonObject& model) const;

    // The RAT mask of the request's RAT type: 1 shifted by its index, 0 for a name outside the table.
    static std::uint16_t RatMaskOf(const QJsonObject& model);

private:
    CMmrfBenchCapability m_mmrfCap;
};
