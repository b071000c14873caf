// The parameter-update core's operations that only the GUI front end uses: reset, RAT support,
// clearing the calibration flag and the back-up to the target's storage.
#include "cores/CParamUpdaterCore.h"

#include <QThreadPool>
#include <QtConcurrentRun>

#include "connection/CConnectionCtrl.h"
#include "nvram/CNvramMan.h"

namespace {

// The RATs of the support answer, in the order the window's buttons read them.
constexpr int kRatSupportOrder[] = {ECalItemCategory_Gsm, ECalItemCategory_Tdscdma, ECalItemCategory_Wcdma,
                                    ECalItemCategory_Lte, ECalItemCategory_C2k,     ECalItemCategory_Nr};

// The order the cores are reset in.
constexpr int kResetOrder[] = {ECalItemCategory_Gsm, ECalItemCategory_Wcdma, ECalItemCategory_Tdscdma,
                               ECalItemCategory_Lte, ECalItemCategory_Nr,    ECalItemCategory_C2k,
                               ECalItemCategory_General};

}  // namespace

void CParamUpdaterCore::Reset()
{
    for (int category : kResetOrder)
        m_cores.cores[category]->TriggerResetAction();
    m_isStop.store(false);
}

void CParamUpdaterCore::WithdrawStop()
{
    for (IRfCoreCalDataOperation* core : CoresInConnectOrder())
        core->SetStop(false);
    m_isStop.store(false);
}

void CParamUpdaterCore::RunFrontEndJob(std::function<void()> job)
{
    // Finished jobs are dropped, so the list holds only what the destructor must wait for.
    for (int i = m_frontEndJobs.size() - 1; i >= 0; --i) {
        if (m_frontEndJobs.at(i).isFinished())
            m_frontEndJobs.removeAt(i);
    }
    m_frontEndJobs.append(QtConcurrent::run(QThreadPool::globalInstance(), std::move(job)));
}

void CParamUpdaterCore::GetRatSupportInfoStart()
{
    RunFrontEndJob([this] {
        SRatSupportInfo info;
        for (int category : kRatSupportOrder) {
            SRatSupportEntry& entry = info.m_rat[info.m_count];
            entry.m_category = category;
            entry.m_categoryName = CalItemCategoryNames[category].first;
            entry.m_status = m_cores.cores[category]->GetRatSupportStatus();
            ++info.m_count;
        }
        emit Signal_GetRatSupportInfoDone(info);
    });
}

void CParamUpdaterCore::ClearCalibrationFlagStart()
{
    RunFrontEndJob([this] {
        CNvramMan nvramMan;
        const QUIL_RESULT result = nvramMan.ClearCalibrationFlag();
        emit Signal_ClearCalibrationFlagDone(result);
    });
}

void CParamUpdaterCore::BackupToStorageStart()
{
    RunFrontEndJob([this] {
        const QUIL_RESULT result = m_backupMan.BackupToStorage();
        emit Signal_BackupToStorageDone(result);
    });
}

bool CParamUpdaterCore::IsNeedDb()
{
    return !CConnectionCtrl::IsC2kModemActive();
}
