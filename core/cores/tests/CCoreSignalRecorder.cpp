#include "CCoreSignalRecorder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

CCoreSignalRecorder::CCoreSignalRecorder(IRfCoreCalDataOperation* core)
{
    connect(core, &IRfCoreCalDataOperation::Signal_FinishItemCount, this,
            [this](int count, SEachItemOperationResult result) { progress.append({count, result}); });
    auto done = [this](const QString& name) {
        return [this, name](bool allSuccess, QVector<SEachItemOperationResult> itemResults) {
            doneSignals.append(name);
            isAllSuccess = allSuccess;
            results = itemResults;
        };
    };
    connect(core, &IRfCoreCalDataOperation::Signal_UploadFromFlashDone, this, done("upload"));
    connect(core, &IRfCoreCalDataOperation::Signal_DownloadToFlashDone, this, done("download"));
    connect(core, &IRfCoreCalDataOperation::Signal_SaveToFileDone, this, done("save"));
    connect(core, &IRfCoreCalDataOperation::Signal_LoadFromFileDone, this, done("load"));
}

bool CCoreSignalRecorder::WaitForDone(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (doneSignals.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return !doneSignals.isEmpty();
}

void CCoreSignalRecorder::Clear()
{
    progress.clear();
    doneSignals.clear();
    isAllSuccess = false;
    results.clear();
}
