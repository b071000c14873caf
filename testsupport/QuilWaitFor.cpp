#include "testsupport/QuilWaitFor.h"

#include <QEventLoop>
#include <QTimer>

bool QuilWaitFor(const std::function<bool()>& done, int msecs)
{
    bool answer = done();
    if (answer)
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        answer = done();
        if (answer)
            loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(5);
    deadline.start(msecs);
    loop.exec();
    // Asked once more only at the deadline: a condition that acts (connects, sends a request)
    // must not act again once it has answered true.
    return answer || done();
}
