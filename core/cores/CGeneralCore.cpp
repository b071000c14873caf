#include "cores/CGeneralCore.h"
#include "cores/CoresLogging.h"

#include <cstring>

#include <QDebug>

#include "common/CalItemNames.h"
#include "common/QuilAssert.h"
#include "common/TIniFile.h"

namespace {

// Indexes of the general item list.
enum EGeneralItem {
    kGeneralImei = 0,
    kGeneralBarcode = 1,
    kGeneralGpsCoClock = 2,
    kGeneralMultiRatTadc = 3,
    kGeneralMmrfAfc = CGeneralCore::kMmrfAfcItem,
    kGeneralMmrfSelfCal = 5,
    kGeneralItemCount
};
static_assert(kGeneralItemCount == kGeneralCalItemCount, "one index per item of the general list");

const IRfCoreCalDataOperation::SCoreTexts kGeneralCoreTexts = {
    {"[CGeneralCore]UploadFromFlashInternal---itemCount", "UploadFromFlashInternal()",
     "[CGeneralCore]UploadFromFlashInternal()--", "[CGeneralCore] action stop()"},
    {"[CGeneralCore] DownloadToFlashInternal--- itemCount", "[CGeneralCore] DownloadToFlashInternal()",
     "[CGeneralCore]DownloadToFlashInternal()--", "[CGeneralCore] action stop()"},
    {"[CGeneralCore] SaveToFileInternal--- itemCount", "[CGeneralCore] SaveToFileInternal()",
     "[CGeneralCore] SaveToFileInternal---", "[CGeneralCore] action stop()"},
    {"[CGeneralCore] LoadFromFileInternal--- itemCount", "[CGeneralCore] LoadFromFileInternal()",
     "[CGeneralCore] LoadFromFileInternal---", "[CGeneralCore] action stop()"},
};

}  // namespace

CGeneralCore::CGeneralCore() : IRfCoreCalDataOperation(kGeneralCoreTexts)
{
    InitAllItems();
}

void CGeneralCore::InitAllItems()
{
    // The items are members; only the name map and the results are (re)built here.
    m_itemIndexMap = ItemIndexMapOf(ECalItemCategory_General);
    m_itemResults.clear();
}

QString CGeneralCore::GetCalItemName(int index)
{
    if (index < 0 || index >= kGeneralCalItemListSize)
        return QString();
    return GeneralCalItemList[index].m_itemName;
}

int CGeneralCore::RunItem(EOperation operation, const QString& name)
{
    switch (m_itemIndexMap.value(name, -1)) {
    case kGeneralImei:
        if (operation == EOperation::Download) {
            const int code = m_imei.DownloadImei(m_imeiChecksumFlag ? 1 : 0);
            m_lastMessage = m_imei.GetMessage();
            return code;
        }
        return RunItemOperation(m_imei, operation);
    case kGeneralBarcode:
        return RunItemOperation(m_barcode, operation);
    case kGeneralGpsCoClock:
        return RunItemOperation(m_gpsCoClock, operation);
    case kGeneralMultiRatTadc:
        return RunItemOperation(m_multiRatTadc, operation);
    case kGeneralMmrfAfc:
        return RunItemOperation(m_mmrfAfc, operation);
    case kGeneralMmrfSelfCal:
        return RunItemOperation(m_multiRatSelfCal, operation);
    default:
        return RecordUnknownItem(name);
    }
}

void CGeneralCore::UploadFromFlashStart(QStringList items)
{
    qCDebug(lcCores) << "[CGeneralCore]UploadFromFlashStart()";
    StartWorker(EOperation::Upload, items, nullptr);
    qCDebug(lcCores) << "[CGeneralCore]UploadFromFlashStart()--";
}

void CGeneralCore::DownloadToFlashStart(QStringList items)
{
    qCDebug(lcCores) << "[CGeneralCore]DownloadToFlashStart()";
    StartWorker(EOperation::Download, items, nullptr);
    qCDebug(lcCores) << "[CGeneralCore]DownloadToFlashStart()--";
}

bool CGeneralCore::IsItemSupported(int index)
{
    switch (index) {
    case kGeneralImei:
    case kGeneralBarcode:
        return true;
    case kGeneralGpsCoClock:
        return m_lteCapObj.IsGpsCoClockSupported() || m_gpsCoClock.IsLidAvailable();
    case kGeneralMultiRatTadc:
        return m_mmrfCapObj.IsMultiRatTadcSupported();
    case kGeneralMmrfAfc:
        return m_mmrfCapObj.IsMmrfAfcSupported();
    case kGeneralMmrfSelfCal:
        return m_mmrfCapObj.IsCapOffset124Set();
    default:
        return false;
    }
}

bool CGeneralCore::IsItemInFile(int index, TIniFile* file)
{
    switch (index) {
    case kGeneralImei:
        return m_imei.IsAnyImeiSectionExist(file);
    case kGeneralBarcode:
        return m_barcode.IsAnyBarcodeSectionExist(file);
    case kGeneralGpsCoClock:
        return m_gpsCoClock.IsAnyGpsCoClockSectionExist(file);
    case kGeneralMultiRatTadc:
        return m_multiRatTadc.IsAnyTadcSectionExist(file);
    case kGeneralMmrfAfc: {
        if (!m_mmrfAfc.IsAnyMmrfAfcSectionExist(file) && !m_mmrfAfc.IsAnyAfcSectionExist(file))
            return false;
        const bool needsDcxoLpm = m_mmrfCapObj.GetAfcCapVersion() >= 2 && m_mmrfCapObj.IsAfcDcxoLpmSupported();
        return !needsDcxoLpm || m_mmrfAfc.IsAnyDcxoLpmSectionExist(file);
    }
    case kGeneralMmrfSelfCal:
        return m_multiRatSelfCal.IsAnySelfCalSectionExist(file);
    default:
        return false;
    }
}

QStringList CGeneralCore::GetAllSupportItem()
{
    QStringList items;
    if (IsC2kModemActive())
        return items;
    for (int i = 0; i < kGeneralCalItemCount; ++i)
        if (IsItemSupported(i))
            items << GeneralCalItemList[i].m_itemName;
    return items;
}

QStringList CGeneralCore::GetSupportItemFromFile(TIniFile* file)
{
    QStringList items;
    if (IsC2kModemActive() || file == nullptr)
        return items;
    for (int i = 0; i < kGeneralCalItemCount; ++i)
        if (IsItemSupported(i) && IsItemInFile(i, file))
            items << GeneralCalItemList[i].m_itemName;
    return items;
}

void CGeneralCore::TriggerResetAction()
{
    ResetCommonCapabilityCaches();
    m_imei.ResetRecordNum();
    m_multiRatSelfCal.Reset();
    SetStop(false);
}

SRatSupportStatus CGeneralCore::GetRatSupportStatus()
{
    return DecideRatSupport(ERatSupportStatus_Supported, "Support");
}

int CGeneralCore::SetImeiValue(int simIndex, QString imei, QString checksum)
{
    QUIL_ASSERT(!IsWorkerBusy(), return -1);
    m_lastMessage.clear();
    qCDebug(lcCores).noquote() << QStringLiteral("CGeneralCore::SetImeiValue: simIndex(%1), imei(%2), checksum(%3)")
                              .arg(QString::number(simIndex), imei, checksum);
    const QByteArray imeiText = imei.toUtf8();
    const QByteArray checksumText = checksum.toUtf8();
    const int result = m_imei.SetImeiValue(simIndex, imeiText.constData(), checksumText.constData());
    m_lastMessage = m_imei.GetMessage();
    if (result != 0) {
        qCDebug(lcCores).noquote() << QStringLiteral("CGeneralCore::SetImeiValue error: ") + m_lastMessage;
        return -1;
    }
    return 0;
}

unsigned short CGeneralCore::GetImeiChecksum(QString imei)
{
    unsigned short checksum = 0;
    return GetImeiChecksum(imei, &checksum) ? checksum : 0;
}

bool CGeneralCore::GetImeiChecksum(const QString& imei, unsigned short* checksum)
{
    QUIL_ASSERT(!IsWorkerBusy(), return false);
    const QByteArray text = imei.toUtf8();
    unsigned short value = 0;
    if (m_imei.GetImeiChecksum(text.constData(), &value) != 0)
        return false;
    *checksum = value;
    return true;
}

int CGeneralCore::GetImeiValue(int simIndex, QString& imei, QString& checksum)
{
    imei.clear();
    checksum.clear();
    QUIL_ASSERT(!IsWorkerBusy(), return -1);
    char slot[CIMEI::kImeiTextSize] = {};
    const int result = m_imei.GetImeiValue(simIndex, slot);
    if (result != 0) {
        qCDebug(lcCores).noquote() << QStringLiteral("CGeneralCore::GetImeiValue error: ") + QString::number(result);
        return -1;
    }
    // A slot filled to its end carries no terminator: the text stops at the slot's size.
    const QString composed = QString::fromLatin1(slot, static_cast<int>(strnlen(slot, sizeof(slot))));
    imei = composed.left(CIMEI::kImeiTextSize - 2);
    checksum = composed.mid(CIMEI::kImeiTextSize - 2, 1);
    qCDebug(lcCores).noquote() << QStringLiteral("CGeneralCore::GetImeiValue: imei: ") + imei +
                              QStringLiteral(", checksum: ") + checksum;
    return 0;
}

int CGeneralCore::GetImeiRecordNum()
{
    QUIL_ASSERT(!IsWorkerBusy(), return -1);
    const int count = m_imei.GetRecordNum();
    return count > kMaxImeiRecords ? -1 : count;
}

void CGeneralCore::SetImeiChecksumFlag(bool flag)
{
    QUIL_ASSERT(!IsWorkerBusy(), return);
    m_imeiChecksumFlag = flag;
}

void CGeneralCore::TriggerPostDownloadCommand()
{
    QUIL_ASSERT(!IsWorkerBusy(), return);
    if (m_mmrfCapObj.GetCapabilityStatus().ok && m_mmrfCapObj.IsCapOffset128Set())
        m_nvramMan.SendPostDownloadCommand();
}

#include "moc_CGeneralCore.cpp"
