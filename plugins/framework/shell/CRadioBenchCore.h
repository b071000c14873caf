#pragma once
// The per-page controller every RF test plug-in builds its own on. It stands between the
// plug-in's windows and its cores: pages never call a core directly. Each request runs as a job
// on Qt's global thread pool (<X>Start on the GUI thread queues <X>Internal), the job connects
// the core's completion signal to a relay on this controller and starts the core's own job,
// and the relay, on the GUI thread, takes the one completion that belongs to the request and
// re-emits it as the controller's answer.
//
// Every page and the main window own one controller, created without a parent. A controller
// never outlives its jobs: its destructor waits for the jobs it queued and, while a
// calibration-data request of its own still lends an INI object to a core, for that core's
// worker; so a page may be deleted (a reset, the plug-in unloaded) at any moment.
//
// Requests are not serialised here: the pages issue one operation at a time (their controls
// are disabled while one runs). Each request hands the core its own completion, so any number
// of controllers may wait on one core at the same time and each takes only its own answers.
#include "common/QuilErrorCode.h"
#include "cores/SRatSupportStatus.h"
#include "framework/model/FrameworkMetaTypes.h"
#include "framework/model/ITempCoeffGenerator.h"
#include "framework/model/SLteTepmSupportBand.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

class IRfCoreCalDataOperation;
class CSupportQueryScope;
class IRfTest;
class TIniFile;

class CRadioBenchCore : public QObject {
    Q_OBJECT
public:
    // One kind of calibration data as a page moves it: the core that holds its item (asked anew
    // at every step, so a capability reset in between takes effect), the item names, and the
    // conversions between the page's model and the item's data on that core.
    // The four transfers of calibration data, as a page names them to ask what is refused.
    enum class ECalTransfer { Read, Write, Import, Export };  // in the order of ECalOperation
    struct SCalDataFamily {
        QString name;  // for the log
        std::function<IRfCoreCalDataOperation*()> core;
        std::function<QStringList(IRfCoreCalDataOperation* core)> items;
        // The items of an upload from flash when they differ; empty: `items`.
        std::function<QStringList(IRfCoreCalDataOperation* core)> uploadItems;
        // The items of a load from file when they differ; empty: `items`.
        std::function<QStringList(IRfCoreCalDataOperation* core)> loadItems;
        std::function<void(IRfCoreCalDataOperation* core, const std::string& pageJson)> setData;
        std::function<std::string(IRfCoreCalDataOperation* core, const std::string& pageJson)> getData;
        // Optional: whether the page's values may go into the item before a download or a save.
        // A result with a code other than 0 refuses the request with that result: nothing is
        // stored in the item and nothing is sent.
        std::function<SEachItemOperationResult(IRfCoreCalDataOperation* core, const std::string& pageJson)> checkData;
        // Whether the item holds values of every selection from its start. A handset's item holds
        // none until a Read or an Import fills it: before that a page's selection change shows
        // the new selection's lists and limits, not the item's values.
        bool holdsValuesUnread = false;
        // Optional: why the family itself refuses a transfer on this target (its relay has no
        // record there), asked before the core's refusal; empty: it can work.
        std::function<QString(ECalTransfer transfer)> refusal;
    };
    // The controller's answer to a page: the first item's result, and for uploads and loads the
    // page model filled with the item's data. Called on the GUI thread.
    using ModelDone = std::function<void(SEachItemOperationResult result, std::string resultDataModel)>;
    using ResultDone = std::function<void(SEachItemOperationResult result)>;

    static constexpr const char* kWrongAdcCountParse = "It should have 8 ADC files for calculation.";
    static constexpr const char* kWrongAdcCountGenerate = "It should have 8 Adc files for calculation.";
    static constexpr const char* kCopyFailed = "Copy target file to the output file faied.";
    static constexpr const char* kSameOutputFile = "Please select the other output file.";
    static constexpr const char* kNoGenerator = "This plug-in has no temperature-coefficient generator.";
    static constexpr const char* kTransferPending = "Another calibration data transfer of this page is still running.";
    // How many selections of a page an Import's judge fills from the item: every combination of
    // the page's lists where they make at most this many (each combination shows entries of the
    // file no other shows: a table index list's entry under each band, route and mode), beyond
    // it every choice of the page's record and this many more. The largest page of the example
    // handsets makes 576.
    static constexpr int kImportSelections = 1024;
    // What the selections of a page an Import's judge fills show of the item's file entries,
    // against every selection the page offers (each combination of its lists, up to
    // kCoverSelections): an entry a selection shows is one the item's Export writes otherwise
    // once the page hands it that selection's number places at their ends. Only where the judge
    // leaves a selection out are the entries counted.
    struct SImportCover {
        int selections = 0;    // every selection the page offers
        int judged = 0;        // those the judge fills
        int left = 0;          // the page's selections the judge does not fill
        int entries = 0;       // the entries some selection shows, where `left` is not 0
        QStringList unjudged;  // "[SECTION] KEY item N" each entry only a selection the judge leaves out shows
    };
    static constexpr int kCoverSelections = 4 * kImportSelections;
    // The cover of `page` (a page model of the family) at `budget`, on the calling thread; the
    // item holds what it held before after.
    static SImportCover ImportCover(const SCalDataFamily& family, const std::string& page, int budget = kImportSelections);

    // `testCore` answers the page list, the models and the tests; when it is also a
    // calibration-data core it answers the RAT support and the reset, and when it is also a
    // temperature-coefficient generator it serves those operations. Not owned.
    explicit CRadioBenchCore(IRfTest* testCore, QObject* parent = nullptr);
    ~CRadioBenchCore() override;

    // Page list and data models.
    void GetInitPageListStart();
    void GetDataModelStart(QString pageName);

    // Page tests, answered as Signal_TestDone / Signal_TestStopDone on the GUI thread with this
    // request's own answer; a stop does not cancel the relay of the test it stops, and reaches
    // the core only after the last start of this controller has.
    void TestStart(QString pageName, std::string request);
    void TestStop();
    // Test starts and stops of this controller whose answer has not reached it yet (GUI thread):
    // a closing window waits for them before it goes on.
    int TestRequestsInFlight() const { return m_testRequestsInFlight; }

    // Synchronous relays.
    SRatSupportStatus GetRatSupportStatus();
    // The core's reset, then the multi-RAT RF capability's, so that the next question asks the
    // target again.
    virtual void TriggerResetAction();

    // Calibration-data operations of one family; `done` receives the answer on the GUI thread.
    // One at a time per controller: a second one asked for while one is pending is refused
    // (EQuilAppStatusCode_General_InvalidParameter, kTransferPending, the page model unchanged)
    // and nothing is sent, so a pending transfer keeps its file and its own answer.
    void UploadFromFlash(const SCalDataFamily& family, std::string request, ModelDone done);
    void DownloadToFlash(const SCalDataFamily& family, std::string request, ResultDone done);
    void LoadFromFile(const SCalDataFamily& family, QString file, std::string request, ModelDone done);
    void SaveToFile(const SCalDataFamily& family, QString file, std::string request, ResultDone done);
    // The synchronous relays a calibration-data page calls on the GUI thread when one of its
    // selectors changes: the page's values stored into the item for the selection the model
    // names, and the page model filled with the item's data for its selection (empty when the
    // family has no such relay or the selection names nothing).
    void SetCalData(const SCalDataFamily& family, const std::string& pageJson);
    std::string GetCalData(const SCalDataFamily& family, const std::string& pageJson);
    // The page's values stored into the item as a Write stores them, and the page model filled
    // with what the item then holds: what a Read after the Write would show. The item then takes
    // back `heldJson`'s values (the page as it stood when the item last matched it), when given.
    // Empty (the item untouched) where the family lacks a relay or refuses the values, as it
    // would refuse the Write.
    std::string StoreCalData(const SCalDataFamily& family, const std::string& pageJson, const std::string& heldJson);
    // Why the family's transfer can only fail on the target now connected, whatever the page
    // holds: the family's own refusal, else the core's (ItemRefusal) of the item whose result the page hears (the
    // first), and for an Export of any item (its file is whole or nothing); empty where it can
    // work. Asked on the GUI thread, from what the capability caches answer.
    static QString CalDataRefusal(const SCalDataFamily& family, ECalTransfer transfer);

    // Temperature coefficients from eight ADC files and a target file.
    void TempCoeffParseBandSupportStart(QString targetFile, QStringList adcFiles);
    void GenerateTempCoeffStart(QString targetFile, QString outputFile, QStringList adcFiles);

    // The jobs of this controller still queued or running.
    int PendingJobCount();

    // The target's text for the output, which the generation writes atomically when done;
    // false when the source cannot be read or the destination's folder not written, with *reason
    // (when given) saying which.
    static bool CopyTargetFile(const QString& source, const QString& destination, QByteArray* content,
                               QString* reason = nullptr);
    // Whether two paths name the same file, links and "." / ".." resolved (the second need not
    // exist yet).
    static bool IsSameFile(const QString& existing, const QString& other);
    // "A query failed: <query> failed: <result>, ..." for the scope's failed support and
    // capability queries and those the caches still hold the outcome of; empty when none failed.
    static QString FailedQueriesText(const CSupportQueryScope& scope);

signals:
    void Signal_GetInitPageListDone(QStringList pageList);
    // Instead of the list when a support or capability query behind it failed: the list would
    // be that of a guessed generation, so no page is offered; `reason` names the failed queries.
    void Signal_GetInitPageListFailed(QString reason);
    void Signal_GetDataModelDone(QString pageName, std::string dataModel);
    void Signal_TestDone(SEachItemOperationResult result, std::string resultModel);
    void Signal_TestStopDone(SEachItemOperationResult result);
    void Signal_TempCoeffParseBandSupport(SEachItemOperationResult result, SLteTepmSupportBand supportBand);
    void Signal_GenerateTempCoeffDone(SEachItemOperationResult result);

protected:
    // Queues `job` on the global pool as a job of this controller.
    void RunJob(std::function<void()> job);
    // A stop of a controller's own (not the core's TestStop), answered as Signal_TestStopDone:
    // in flight among the test requests until its answer, and after the last start, as TestStop.
    void RunTestStop(std::function<SEachItemOperationResult()> stop);
    // Waits until every job of this controller has ended. A derived controller whose jobs call
    // its own members calls it first in its destructor.
    void WaitForJobs();

    IRfTest* TestCore() const { return m_testCore; }
    IRfCoreCalDataOperation* RatCore() const { return m_ratCore; }

    void GetInitPageListInternal();
    void GetDataModelInternal(QString pageName);
    void TestStartInternal(QString pageName, std::string request);
    void TestStopInternal();
    void TempCoeffParseBandSupportInternal(QString targetFile, QStringList adcFiles);
    void GenerateTempCoeffInternal(QString targetFile, QString outputFile, QStringList adcFiles);

private:
    // In the order of ECalTransfer.
    enum class ECalOperation { Upload, Download, Load, Save };
    // The items of the family an operation runs.
    static QStringList ItemsOf(const SCalDataFamily& family, IRfCoreCalDataOperation* core, ECalOperation operation);
    struct SCalRequest;
    struct SRelay;
    void RunCalData(ECalOperation operation, const SCalDataFamily& family, QString file, std::string request,
                    ModelDone modelDone, ResultDone resultDone);
    void CalDataInternal(std::shared_ptr<SCalRequest> request);
    void FinishCalData(std::shared_ptr<SCalRequest> request, QVector<SEachItemOperationResult> itemResult);
    // An Import on its job thread: the file's load, judged against what the item then holds.
    void LoadJudged(std::shared_ptr<SCalRequest> request, const QStringList& items);
    // Why the page's boxes of its selections (import_judge::Selections: every choice of the
    // record, and kImportSelections more) refuse what the load gave them, a reason per place
    // beyond its ends that the Import changed
    // (an entry whose text in `echo`, the Export after the load, differs from `held`, the Export
    // before it, none when the item held nothing), each with the key it stands for; keys a reason
    // of `refused` names are left out. The item holds what the load gave it after.
    static QStringList BoxRefusals(const std::shared_ptr<SCalRequest>& request, const QStringList& items, TIniFile* held,
                                   TIniFile* echo, const QStringList& refused);
    void MarkCoreBusy(IRfCoreCalDataOperation* core, bool busy);
    // One test answer arrived: its request is no longer in flight (before the answer is handed
    // on, so a stop its handler sends counts at once).
    void TestAnswered();

    IRfTest* m_testCore;
    // What the completions of this controller's requests reach; emptied first on destruction,
    // as a core may answer a request after its controller is gone.
    std::shared_ptr<SRelay> m_relay;
    IRfCoreCalDataOperation* m_ratCore;
    ITempCoeffGenerator* m_tempCoeff;

    QFuture<void> m_future;  // the job the last start queued
    QFuture<void> m_lastTestStart;  // the job of the last test start (GUI thread)
    std::mutex m_jobsMutex;
    QList<QFuture<void>> m_jobs;
    // Cores that hold an INI object or a relay of this controller's calibration-data request.
    QList<IRfCoreCalDataOperation*> m_busyCores;
    bool m_isCalDataPending = false;  // GUI thread only
    int m_testRequestsInFlight = 0;   // GUI thread only
};
