#pragma once
// The core of the calibration-data items that belong to no single RAT: IMEI, barcode, GPS
// co-clock and the multi-RAT temperature ADC, AFC and self-calibration. Beyond the frame it
// serves the console's IMEI action (IMEI per SIM, check digit, record count, the check-digit
// flag of the IMEI write) and the post-download command of a calibration-data update.
#include <QMap>
#include <QString>

#include "items/general/CBarcode.h"
#include "items/general/CGpsCoClock.h"
#include "items/general/CGsmDcxoLpm.h"
#include "items/general/CIMEI.h"
#include "items/general/CMmrfAfc.h"
#include "items/general/CMultiRatSelfCalV7.h"
#include "items/general/CMultiRatTadc.h"
#include "nvram/CNvramMan.h"
#include "cores/IRfCoreCalDataOperation.h"
#include "cores/TCoreInstance.h"

class CGeneralCore : public IRfCoreCalDataOperation, public TCoreInstance<CGeneralCore> {
    Q_OBJECT
public:
    static constexpr int kMaxImeiRecords = 10;

    // Empty while a C2K modem is active.
    QStringList GetAllSupportItem() override;
    QStringList GetSupportItemFromFile(TIniFile* file) override;
    void UploadFromFlashStart(QStringList items) override;
    void DownloadToFlashStart(QStringList items) override;
    void TriggerResetAction() override;
    // Always supported.
    SRatSupportStatus GetRatSupportStatus() override;
    void InitAllItems() override;

    // The following run on the caller's thread and must not overlap a running worker: one that
    // does is a broken contract, logged, and does nothing but answer -1, false or 0.
    // 0, or -1 with the IMEI item's reason in the last message.
    int SetImeiValue(int simIndex, QString imei, QString checksum);
    // The target library's check digit of imei; 0 also when it could not be computed.
    unsigned short GetImeiChecksum(QString imei);
    // The same, telling a failure apart from a check digit of 0.
    bool GetImeiChecksum(const QString& imei, unsigned short* checksum);
    // The IMEI and check digit of a SIM as the item holds them (after a read from the target or
    // SetImeiValue): 0, or -1 with both texts empty when the SIM is not one of the target's.
    int GetImeiValue(int simIndex, QString& imei, QString& checksum);
    // The target's IMEI record count; -1 when it is above what the tool supports.
    int GetImeiRecordNum();
    // Handed to the IMEI item by the next downloads; true after construction.
    void SetImeiChecksumFlag(bool flag);
    // Sends the multi-RAT post-download command when the target asks for it.
    void TriggerPostDownloadCommand();
    // The multi-RAT AFC item, whose values the RF plug-ins' AFC pages edit between the core's
    // jobs (never while one runs).
    CMmrfAfc& GetMmrfAfcItem() { return m_mmrfAfc; }

    // The general calibration-item name of an index of the general list, "IMEI" 0 .. "MMRF Self
    // Cal" 5 and its end row "Error General Cal data" 6; empty outside.
    static QString GetCalItemName(int index);
    // The index of the multi-RAT AFC item, whose name the RF plug-ins' AFC jobs pass.
    static constexpr int kMmrfAfcItem = 4;

protected:
    CGeneralCore();
    int RunItem(EOperation operation, const QString& name) override;

private:
    bool IsItemSupported(int index);
    bool IsItemInFile(int index, TIniFile* file);

    bool m_imeiChecksumFlag = true;
    QMap<QString, int> m_itemIndexMap;
    CIMEI m_imei;
    CBarcode m_barcode;
    CGpsCoClock m_gpsCoClock;
    CMultiRatTadc m_multiRatTadc;
    CMmrfAfc m_mmrfAfc;
    CGsmDcxoLpm m_gsmDcxoLpm;
    CNvramMan m_nvramMan;
    CMultiRatSelfCalV7 m_multiRatSelfCal;
};
