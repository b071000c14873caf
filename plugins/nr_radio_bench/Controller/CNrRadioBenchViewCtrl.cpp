#include "Controller/CNrRadioBenchViewCtrl.h"

#include "Controller/CNrBenchCore.h"
#include "common/CalItemNames.h"

CNrRadioBenchViewCtrl::CNrRadioBenchViewCtrl() : CRadioBenchCore(CNrBenchCore::GetInstance()) {}

CNrRadioBenchViewCtrl::~CNrRadioBenchViewCtrl()
{
    // The jobs emit this controller's signals.
    WaitForJobs();
}

void CNrRadioBenchViewCtrl::NrTestStop()
{
    Stop(true);
}

void CNrRadioBenchViewCtrl::MMTestStop()
{
    Stop(false);
}

void CNrRadioBenchViewCtrl::Stop(bool isNrStop)
{
    RunTestStop([isNrStop] {
        const CNrBenchCore::SResult r = CNrBenchCore::GetInstance()->RunNrTestStop(isNrStop);
        return SEachItemOperationResult{QString(), r.code, r.message};
    });
}

void CNrRadioBenchViewCtrl::GetSingleToneTxPdValueStart(std::string request)
{
    RunJob([this, request] {
        emit Signal_GetSingleToneTxPdValueDone(CNrBenchCore::GetInstance()->RunPdValue(request).model);
    });
}

void CNrRadioBenchViewCtrl::GetPuschTxDlFreqStart(QString pageName, std::string request)
{
    RunJob([this, pageName, request] {
        emit Signal_GetPuschTxDlFreqDone(CNrBenchCore::GetInstance()->RunDlFrequency(pageName, request).model);
    });
}

namespace {

CRadioBenchCore::SCalDataFamily NrFamily(const char* name, int itemRow,
                                         std::string (CNrBenchCore::*get)(const std::string&),
                                         void (CNrBenchCore::*set)(const std::string&))
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QLatin1String(name);
    family.core = [] { return static_cast<IRfCoreCalDataOperation*>(CNrBenchCore::GetInstance()); };
    family.items = [itemRow](IRfCoreCalDataOperation*) {
        return QStringList{NrCalItemList[itemRow].m_itemName};
    };
    family.getData = [get](IRfCoreCalDataOperation*, const std::string& page) {
        return (CNrBenchCore::GetInstance()->*get)(page);
    };
    family.setData = [set](IRfCoreCalDataOperation*, const std::string& page) {
        (CNrBenchCore::GetInstance()->*set)(page);
    };
    return family;
}

}  // namespace

CRadioBenchCore::SCalDataFamily CNrRadioBenchViewCtrl::AptFamily()
{
    return NrFamily("APT Profile", 1, &CNrBenchCore::GetAptCalibrationData, &CNrBenchCore::SetAptCalibrationData);
}

CRadioBenchCore::SCalDataFamily CNrRadioBenchViewCtrl::PathLossFamily()
{
    return NrFamily("RX PathLoss", 0, &CNrBenchCore::GetPathLossCalibrationData,
                    &CNrBenchCore::SetPathLossCalibrationData);
}
