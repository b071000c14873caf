#pragma once
// Moves calibration data of every category in one operation: collects the items the target
// (or a calibration-data file) offers, and uploads, downloads, loads or saves them by driving
// the seven calibration-data cores one category after the other, in the order of the
// operation's entries (General, GSM, TD-SCDMA, WCDMA, LTE, C2K, NR as the collections pack
// them). The cores' per-item results are merged into one record.
//
// Threads: the object lives in its creator's thread. Every operation returns at once and ends
// with its done signal. The first step and the item collections run on the global thread
// pool; the cores' progress and done signals come back queued, so every later step runs in
// this object's thread. Only one operation may run at a time: a start before the running one's
// done signal is a broken contract (logged; the start still goes ahead).
#include <string>
#include <vector>

#include <atomic>
#include <functional>
#include <memory>

#include <QFuture>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include "cores/CBackupMan.h"
#include "common/CalItemNames.h"
#include "cores/IRfCoreCalDataOperation.h"
#include "QuilCoreNvram.h"
#include "cores/SAllItemOpResult.h"
#include "cores/SRatSupportInfo.h"
#include "cores/SUpdateParameteOperationItem.h"

class TIniFile;

class CParamUpdaterCore : public QObject {
    Q_OBJECT
public:
    // The cores the operations drive, indexed by category value, and what follows a download
    // of all categories.
    struct SCoreSet {
        IRfCoreCalDataOperation* cores[kCalItemCategoryCount] = {};
        std::function<void()> postDownload;
    };
    // The seven process-wide cores and the general core's post-download command.
    static SCoreSet DefaultCores();

    // The record types of this object's queued signals; idempotent, any thread.
    static void RegisterRecordTypes();

    explicit CParamUpdaterCore(QObject* parent = nullptr);
    // Every core of the set must be given and distinct, and outlive this object.
    explicit CParamUpdaterCore(const SCoreSet& cores, QObject* parent = nullptr);
    ~CParamUpdaterCore() override;

    void GetAllSupportItemStart();
    // A file that cannot be loaded ends the collection at once, in the caller's thread, with
    // m_itemCount -1.
    void GetAllSupportItemFromFileStart(QString filePath);
    void UploadFromFlashStart(SUpdateParameteOperationItem items);
    void DownloadToFlashStart(SUpdateParameteOperationItem items);
    void LoadFromFileStart(SUpdateParameteOperationItem items, QString filePath);
    // A restore's load: each item reads what the handset holds of it and takes what the file
    // carries over that (IRfCoreCalDataOperation::LoadOverHandsetStart), so the download after it
    // changes only what the file carries, whatever ran before in the same process.
    void LoadOverHandsetStart(SUpdateParameteOperationItem items, QString filePath);
    // The file is written once, after the last category; a save into an existing file keeps
    // what no item writes. A file that cannot be written fails the operation.
    void SaveToFileStart(SUpdateParameteOperationItem items, QString filePath);

    void ConnectAllSignalAndSlot();
    void DisconnectAllSignalAndSlot();

    // A front end's stop: every core stops at its next item boundary, the categories still to
    // come report their items as stopped, and the operation ends with m_isStopped set.
    void RequestStop();
    bool IsStopRequested() const { return m_isStop.load(); }

    // The back-up of calibration data on the target (not used by the operations above).
    CBackupMan& BackupMan() { return m_backupMan; }

    // --- What the GUI front end adds (CParamUpdaterCoreFrontEnd.cpp). The three starts return at
    // once and answer by their done signal from a pool thread.
    // The front end's stop: RequestStop. A stop made while nothing runs stays pending until the
    // next operation ends; front ends offer it only while one runs.
    void StopAllOperation() { RequestStop(); }
    // Withdraws a stop request that no operation will answer: the front end's chain ended
    // before its next operation started.
    void WithdrawStop();
    // Resets every core (their capability caches and most stop flags) and clears this one's.
    void Reset();
    // Support of the six RATs (General has no entry), in category order.
    void GetRatSupportInfoStart();
    // Deletes the target's calibration-data integrity records.
    void ClearCalibrationFlagStart();
    // Has the target copy its calibration data into its back-up storage.
    void BackupToStorageStart();
    // False while a C2K modem is active: its data needs no modem database.
    static bool IsNeedDb();

signals:
    void Signal_GetAllSupportItemDone(SUpdateParameteOperationItem item);
    void Signal_GetRatSupportInfoDone(SRatSupportInfo ratInfo);
    void Signal_GetAllSupportItemFromFileDone(SUpdateParameteOperationItem item);
    void Signal_UploadFromFlashDone(SAllItemOpResult result);
    void Signal_DownloadToFlashDone(SAllItemOpResult result);
    void Signal_SaveToFileDone(SAllItemOpResult result);
    void Signal_LoadFromFileDone(SAllItemOpResult result);
    void Signal_StopAllOperationDone();
    void Signal_ClearCalibrationFlagDone(QUIL_RESULT quilResult);
    void Signal_BackupToStorageDone(QUIL_RESULT quilResult);
    void Signal_UpdateFormProgressAndStatus(int percentage, QString statusMsg, QString category,
                                            SEachItemOperationResult itemResult);

public slots:
    void Slot_SaveToFileDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult);
    void Slot_LoadFromFileDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult);
    void Slot_UploadFromFlashDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult);
    void Slot_DownloadToFlashDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult);
    void Slot_FinishItemCount(int itemFinshCount, SEachItemOperationResult itemResult);

private:
    enum class EOperation { Upload, Download, Load, Save };

    void GetAllSupportItemInternal();
    void GetAllSupportItemFromFileInternal();
    // Marks an operation as running; one may not start before the previous one's done signal.
    void BeginOperation();
    void StartOperation(EOperation operation, const SUpdateParameteOperationItem& items, const QString& filePath);
    // One step: start the core of the next entry, or end the operation when none is left.
    void RunStep(EOperation operation);
    void FinishOperation(EOperation operation);
    void FinishCategory(EOperation operation, bool isAllSuccess, const QVector<SEachItemOperationResult>& itemResult);
    void CompleteStop();
    // Items of the result whose operation succeeded.
    // A restore's load that every item took whole fails, naming each, when the file holds
    // sections no item read.
    void RefuseSectionsNotRead();
    // A line for each of the sections (but the marks of a whole back-up) naming it as not restored.
    static QStringList NotRestoredLines(const QString& path, const std::vector<std::string>& sections);
    int SavedItemCount() const;
    void RunFrontEndJob(std::function<void()> job);
    IRfCoreCalDataOperation* CoreOfEntry(int entry) const;
    // The cores in the order the connections are made: General, GSM, WCDMA, TD-SCDMA, LTE,
    // C2K, NR.
    QVector<IRfCoreCalDataOperation*> CoresInConnectOrder() const;

    SCoreSet m_cores;
    CBackupMan m_backupMan;
    std::unique_ptr<TIniFile> m_file;  // the file of the running file operation
    // A restore's file as its items' echoes are judged on: read by the first judged item, for
    // every core of the restore.
    std::shared_ptr<CFileEcho::SFileKeys> m_fileKeys;
    bool m_isLoadOverHandset = false;  // the running load is a restore's
    QString m_filePath;
    // The warning of the file the items are collected from (no closing mark), for its result.
    QString m_fileWarning;
    SUpdateParameteOperationItem m_opItem;
    int m_opItemCount = 0;  // the entry being processed = entries finished
    SAllItemOpResult m_opResult;
    QFuture<void> m_future;
    // The front end's jobs; the destructor waits for every one still running.
    QList<QFuture<void>> m_frontEndJobs;
    QMap<QString, int> m_rootNameIndexMap;
    std::atomic<bool> m_isStop{false};
    // Set by a start, cleared just before the operation's done signal.
    std::atomic<bool> m_isOperationActive{false};
};
