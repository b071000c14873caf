#include "TremoComm/LoggingDataAcquiror.h"

#include "TremoComm/ModuleLog.h"

namespace tremo {

bool LoggingDataAcquiror::StartRx()
{
    m_fifo.Reset();
    if (!m_fifo.Allocate(kFifoSize)) {
        ModuleLog::Log(1, "[%s] Init Buffer Fail: %d!", "LoggingDataAcquiror::StartRx", kFifoSize);
        return false;
    }
    return true;
}

}  // namespace tremo
