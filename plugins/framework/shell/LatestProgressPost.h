#pragma once
// The answers of a long loop on a page (a sweep's steps) on their way from a job to the GUI
// thread. A step's answer carries the rows its instance tables gained since the step before (the
// loop's core tells them so, instance_rows::CRowsTold), so the window's work for an answer follows
// the rows it brings, never the rows it shows already. The steps the GUI thread has not taken yet
// wait together: no more than one event of them waits in the window's queue, and when it runs,
// every waiting step is answered in order (its status), the model only with the newest of them,
// holding the rows of all of them (joined on the job's thread: the first waiting step's model with
// the rows of those after it appended); the others come with an empty model, which the page takes
// as "the next answer brings it". However fast the handset answers, the window's work stays one
// model of the new rows per turn of its event loop, and it answers its other events between them.
// The last answer always arrives, after every earlier one, with its model: the loop's result,
// whose whole table is cut to the rows no step brought.
#include "framework/model/FrameworkMetaTypes.h"
#include "framework/model/InstanceRows.h"
#include "framework/model/JsonModelPath.h"

#include <QJsonObject>
#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct SProgressPost {
    using Post = std::function<void(const SEachItemOperationResult& result, const std::string& model)>;
    Post step;  // a step's answer (any thread)
    Post last;  // the loop's final answer (any thread)
};

// Posts to `signal` of `receiver` (emitted on the receiver's thread); for one run of the loop.
template <typename TReceiver>
SProgressPost LatestProgressPost(TReceiver* receiver, void (TReceiver::*signal)(SEachItemOperationResult, std::string))
{
    struct SPending {
        std::mutex mutex;
        bool isQueued = false;
        std::vector<SEachItemOperationResult> results;
        std::string model;  // the newest step's, with the rows of the steps waiting before it
        bool isTaken = true;  // the window took `model` (or there was none yet)
        // The job thread's own: the model of `model`, and the rows the steps brought.
        QJsonObject joined;
        int told = 0;
    };
    auto pending = std::make_shared<SPending>();
    const auto emitOne = [receiver, signal](const SEachItemOperationResult& result, const std::string& model) {
        emit(receiver->*signal)(result, model);
    };
    SProgressPost post;
    post.step = [receiver, pending, emitOne](const SEachItemOperationResult& result, const std::string& model) {
        // The steps of one run come from its job's thread one after another: only the window's
        // take of `model` needs the lock, and the join is made outside it.
        QJsonObject answer;
        QJsonObject joined;
        std::string text;
        if (!model.empty()) {
            answer = ModelObjectOfText(model);
            pending->told += instance_rows::Count(answer);
            bool isTaken = false;
            {
                std::lock_guard<std::mutex> lock(pending->mutex);
                isTaken = pending->isTaken;
            }
            if (!isTaken) {
                joined = std::move(pending->joined);
                instance_rows::Append(joined, answer);
                text = ToCompactModelText(joined);
            }
        }
        std::lock_guard<std::mutex> lock(pending->mutex);
        pending->results.push_back(result);
        // A step without a model (its status alone) leaves the waiting model as it is.
        if (!model.empty()) {
            if (text.empty() || pending->isTaken) {
                // The window took the steps before (perhaps while this one was joined to them).
                joined = answer;
                text = model;
            }
            pending->joined = std::move(joined);
            pending->isTaken = false;
            pending->model = std::move(text);
        }
        if (pending->isQueued)
            return;
        pending->isQueued = true;
        QMetaObject::invokeMethod(
            receiver,
            [pending, emitOne] {
                std::vector<SEachItemOperationResult> taken;
                std::string model;
                {
                    std::lock_guard<std::mutex> lock(pending->mutex);
                    pending->isQueued = false;
                    pending->isTaken = true;
                    taken.swap(pending->results);
                    model.swap(pending->model);
                }
                for (std::size_t i = 0; i < taken.size(); ++i)
                    emitOne(taken[i], i + 1 == taken.size() ? model : std::string());
            },
            Qt::QueuedConnection);
    };
    post.last = [receiver, pending, emitOne](const SEachItemOperationResult& result, const std::string& wholeModel) {
        // The loop's result holds its whole table: the window is given the rows no step brought.
        const std::string model =
            wholeModel.empty() || pending->told == 0
                ? wholeModel
                : ToCompactModelText(instance_rows::From(ModelObjectOfText(wholeModel), pending->told));
        QMetaObject::invokeMethod(receiver, [emitOne, result, model] { emitOne(result, model); }, Qt::QueuedConnection);
    };
    return post;
}
