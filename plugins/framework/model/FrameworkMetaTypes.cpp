/*
 * Registers by name the argument types of queued signals, so Qt can copy them between threads.
 */
#include "framework/model/FrameworkMetaTypes.h"

#include "common/QuilErrorCode.h"

#include <QVector>

void RegisterFrameworkMetaTypes()
{
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<SEachItemOperationResult>("SEachItemOperationResult");
    qRegisterMetaType<QVector<SEachItemOperationResult>>("QVector<SEachItemOperationResult>");
}
