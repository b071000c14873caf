#include "items/common/CQuilDeviceCall.h"

#include "common/CSupportQueryScope.h"
#include "QuilCore.h"

QString CQuilDeviceCall::ErrorText(int result)
{
    const char* text = QuilCore_GetErrorText(result);
    return text ? QString::fromLocal8Bit(text) : QString();
}

QString CQuilDeviceCall::ResultMessage(int result)
{
    return QLatin1String(kResultPrefix) + ErrorText(result);
}

bool CQuilDeviceCall::IsSupported(QuilContext context, const char* functionName, int timeoutMs)
{
    if (functionName == nullptr)
        return false;
    // Only "not supported" is an answer; any other failure is recorded as a failed query.
    return CSupportQueryScope::CheckSupport(functionName, QuilCore_IsFunctionSupported(context, functionName, timeoutMs)) == 0;
}

int CQuilDeviceCall::FirstSupported(QuilContext context, std::initializer_list<const char*> functionNames,
                                    int timeoutMs)
{
    int index = 0;
    for (const char* name : functionNames) {
        if (IsSupported(context, name, timeoutMs))
            return index;
        ++index;
    }
    return -1;
}
