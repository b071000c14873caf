#include "cli/CMEIDAction.h"
#include "cli/ConsoleLogging.h"

#include <QDebug>
#include <QStringList>

#include "cores/CC2kCore.h"
#include "cli/MainThreadWait.h"

CMEIDAction::CMEIDAction(QObject* parent) : QObject(parent) {}

bool CMEIDAction::IsSupported()
{
    return SupportStatus().m_status == ERatSupportStatus_Supported;
}

SRatSupportStatus CMEIDAction::SupportStatus()
{
    return CC2kCore::GetInstance()->GetRatSupportStatus();
}

bool CMEIDAction::Start(const QString& meid)
{
    m_refusal.clear();
    CC2kCore* core = CC2kCore::GetInstance();
    core->TriggerResetAction();
    if (core->SetMeidValue(meid) != 0) {
        m_refusal = core->GetLastMessage();
        qCDebug(lcConsole).noquote() << "Set MEID value failed" << m_refusal;
        return false;
    }

    m_isDone = false;
    m_isSuccess = false;
    connect(core, &IRfCoreCalDataOperation::Signal_DownloadToFlashDone, this, &CMEIDAction::Slot_DownloadToFlashDone);
    core->DownloadToFlashStart(QStringList() << QStringLiteral("MEID"));
    ProcessEventsUntil(m_isDone);
    return m_isSuccess;
}

void CMEIDAction::Slot_DownloadToFlashDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult)
{
    disconnect(CC2kCore::GetInstance(), &IRfCoreCalDataOperation::Signal_DownloadToFlashDone, this,
               &CMEIDAction::Slot_DownloadToFlashDone);
    qCDebug(lcConsole) << "Slot_DownloadToFlashDone";
    const SEachItemOperationResult first = itemResult.isEmpty() ? SEachItemOperationResult() : itemResult.first();
    m_isSuccess = isAllSuccess;
    qCDebug(lcConsole).noquote() << "isAllSuccess: " << isAllSuccess << ",  m_itemString: " << first.m_itemName;
    qCDebug(lcConsole).noquote() << "Msg: " << first.m_message;
    m_isDone = true;
}
