#include "items/common/IGeneralOperation.h"

#include "items/common/CCalItemConventions.h"
#include "items/common/CQuilDeviceCall.h"

IGeneralOperation::IGeneralOperation(QObject* parent) : QObject(parent) {}

IGeneralOperation::~IGeneralOperation() = default;

int IGeneralOperation::RefuseInvalidData()
{
    return CCalItemConventions::RefuseInvalidData(&m_message);
}

int IGeneralOperation::FailCommand(int quilResult)
{
    m_message = CQuilDeviceCall::ResultMessage(quilResult);
    return 3;
}
