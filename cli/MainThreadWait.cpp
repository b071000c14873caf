#include "cli/MainThreadWait.h"

#include <QCoreApplication>
#include <QEventLoop>

void ProcessEventsUntil(const bool& done)
{
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}
