#include "cli/CModemAction.h"
#include "cli/ConsoleLogging.h"

#include <QDebug>
#include <QMetaType>

#include "cli/CConsoleLine.h"
#include "cores/IRfCoreCalDataOperation.h"
#include "QuilApp.h"
#include "QuilCoreNvram.h"

CModemAction::CModemAction(QObject* parent) : QObject(parent)
{
    RegisterRecordTypes();
}

void CModemAction::RegisterRecordTypes()
{
    static const int resultId = qRegisterMetaType<QUIL_RESULT>("QUIL_RESULT");
    Q_UNUSED(resultId);
    IRfCoreCalDataOperation::RegisterRecordTypes();
}

bool CModemAction::LoadDBInternal(const QString& path, bool fromTarget)
{
    if (fromTarget) {
        CConsoleLine::Print(QStringLiteral("Load DB from target start"));
        bool supported = false;
        const int query = m_modemDbCtrl.QueryGetTargetDbSupported(&supported);
        if (query != 0 && query != QUIL_CONN_NOT_SUPPORTED) {
            // A question that failed tells nothing of the target: no "not support" for it.
            CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("Load DB from target failed"));
            CConsoleLine::Print(EConsoleLevel::Error,
                                QStringLiteral("QuilConn_isSupportedGetTargetNvDatabaseFile failed: %1").arg(query));
            qCDebug(lcConsole) << "[user] Load DB from target failed";
            return false;
        }
        if (!supported) {
            CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("Load DB from target not support"));
            qCDebug(lcConsole) << "[user] Load DB from target not support";
            return false;
        }
        wchar_t fetched[CModemDbCtrl::kPathCapacity] = {};
        if (m_modemDbCtrl.GetDbFileFromTarget(fetched) != 0) {
            CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("Load DB from target failed"));
            qCDebug(lcConsole) << "[user] Load DB from target failed";
            return false;
        }
        if (!m_modemDbCtrl.LoadDbFromFile(fetched)) {
            CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("Initial DB failed."));
            return false;
        }
        CConsoleLine::Print(QStringLiteral("Load DB from target done"));
        qCDebug(lcConsole) << "[user] Load DB from target done";
        return true;
    }

    CConsoleLine::Print(QStringLiteral("Load DB from file start."));
    CConsoleLine::Print(QStringLiteral("File path: ") + path);
    qCDebug(lcConsole).noquote() << QStringLiteral("[user] Load DB file path: ") + path;
    if (path.isEmpty()) {
        CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("DB file path is empty."));
        return false;
    }
    if (!m_modemDbCtrl.LoadDbFromFile(path)) {
        CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("Load DB from file failed"));
        qCDebug(lcConsole) << "[user] Load DB from file failed";
        return false;
    }
    CConsoleLine::Print(QStringLiteral("Load DB from file done."));
    qCDebug(lcConsole) << "[user] Load DB from file done.";
    return true;
}

bool CModemAction::LoadDB(const QString& path, bool fromTarget)
{
    // A failed load leaves the NVRAM action no database of an earlier step to fall back on.
    m_nvramAction.SetDbStatus(0);
    if (!LoadDBInternal(path, fromTarget)) {
        qCDebug(lcConsole) << "[user] Load DB failed";
        return false;
    }
    QString message;
    if (!m_modemDbCtrl.GetSWVersionFromDB(&message))
        CConsoleLine::Print(EConsoleLevel::Warning, message);
    m_nvramAction.SetDbStatus(m_modemDbCtrl.GetActiveMdDbStatus());
    qCDebug(lcConsole) << "[user] Load DB done";
    return true;
}

bool CModemAction::WriteIMEI(const QString& imeiList)
{
    if (imeiList.isEmpty()) {
        qCDebug(lcConsole) << "Write IMEI skip";
        return true;
    }
    if (!m_imeiAction.IsSupported()) {
        CConsoleLine::Print(QStringLiteral("Write IMEI not support"));
        return false;
    }
    CConsoleLine::Print(QStringLiteral("Write IMEI start."));
    qCDebug(lcConsole).noquote() << QStringLiteral("Write IMEI list: ") + imeiList;
    if (!m_imeiAction.Start(imeiList)) {
        const QString refusal = m_imeiAction.Refusal();
        CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("[user] Write IMEI failed") +
                                                      (refusal.isEmpty() ? QString() : QStringLiteral(": ") + refusal));
        return false;
    }
    CConsoleLine::Print(QStringLiteral("Write IMEI done"));
    return true;
}

bool CModemAction::WriteMEID(const QString& meid)
{
    if (meid.isEmpty()) {
        qCDebug(lcConsole) << "Write MEID skip";
        return true;
    }
    const SRatSupportStatus support = m_meidAction.SupportStatus();
    if (support.m_status == ERatSupportStatus_Undetermined) {
        // A query that failed says nothing about the modem: the write fails, it is not
        // "not supported".
        CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("Write MEID failed: ") + support.m_reason);
        qCDebug(lcConsole).noquote() << QStringLiteral("[user] Write MEID: support query failed. ") + support.m_hint;
        return false;
    }
    if (support.m_status != ERatSupportStatus_Supported) {
        CConsoleLine::Print(QStringLiteral("Write MEID not support"));
        return false;
    }
    CConsoleLine::Print(QStringLiteral("Write MEID start"));
    qCDebug(lcConsole).noquote() << QStringLiteral("Write MEID number: ") + meid;
    if (!m_meidAction.Start(meid)) {
        const QString refusal = m_meidAction.Refusal();
        CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("Write MEID failed") +
                                                      (refusal.isEmpty() ? QString() : QStringLiteral(": ") + refusal));
        return false;
    }
    CConsoleLine::Print(QStringLiteral("Write MEID done"));
    return true;
}

bool CModemAction::UpdateParemeterLoadAndDownload(const QString& file)
{
    if (file.isEmpty()) {
        qCDebug(lcConsole) << "UpdateParemeter skip";
        return true;
    }
    CConsoleLine::Print(QStringLiteral("Write calibration file start"));
    qCDebug(lcConsole).noquote() << QStringLiteral("UpdateParemeter file path: ") + file;
    if (!m_paramUpdaterAction.StartLoadAndDownloadCalData(file)) {
        CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("Write calibration file failed"));
        PrintFailedItems();
        return false;
    }
    CConsoleLine::Print(QStringLiteral("Write calibration file done"));
    return true;
}

bool CModemAction::UpdateParemeterUploadAndSave(const QString& file)
{
    if (file.isEmpty()) {
        qCDebug(lcConsole) << "UpdateParemeter upload and save skip";
        return true;
    }
    CConsoleLine::Print(QStringLiteral("Upload and save calibration data start"));
    qCDebug(lcConsole).noquote() << QStringLiteral("UpdateParemeter save file path: ") + file;
    if (!m_paramUpdaterAction.StartUploadAndSaveCalData(file)) {
        CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("Upload and save calibration data failed"));
        PrintFailedItems();
        return false;
    }
    CConsoleLine::Print(QStringLiteral("Upload and save calibration data done"));
    return true;
}

void CModemAction::PrintFailedItems()
{
    for (const QString& line : m_paramUpdaterAction.FailedItemLines())
        CConsoleLine::Print(EConsoleLevel::Error, line);
}

bool CModemAction::InitNVRAM()
{
    qCDebug(lcConsole) << "Init NVRAM start";
    // A step that loaded no database (not needed for its modem) must not work on the database an
    // earlier step loaded for another modem: the status counts only while it is the active
    // image's own.
    if (m_nvramAction.DbStatus() != m_modemDbCtrl.GetActiveMdDbStatus()) {
        qCDebug(lcConsole) << "Init NVRAM: no database loaded for the active modem in this step";
        m_nvramAction.SetDbStatus(0);
    }
    if (!m_nvramAction.InitNvram()) {
        qCDebug(lcConsole) << "Init NVRAM failed";
        return false;
    }
    qCDebug(lcConsole) << "Init NVRAM successfully";
    return true;
}

bool CModemAction::ImportNVRAMFile(const QString& file)
{
    qCDebug(lcConsole).noquote() << QStringLiteral("Import NVRAM file path: ") + file;
    if (file.isEmpty()) {
        qCDebug(lcConsole) << "Import NVRAM skip";
        return true;
    }
    CConsoleLine::Print(QStringLiteral("Import NVRAM file start"));
    if (!m_nvramAction.ImportNvramFile(file)) {
        CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("Import NVRAM file failed"));
        return false;
    }
    CConsoleLine::Print(QStringLiteral("Import NVRAM file done"));
    return true;
}

bool CModemAction::WriteNVRAM(bool write)
{
    qCDebug(lcConsole).noquote() << QStringLiteral("Write NVRAM: ") + QString::number(write ? 1 : 0);
    if (!write) {
        qCDebug(lcConsole) << "WriteNVRAM skip";
        return true;
    }
    if (!m_nvramAction.CanWrite()) {
        // What a failed init or import left in the tree must not reach the target.
        CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("Write NVRAM not started: NVRAM init or import failed"));
        qCDebug(lcConsole) << "[user] Write NVRAM skipped after a failed NVRAM init or import";
        return false;
    }
    CConsoleLine::Print(QStringLiteral("Write NVRAM start"));
    if (!m_nvramAction.WriteStart()) {
        CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("Write NVRAM failed"));
        return false;
    }
    CConsoleLine::Print(QStringLiteral("Write NVRAM done"));
    return true;
}

bool CModemAction::ReadNVRAM(bool read)
{
    qCDebug(lcConsole).noquote() << QStringLiteral("Read NVRAM: ") + QString::number(read ? 1 : 0);
    if (!read) {
        qCDebug(lcConsole) << "ReadNVRAM skip";
        return true;
    }
    if (!m_nvramAction.IsTreeUsable()) {
        CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("Read NVRAM not started: NVRAM init or import failed"));
        qCDebug(lcConsole) << "[user] Read NVRAM skipped after a failed NVRAM init or import";
        return false;
    }
    CConsoleLine::Print(QStringLiteral("Read NVRAM start"));
    if (!m_nvramAction.ReadStart()) {
        CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("Read NVRAM failed"));
        return false;
    }
    CConsoleLine::Print(QStringLiteral("Read NVRAM done"));
    return true;
}

bool CModemAction::ExportNVRAMFile(const QString& file)
{
    qCDebug(lcConsole).noquote() << QStringLiteral("Export NVRAM file path: ") + file;
    if (file.isEmpty()) {
        qCDebug(lcConsole) << "Export NVRAM skip";
        return true;
    }
    if (!m_nvramAction.IsTreeUsable()) {
        // The earlier export stays: an export of a broken tree would replace it with nothing.
        CConsoleLine::Print(EConsoleLevel::Error,
                            QStringLiteral("Export NVRAM file not started: NVRAM init or import failed"));
        qCDebug(lcConsole) << "[user] Export NVRAM skipped after a failed NVRAM init or import";
        return false;
    }
    CConsoleLine::Print(QStringLiteral("Export NVRAM file start"));
    if (!m_nvramAction.ExportNvramFile(file)) {
        CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("Export NVRAM file failed"));
        return false;
    }
    CConsoleLine::Print(QStringLiteral("Export NVRAM file done"));
    return true;
}

bool CModemAction::UnitTest(const QString& list)
{
    if (list.isEmpty()) {
        qCDebug(lcConsole) << "UnitTest skip";
        return true;
    }
    CConsoleLine::Print(QStringLiteral("Unit test start"));
    if (!m_unitTestRunner.RunUnitTest(list, &CUnitTestRunner::PrintUnitMessage, nullptr)) {
        CConsoleLine::Print(QStringLiteral("Unit test failed"));
        return false;
    }
    CConsoleLine::Print(QStringLiteral("Unit test done"));
    return true;
}

bool CModemAction::DumpRamDisk(const QString& file)
{
    if (file.isEmpty()) {
        qCDebug(lcConsole) << "Dump ram disk skip";
        return true;
    }
    if (!m_ramDisk.IsSupported()) {
        CConsoleLine::Print(QStringLiteral("Dump ram disk not support"));
        return false;
    }
    return m_ramDisk.Start(file);
}
