#pragma once
// The answers of a long loop on a page (a sweep's steps) on their way from a job to the GUI
// thread. Every step's answer holds the whole model so far, so the steps the GUI thread has not
// taken yet wait together: no more than one event of them waits in the window's queue, and when
// it runs, every waiting step is answered in order (its status), the model only with the newest
// of them; the others come with an empty model, which the page takes as "the next answer brings
// it". However fast the handset answers, the window's work stays one model per turn of its event
// loop, and it answers its other events between them. The last answer always arrives, after
// every earlier one, with its model.
#include "framework/model/FrameworkMetaTypes.h"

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
        std::string model;  // the newest step's
    };
    auto pending = std::make_shared<SPending>();
    const auto emitOne = [receiver, signal](const SEachItemOperationResult& result, const std::string& model) {
        emit(receiver->*signal)(result, model);
    };
    SProgressPost post;
    post.step = [receiver, pending, emitOne](const SEachItemOperationResult& result, const std::string& model) {
        std::lock_guard<std::mutex> lock(pending->mutex);
        pending->results.push_back(result);
        pending->model = model;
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
                    taken.swap(pending->results);
                    model.swap(pending->model);
                }
                for (std::size_t i = 0; i < taken.size(); ++i)
                    emitOne(taken[i], i + 1 == taken.size() ? model : std::string());
            },
            Qt::QueuedConnection);
    };
    post.last = [receiver, emitOne](const SEachItemOperationResult& result, const std::string& model) {
        QMetaObject::invokeMethod(receiver, [emitOne, result, model] { emitOne(result, model); }, Qt::QueuedConnection);
    };
    return post;
}
