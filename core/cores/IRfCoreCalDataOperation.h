#pragma once
// The frame every calibration-data core builds on: four bulk operations (upload, download,
// save, load) over a list of item names, each run item by item on Qt's global thread pool,
// with a progress signal per item, a done signal per operation, a result per item, a stop
// request polled between items, and the record that says whether the target supports the
// core's radio access technology.
//
// A core brings its log texts (SCoreTexts) and RunItem, which runs one item by name; the four
// workers are the shared item loop over RunItem. A core overrides a worker only to add steps
// around the loop.
//
// Threads: the start operations run on the owner's thread and return at once; the worker runs
// on a pool thread and emits every signal from there. The owner waits for the done signal
// before it starts the next operation on the same core or reads its results; a start while the
// previous worker has not sent its done signal is a broken contract (logged), and the start
// then waits for that worker first.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include <QByteArray>
#include <QFuture>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include "capability/CC2kCapability.h"
#include "connection/CConnectionAccessor.h"
#include "capability/CGsmCapability.h"
#include "capability/CLteCapability.h"
#include "capability/CMmrfCapability.h"
#include "capability/CNrCapability.h"
#include "capability/CTdscdmaCapability.h"
#include "capability/CWcdmaCapability.h"
#include "common/CalItemNames.h"
#include "common/ModemServiceType.h"
#include "common/QuilErrorCode.h"
#include "cores/SRatSupportStatus.h"
#include "items/common/CFileEcho.h"

class QThread;
class TIniFile;

class IRfCoreCalDataOperation : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kStoppedMessage = "You stoped the operation.";
    // How the message of an item a restore's load could not read from the handset begins.
    static constexpr const char* kHeldReadFailedMessage = "Not loaded: reading what the handset holds of it failed";

    // A core's debug-log texts of one worker: the start line is followed by the item count,
    // the item and stop lines by the item name.
    struct SWorkerTexts {
        QString start;
        QString item;
        QString end;
        QString stop;
    };
    // The texts of a core's four workers.
    struct SCoreTexts {
        SWorkerTexts upload;
        SWorkerTexts download;
        SWorkerTexts save;
        SWorkerTexts load;
    };

    explicit IRfCoreCalDataOperation(QObject* parent = nullptr);
    explicit IRfCoreCalDataOperation(const SCoreTexts& texts, QObject* parent = nullptr);
    ~IRfCoreCalDataOperation() override;

    // The record types that travel in the cores' queued signals; safe to call any number of
    // times from any thread.
    static void RegisterRecordTypes();

    // The workers: the item loop over RunItem with the core's texts.
    virtual void UploadFromFlashInternal();
    virtual void SaveToFileInternal();
    virtual void LoadFromFileInternal();
    virtual void DownloadToFlashInternal();
    virtual QStringList GetAllSupportItem() = 0;
    virtual QStringList GetSupportItemFromFile(TIniFile* file) = 0;
    // The start operations queue the matching worker and return at once; a core overrides one
    // only to log around it. The file stays the caller's and must outlive the worker.
    virtual void UploadFromFlashStart(QStringList items);
    virtual void DownloadToFlashStart(QStringList items);
    virtual void LoadFromFileStart(TIniFile* file, QStringList items);
    virtual void SaveToFileStart(TIniFile* file, QStringList items);
    // A restore's load: the core's items start afresh (InitAllItems), each item reads what the
    // handset holds of it and then takes what the file carries over that. What the file leaves
    // out stays as the handset holds it, whatever ran before in the same process; an item whose
    // read fails is not loaded. An item that would hold a text of the file as another number
    // fails, naming each such text (CFileEcho, the rule a page's Import judges by). The file
    // stays the caller's and must outlive the worker. A restore that loads one file through
    // several cores hands each the same `keys`, so the file's keys are read once for all.
    void LoadOverHandsetStart(TIniFile* file, QStringList items,
                              std::shared_ptr<CFileEcho::SFileKeys> keys = std::shared_ptr<CFileEcho::SFileKeys>());
    virtual QString GetLastMessage();
    virtual void TriggerResetAction() = 0;
    virtual SRatSupportStatus GetRatSupportStatus() = 0;
    virtual void ResetOperationState();
    virtual void AppendItemResult(SEachItemOperationResult result);
    // An index outside the results gives an empty record with code 5.
    virtual SEachItemOperationResult GetItemResult(int index);
    virtual void InitAllItems() = 0;

    int GetItemResultCount() const { return m_itemResults.size(); }

    // A stop request takes effect at the next item boundary and stays standing until the owner
    // (or a core's reset action) clears it.
    void SetStop(bool stop) { m_isStop.store(stop); }
    bool IsStop() const { return m_isStop.load(); }

    // Blocks until the last started worker has ended; for owners that must not outlive it.
    void WaitForWorker();

    // Item name to list index for a category's item list (the map InitAllItems fills); the
    // closing error entry is left out.
    static QMap<QString, int> ItemIndexMapOf(ECalItemCategory category);

signals:
    void Signal_FinishItemCount(int itemFinshCount, SEachItemOperationResult itemResult);
    void Signal_UploadFromFlashDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult);
    void Signal_DownloadToFlashDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult);
    void Signal_SaveToFileDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult);
    void Signal_LoadFromFileDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult);

public:
    enum class EOperation { Upload, Download, Save, Load };

    // Why the core refuses the item's operation on this target whatever the item holds: the
    // text its result would carry (no data format for the target, no file form, no object in
    // this build); empty where it would run the item. It asks only what the capability caches
    // answer and changes nothing, so a page may ask it while a worker runs.
    virtual QString ItemRefusal(EOperation operation, const QString& name) const;

protected:
    // Runs one item by name and returns its result code, leaving the item's text in
    // m_lastMessage; the workers call it on the pool thread. It may throw; the worker turns that
    // into a failed result. This frame knows no item: every name is unknown (code 5).
    virtual int RunItem(EOperation operation, const QString& name);

    // Runs one item by name, as RunItem does.
    using ItemRunner = std::function<int(const QString& name)>;
    // What a core does after the item loop (not after a stop or an unexpected failure).
    using Tail = std::function<void()>;

    // Steps shared by the four start operations: remember the list (and file), queue the
    // operation's worker on the global pool.
    // A load over the handset reads each item from the handset before the file (see
    // LoadOverHandsetStart).
    void StartWorker(EOperation operation, const QStringList& items, TIniFile* file, bool isOverHandset = false,
                     std::shared_ptr<CFileEcho::SFileKeys> keys = std::shared_ptr<CFileEcho::SFileKeys>());
    // The item loop shared by every worker of every core.
    void RunWorker(EOperation operation, const SWorkerTexts& texts, const ItemRunner& runItem,
                   const Tail& tail = Tail());
    // The same loop over RunItem with the core's texts of the operation.
    void RunItemsWorker(EOperation operation, const Tail& tail = Tail());
    // A worker was started and has not sent its done signal yet.
    bool IsWorkerBusy() const;
    // The result message of an item whose writes into the save's document did not all take.
    QString WriteFailureText() const;

    // Results of names a core cannot run, with texts the user can act on; the texts alone
    // are those ItemRefusal gives.
    static QString UnknownItemText(const QString& name);
    static QString ItemWithoutObjectText(const QString& name);
    static QString NoDataFormatText(const QString& name);
    static QString NotInFilesText(const QString& name);
    int RecordUnknownItem(const QString& name);
    int RecordItemWithoutObject(const QString& name);
    // The core's rule picks no data format (item class or version) for this target.
    int RecordNoDataFormat(const QString& name);
    // An item whose data live only on the target, asked for in a save or load.
    int RecordNotInFiles(const QString& name);

    // Empties the GSM, multi-RAT, LTE, TD-SCDMA and WCDMA capability caches, in this order: what
    // most cores forget before the next target.
    static void ResetCommonCapabilityCaches();

    // Calls the item operation that matches the worker and copies the item's message. Items
    // of both families (L1 and NVRAM) offer the four operations under the same names.
    template <typename TItem>
    int RunItemOperation(TItem& item, EOperation operation)
    {
        int code = EQuilAppStatusCode_General_Error;
        switch (operation) {
        case EOperation::Upload:
            code = item.UploadFromFlash();
            break;
        case EOperation::Download:
            code = item.DownloadToFlash();
            break;
        case EOperation::Save:
            code = item.WriteToFile(m_file);
            break;
        case EOperation::Load:
            code = item.ReadFromFile(m_file);
            break;
        }
        m_lastMessage = item.GetMessage();
        return code;
    }

    // Whether a modem, or the active one, is a C2K modem. A failed query reads as no C2K modem;
    // callers that must tell a failure apart use the Query* forms.
    bool IsC2kModem(int modemIndex) const;
    bool IsC2kModemActive() const;
    // The service-type queries with the connection manager's result: 0 when *serviceType holds
    // the answer. An error of the target is not a service type.
    int QueryModemServiceType(int modemIndex, int* serviceType) const;
    int QueryActiveModemServiceType(int* serviceType) const;

    static constexpr const char* kConnectionHint =
        "Please check the SW load stability or connection status of the target and tool.";
    static constexpr const char* kToolVersionHint = "Please check the SW load stability or tool version.";

    // A RAT-support record; the hint stays empty unless one is given.
    static SRatSupportStatus RatSupport(int status, const char* reason, const char* hint = "");
    // Every RAT-support query ends here: the answer is kept and a copy returned.
    SRatSupportStatus DecideRatSupport(const SRatSupportStatus& status);
    SRatSupportStatus DecideRatSupport(int status, const char* reason, const char* hint = "");

    // The source that told the RAT-support cascade the RAT is there, before the RAT's own
    // capability step decides.
    enum class ERatFoundBy { MultiRatWorldMode, GsmWorldMode, RfId };

    // What the RAT-support cascade needs of one RAT core.
    struct SRatSupportCascade {
        // The RAT's bits in both world-mode masks; any one set means the RAT is there.
        std::uint32_t worldModeBits = 0;
        // Whether the GSM world-mode identity is asked when the multi-RAT one tells nothing.
        bool askGsmWorldMode = true;
        // The RAT's RF chip identity query; null where nothing beside the world modes tells of
        // the RAT.
        std::function<SCapabilityQueryStatus()> rfIdStatus;
        // The reason given when that query fails.
        const char* rfIdFailure = "We cannot get its support status: Failed to get RF ID info.";
        // Whether the chip identity is known (not 0).
        std::function<bool()> rfIdKnown;
        // The RAT's own capability step, once a source says the RAT is there.
        std::function<SRatSupportStatus(ERatFoundBy foundBy)> byCapability;
    };

    // The RAT-support query shared by the RAT cores: a C2K modem rules the RAT out, then the
    // multi-RAT world mode, the GSM world mode and the RF chip identity are asked in turn until
    // one tells whether the RAT is there; where it is, the core's capability step decides.
    SRatSupportStatus RunRatSupportCascade(const SRatSupportCascade& cascade);

    SRatSupportStatus m_ratSupportStatus;
    QFuture<void> m_future;
    // Accessors of the process-wide capability caches; they hold no data of their own.
    CGsmCapability m_gsmCapObj;
    CMmrfCapability m_mmrfCapObj;
    CLteCapability m_lteCapObj;
    CNrCapability m_nrCapObj;
    CTdscdmaCapability m_tdscdmaCapObj;
    CWcdmaCapability m_wcdmaCapObj;
    CC2kCapability m_c2kCapObj;
    CConnectionAccessor m_connectionAccessor;
    QStringList m_itemList;
    QString m_lastMessage;
    TIniFile* m_file = nullptr;  // not owned
    QVector<SEachItemOperationResult> m_itemResults;
    bool m_isAllSuccess = true;
    std::atomic<bool> m_isStop{false};

private:
    void EmitDone(EOperation operation);
    // One item of a load over the handset: its read from the handset, then the file over it.
    int LoadItemOverHandset(const QString& name);
    // An item a load over the handset filled, judged by its Export of what it then holds
    // (CFileEcho): success, or the refusal in m_lastMessage.
    int JudgeLoadedItem(const QString& name);
    // Waits for a worker that has not sent its done signal; not from that worker's own thread.
    void WaitForUnfinishedWorker();

    SCoreTexts m_texts;
    // Items whose last load met a value of the file that is no number, with that failure: the
    // item took the value as 0 or -1 and would write it, so its download is refused until a
    // load or upload of it succeeds. Used on the worker thread only.
    QMap<QString, QString> m_unreadValueItems;
    // Set by a start, cleared just before the worker's done signal.
    std::atomic<bool> m_isWorkerActive{false};
    std::atomic<QThread*> m_workerThread{nullptr};
    // The load under way is a restore's (LoadOverHandsetStart); set by a start, read by its worker.
    bool m_isLoadOverHandset = false;
    // The restore's file as CFileEcho::FileKeys reads it, read at its first judged item: every
    // item of one restore is judged on the same file. Set by a start, used by its worker.
    std::shared_ptr<CFileEcho::SFileKeys> m_loadedFileKeys;
};
