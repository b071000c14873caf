#pragma once
// The answers of a long loop on a page (a sweep's steps) on their way from a job to the GUI
// thread. Every step's answer holds the whole model so far, so a step's answer replaces one the
// GUI thread has not taken yet: no more than one waits in the window's queue, the window answers
// its other events between them, and however fast the handset answers, the window's work per
// step stays one model's. The last answer always arrives, after every earlier one.
#include "framework/model/FrameworkMetaTypes.h"

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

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
        SEachItemOperationResult result;
        std::string model;
    };
    auto pending = std::make_shared<SPending>();
    const auto emitOne = [receiver, signal](const SEachItemOperationResult& result, const std::string& model) {
        emit(receiver->*signal)(result, model);
    };
    SProgressPost post;
    post.step = [receiver, pending, emitOne](const SEachItemOperationResult& result, const std::string& model) {
        std::lock_guard<std::mutex> lock(pending->mutex);
        pending->result = result;
        pending->model = model;
        if (pending->isQueued)
            return;
        pending->isQueued = true;
        QMetaObject::invokeMethod(
            receiver,
            [pending, emitOne] {
                SEachItemOperationResult taken;
                std::string model;
                {
                    std::lock_guard<std::mutex> lock(pending->mutex);
                    pending->isQueued = false;
                    taken = pending->result;
                    model.swap(pending->model);
                }
                emitOne(taken, model);
            },
            Qt::QueuedConnection);
    };
    post.last = [receiver, emitOne](const SEachItemOperationResult& result, const std::string& model) {
        QMetaObject::invokeMethod(receiver, [emitOne, result, model] { emitOne(result, model); }, Qt::QueuedConnection);
    };
    return post;
}
