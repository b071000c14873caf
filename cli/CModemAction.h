#pragma once
// Runs the actions of one "Modem<n>Action<m>" step on the active modem, each with its console
// lines and skip rule: load the modem database, write IMEI and MEID, update calibration data,
// NVRAM import/write/read/export, unit tests and the RAM-disk dump. Each action returns true
// on success or when its key is empty (skipped).
#include <QObject>
#include <QString>

#include "cli/CIMEIAction.h"
#include "cli/CMEIDAction.h"
#include "connection/CModemDbCtrl.h"
#include "cli/CNVRAMAction.h"
#include "cli/CParamUpdaterAction.h"
#include "cli/CRamDisk.h"
#include "cli/CUnitTestRunner.h"

class CModemAction : public QObject {
public:
    explicit CModemAction(QObject* parent = nullptr);

    // The record types that travel in queued signals between pool threads and the main thread.
    // Idempotent.
    static void RegisterRecordTypes();

    bool LoadDB(const QString& path, bool fromTarget);
    bool WriteIMEI(const QString& imeiList);
    bool WriteMEID(const QString& meid);
    bool UpdateParemeterLoadAndDownload(const QString& file);
    bool UpdateParemeterUploadAndSave(const QString& file);
    bool InitNVRAM();
    bool ImportNVRAMFile(const QString& file);
    bool WriteNVRAM(bool write);
    bool ReadNVRAM(bool read);
    bool ExportNVRAMFile(const QString& file);
    bool UnitTest(const QString& list);
    bool DumpRamDisk(const QString& file);

    // What the last calibration-file write brought to the target (CParamUpdaterAction::WriteSummary).
    QString CalibrationWriteSummary() const { return m_paramUpdaterAction.WriteSummary(); }
    int NvramWrittenCount() const { return m_nvramAction.WrittenCount(); }
    int NvramToWriteCount() const { return m_nvramAction.ToWriteCount(); }

private:
    // The messages of the items the last parameter update failed, one console line each.
    void PrintFailedItems();
    bool LoadDBInternal(const QString& path, bool fromTarget);

    CModemDbCtrl m_modemDbCtrl;
    CParamUpdaterAction m_paramUpdaterAction;
    CIMEIAction m_imeiAction;
    CRamDisk m_ramDisk;
    CMEIDAction m_meidAction;
    CNVRAMAction m_nvramAction;
    CUnitTestRunner m_unitTestRunner;
};
