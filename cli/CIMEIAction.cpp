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
    m_refusal.clear();
    CGeneralCore* core = CGeneralCore::GetInstance();
    core->TriggerResetAction();

    const int recordNum = core->GetImeiRecordNum();
    if (recordNum <= 0) {
        qCDebug(lcConsole) << "Get supported IMEI number failed";
        return false;
    }
    // An entry beyond the target's records would be left out of the write without a word.
    const QStringList parts = imeiList.split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
    int used = parts.size();
    while (used > 0 && parts.at(used - 1).trimmed().isEmpty())
        --used;
    if (used > recordNum) {
        m_refusal = QStringLiteral("The IMEI list has %1 entries; the target has %2 IMEI records.")
                        .arg(QString::number(used), QString::number(recordNum));
        qCDebug(lcConsole).noquote() << m_refusal;
        return false;
    }

    // Every entry is settled before any is stored: a check digit the target cannot compute
    // must not leave some SIMs stored and the write half done.
    QVector<SSimImei> entries;
    for (int sim = 0; sim < used; ++sim) {
        const QString text = parts.at(sim).trimmed();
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
        } else if (!text.isEmpty()) {
            m_refusal = QStringLiteral("IMEI %1 of SIM%2 has %3 characters; an IMEI record takes 14 digits and a "
                                       "check digit.")
                            .arg(text, QString::number(sim + 1), QString::number(text.length()));
            qCDebug(lcConsole).noquote() << m_refusal;
            return false;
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
