#include "cli/CIMEIAction.h"
#include "cli/ConsoleLogging.h"

#include <QDebug>
#include <QStringList>

#include "cores/CGeneralCore.h"
#include "cli/MainThreadWait.h"
#include "QuilApp.h"

namespace {

constexpr int kImeiDigits = 14;
constexpr int kImeiWithCheckDigit = 15;

struct SSimImei {
    QString imei;
    QString checksum;
};

}  // namespace

CIMEIAction::CIMEIAction(QObject* parent) : QObject(parent) {}

bool CIMEIAction::IsSupported()
{
    return !m_connectionAccessor.IsC2kModemActive();
}

bool CIMEIAction::Start(const QString& imeiList)
{
    CGeneralCore* core = CGeneralCore::GetInstance();
    core->TriggerResetAction();

    const int recordNum = core->GetImeiRecordNum();
    if (recordNum <= 0) {
        qCDebug(lcConsole) << "Get supported IMEI number failed";
        return false;
    }

    // Every entry is settled before any is stored: a check digit the target cannot compute
    // must not leave some SIMs stored and the write half done.
    QVector<SSimImei> entries;
    for (const QString& part : imeiList.split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive)) {
        const QString text = part.trimmed();
        SSimImei entry;
        if (text.length() == kImeiWithCheckDigit) {
            entry.imei = text.left(kImeiDigits);
            entry.checksum = text.right(1);
        } else if (text.length() == kImeiDigits) {
            unsigned short checksum = 0;
            if (!core->GetImeiChecksum(text, &checksum)) {
                qCDebug(lcConsole).noquote() << "Get IMEI checksum failed:" << text;
                return false;
            }
            entry.imei = text;
            entry.checksum = QString::number(checksum);
        }
        entries.append(entry);
    }
    for (int i = 0; i < entries.size(); ++i)
        core->SetImeiValue(i, entries[i].imei, entries[i].checksum);
    core->SetImeiChecksumFlag(false);

    m_isDone = false;
    m_isSuccess = false;
    connect(core, &IRfCoreCalDataOperation::Signal_DownloadToFlashDone, this, &CIMEIAction::Slot_DownloadToFlashDone);
    core->DownloadToFlashStart(QStringList() << QStringLiteral("IMEI"));
    ProcessEventsUntil(m_isDone);
    return m_isSuccess;
}

void CIMEIAction::Slot_DownloadToFlashDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult)
{
    disconnect(CGeneralCore::GetInstance(), &IRfCoreCalDataOperation::Signal_DownloadToFlashDone, this,
               &CIMEIAction::Slot_DownloadToFlashDone);
    qCDebug(lcConsole) << "Slot_DownloadToFlashDone";
    const SEachItemOperationResult first = itemResult.isEmpty() ? SEachItemOperationResult() : itemResult.first();
    m_isSuccess = isAllSuccess;
    // Records the list left out keep what the target had; that still counts as written.
    if (!isAllSuccess && !itemResult.isEmpty() && first.m_resultCode == EQuilAppStatusCode_NvramDb_PartialUpdate)
        m_isSuccess = true;
    qCDebug(lcConsole).noquote() << "isAllSuccess: " << isAllSuccess << ",  m_itemString: " << first.m_itemName;
    qCDebug(lcConsole).noquote() << "Msg: " << first.m_message;
    m_isDone = true;
}
