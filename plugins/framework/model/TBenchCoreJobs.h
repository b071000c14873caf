#pragma once
// The pool jobs of an RF test core. The bench cores of the radio benches are their RAT's
// calibration-data core with the RF test half on top; they all run a page's test and the stop
// the same way: queued on Qt's global pool, answered first by the request's own completion and
// then by the core's signal, with the last message cleared by the starting call.
//
// `Core` is the bench core itself; it declares the signals Signal_TestDone(result, model) and
// Signal_TestStopDone(result) and runs the jobs synchronously through RunTest(pageName, request)
// and RunStop(), each answering an SResult.
// `CalDataCore` is the RAT's calibration-data core the bench core is built on.
//
// The jobs are kept apart from the calibration-data core's own transfer job (`m_future`), so a
// test never hides a running transfer from the check that refuses a second one.
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include <QFile>
#include <QFutureSynchronizer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QThreadPool>
#include <QtConcurrentRun>

#include "common/CSupportQueryScope.h"
#include "framework/model/IRfTest.h"
#include "framework/model/PageModelResource.h"

template <typename Core, typename CalDataCore>
class TBenchCoreJobs : public CalDataCore {
public:
    // One request's outcome: code, its own message, and the result model (empty when none).
    struct SResult {
        int code = 0;
        QString message;
        std::string model;
    };
    // A long test's progress answers, before its final one.
    using Progress = std::function<void(const SEachItemOperationResult& result, const std::string& model)>;

    // Waits until every job queued so far has ended.
    void WaitForJobs() { m_jobs.waitForFinished(); }

    // A folder whose <resource>.json files stand in for the built-in models when they exist.
    void SetModelFolder(const QString& folder)
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_modelFolder = folder;
    }

    // The name of the core's page table row `index` (Core::PageTable() in index order), empty
    // outside it.
    static QString GetTestPageName(int index)
    {
        if (index < 0 || index >= int(Core::PageTable().size()))
            return QString();
        return QLatin1String(Core::PageTable()[std::size_t(index)].pageName);
    }

    // An outcome that depended on a failed support or capability query (of the scope, or, with
    // `remembered`, one whose outcome a capability cache still holds) is no success: code 0
    // becomes EQuilAppStatusCode_General_Error, and the message names the failed queries.
    static void CheckQueries(SResult* result, const CSupportQueryScope& scope, bool remembered = true)
    {
        QStringList failures = scope.Failures();
        for (const QString& failure : remembered ? CSupportQueryScope::Remembered() : QStringList())
            if (!failures.contains(failure))
                failures << failure;
        if (failures.isEmpty())
            return;
        const QString text = QStringLiteral("A query failed: ") + failures.join(QStringLiteral(", "));
        if (result->code == 0)
            result->code = EQuilAppStatusCode_General_Error;
        if (!result->message.contains(text))
            result->message += (result->message.isEmpty() ? QString() : QStringLiteral(" ")) + text;
    }

    static QString UnknownPageMessage(const QString& pageName)
    {
        return QStringLiteral("The test \"%1\" is not available in this build.").arg(pageName);
    }

protected:
    template <typename Job>
    void Queue(Job job)
    {
        QFuture<void> future = QtConcurrent::run(QThreadPool::globalInstance(), std::move(job));
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_jobs.addFuture(future);
    }

    void SetLastMessage(const QString& message)
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        this->m_lastMessage = message;
    }

    // The page's test on the pool: the completion, then Signal_TestDone, with the page's name.
    void QueueTest(QString pageName, std::string request, IRfTest::TestDone done)
    {
        SetLastMessage(QString());
        Core* core = static_cast<Core*>(this);
        Queue([core, pageName = std::move(pageName), request = std::move(request), done = std::move(done)] {
            CSupportQueryScope queries;
            auto r = core->RunTest(pageName, request);
            CheckQueries(&r, queries);
            const SEachItemOperationResult result{pageName, r.code, r.message};
            if (done)
                done(result, r.model);
            emit core->Signal_TestDone(result, r.model);
        });
    }

    // The stop on the pool: the completion, then Signal_TestStopDone, without a name.
    void QueueStop(IRfTest::StopDone done)
    {
        SetLastMessage(QString());
        Core* core = static_cast<Core*>(this);
        Queue([core, done = std::move(done)] {
            CSupportQueryScope queries;
            auto r = core->RunStop();
            // A stop answers for its own calls: one that went through is no failure because an
            // earlier query failed (the stop must still be seen to have stopped).
            CheckQueries(&r, queries, false);
            const SEachItemOperationResult result{QString(), r.code, r.message};
            if (done)
                done(result);
            emit core->Signal_TestStopDone(result);
        });
    }

    // A page's model: the folder's <resource>.json where it has one, else the built-in
    // resource; an empty object when neither reads.
    QJsonObject ReadPageModel(const QString& resource) const
    {
        QString folder;
        {
            std::lock_guard<std::mutex> lock(m_stateMutex);
            folder = m_modelFolder;
        }
        QFile file(PageModelResourcePath(folder, resource));
        if (!file.open(QIODevice::ReadOnly))
            return QJsonObject();
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    mutable std::mutex m_stateMutex;  // the last message, the jobs and what a core adds
    QFutureSynchronizer<void> m_jobs;
    QString m_modelFolder;  // under m_stateMutex
};
