#include "testsupport/QuilWaitFor.h"

#include <QEventLoop>
#include <QTimer>

bool QuilWaitFor(const std::function<bool()>& done, int msecs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(5);
    deadline.start(msecs);
    loop.exec();
    return done();
}
