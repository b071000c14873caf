#include "cores/CGeneralCore.h"

#include <cstring>

#include <QDebug>

#include "common/CalItemNames.h"
#include "common/QuilAssert.h"
#include "common/TIniFile.h"

namespace {

// Indexes of the general item list.
enum EGeneralItem {
    kImei = 0,
    kBarcode = 1,
    kGpsCoClock = 2,
    kMultiRatTadc = 3,
    kMmrfAfc = 4,
    kMmrfSelfCal = 5,
    kItemCount
};
static_assert(kItemCount == kGeneralCalItemCount, "one index per item of the general list");

const IRfCoreCalDataOperation::SCoreTexts kTexts = {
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

CGeneralCore::CGeneralCore() : IRfCoreCalDataOperation(kTexts)
{
    InitAllItems();
}

void CGeneralCore::InitAllItems()
{
    // The items are members; only the name map and the results are (re)built here.
    m_itemIndexMap = ItemIndexMapOf(ECalItemCategory_General);
    m_itemResults.clear();
}

int CGeneralCore::RunItem(EOperation operation, const QString& name)
{
    switch (m_itemIndexMap.value(name, -1)) {
    case kImei:
        if (operation == EOperation::Download) {
            const int code = m_imei.DownloadImei(m_imeiChecksumFlag ? 1 : 0);
            m_lastMessage = m_imei.GetMessage();
            return code;
        }
        return RunItemOperation(m_imei, operation);
    case kBarcode:
        return RunItemOperation(m_barcode, operation);
    case kGpsCoClock:
        return RunItemOperation(m_gpsCoClock, operation);
    case kMultiRatTadc:
        return RunItemOperation(m_multiRatTadc, operation);
    case kMmrfAfc:
        return RunItemOperation(m_mmrfAfc, operation);
    case kMmrfSelfCal:
        return RunItemOperation(m_multiRatSelfCal, operation);
    default:
        return RecordUnknownItem(name);
    }
}

void CGeneralCore::UploadFromFlashStart(QStringList items)
{
    qDebug() << "[CGeneralCore]UploadFromFlashStart()";
    StartWorker(EOperation::Upload, items, nullptr);
    qDebug() << "[CGeneralCore]UploadFromFlashStart()--";
}

void CGeneralCore::DownloadToFlashStart(QStringList items)
{
    qDebug() << "[CGeneralCore]DownloadToFlashStart()";
    StartWorker(EOperation::Download, items, nullptr);
    qDebug() << "[CGeneralCore]DownloadToFlashStart()--";
}

bool CGeneralCore::IsItemSupported(int index)
{
    switch (index) {
    case kImei:
    case kBarcode:
        return true;
    case kGpsCoClock:
        return m_lteCapObj.IsGpsCoClockSupported() || m_gpsCoClock.IsLidAvailable();
    case kMultiRatTadc:
        return m_mmrfCapObj.IsMultiRatTadcSupported();
    case kMmrfAfc:
        return m_mmrfCapObj.IsMmrfAfcSupported();
    case kMmrfSelfCal:
        return m_mmrfCapObj.IsCapOffset124Set();
    default:
        return false;
    }
}

bool CGeneralCore::IsItemInFile(int index, TIniFile* file)
{
    switch (index) {
    case kImei:
        return m_imei.IsAnyImeiSectionExist(file);
    case kBarcode:
        return m_barcode.IsAnyBarcodeSectionExist(file);
    case kGpsCoClock:
        return m_gpsCoClock.IsAnyGpsCoClockSectionExist(file);
    case kMultiRatTadc:
        return m_multiRatTadc.IsAnyTadcSectionExist(file);
    case kMmrfAfc: {
        if (!m_mmrfAfc.IsAnyMmrfAfcSectionExist(file) && !m_mmrfAfc.IsAnyAfcSectionExist(file))
            return false;
        const bool needsDcxoLpm = m_mmrfCapObj.GetAfcCapVersion() >= 2 && m_mmrfCapObj.IsAfcDcxoLpmSupported();
        return !needsDcxoLpm || m_mmrfAfc.IsAnyDcxoLpmSectionExist(file);
    }
    case kMmrfSelfCal:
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
    qDebug().noquote() << QStringLiteral("CGeneralCore::SetImeiValue: simIndex(%1), imei(%2), checksum(%3)")
                              .arg(QString::number(simIndex), imei, checksum);
    const QByteArray imeiText = imei.toUtf8();
    const QByteArray checksumText = checksum.toUtf8();
    const int result = m_imei.SetImeiValue(simIndex, imeiText.constData(), checksumText.constData());
    m_lastMessage = m_imei.GetMessage();
    if (result != 0) {
        qDebug().noquote() << QStringLiteral("CGeneralCore::SetImeiValue error: ") + m_lastMessage;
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
        qDebug().noquote() << QStringLiteral("CGeneralCore::GetImeiValue error: ") + QString::number(result);
        return -1;
    }
    // A slot filled to its end carries no terminator: the text stops at the slot's size.
    const QString composed = QString::fromLatin1(slot, static_cast<int>(strnlen(slot, sizeof(slot))));
    imei = composed.left(CIMEI::kImeiTextSize - 2);
    checksum = composed.mid(CIMEI::kImeiTextSize - 2, 1);
    qDebug().noquote() << QStringLiteral("CGeneralCore::GetImeiValue: imei: ") + imei +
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
