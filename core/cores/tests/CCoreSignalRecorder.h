#pragma once
// Records a core's signals on the test thread: they arrive queued from the pool, as they do in
// the programs.
#include <QObject>
#include <QStringList>
#include <QVector>

#include "cores/IRfCoreCalDataOperation.h"

class CCoreSignalRecorder : public QObject {
public:
    explicit CCoreSignalRecorder(IRfCoreCalDataOperation* core);

    // Processes events until a done signal arrived; false after timeoutMs without one.
    bool WaitForDone(int timeoutMs = 10000);
    void Clear();

    struct SProgress {
        int count;
        SEachItemOperationResult result;
    };
    QVector<SProgress> progress;
    QStringList doneSignals;  // names of the done signals received, in order
    bool isAllSuccess = false;
    QVector<SEachItemOperationResult> results;
};
