#pragma once
// Turns the JSON request of an LTE test page of generation V7 into the device record of its
// command, by the rules of CLteCoreCmdBuilder. V7 pages keep frequencies in kHz.
#include <QJsonObject>

#include "Controller/ILteCmdCapability.h"
#include "QuilCoreLteTest.h"

class CLteCoreCmdBuilderV7 {
public:
    ERfTestCmd_StartContRxV7_ReqParam GetContRxTestCmdV7(QJsonObject page, ILteCmdCapability* capability) const;
    ERfTestCmdAfcControl GetAfcTestCmdV7(QJsonObject page) const;
};
