#include "items/common/IGeneralOperation.h"

#include "common/TIniFile.h"
#include "items/common/CCalItemConventions.h"
#include "items/common/CQuilDeviceCall.h"

IGeneralOperation::IGeneralOperation(QObject* parent) : QObject(parent) {}

IGeneralOperation::~IGeneralOperation() = default;

bool IGeneralOperation::HasSection(TIniFile* file, const char* section)
{
    return file != nullptr && file->SectionExists(section);
}

int IGeneralOperation::CheckFile(TIniFile* file, const char* section)
{
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    if (section != nullptr && !file->SectionExists(section))
        return EQuilAppStatusCode_File_SectionNonExist;
    return EQuilAppStatusCode_Success;
}

int IGeneralOperation::BeginRead(TIniFile* file, const char* section)
{
    m_message.clear();
    m_isDataValid = false;
    return CheckFile(file, section);
}

int IGeneralOperation::BeginWrite(TIniFile* file)
{
    m_message.clear();
    return CheckFile(file);
}

void IGeneralOperation::BeginUpload()
{
    m_message.clear();
    m_isDataValid = false;
}

int IGeneralOperation::BeginDownload()
{
    m_message.clear();
    return m_isDataValid ? static_cast<int>(EQuilAppStatusCode_Success) : RefuseInvalidData();
}

int IGeneralOperation::RefuseInvalidData()
{
    return CCalItemConventions::RefuseInvalidData(&m_message);
}

int IGeneralOperation::FailCommand(int quilResult)
{
    m_message = CQuilDeviceCall::ResultMessage(quilResult);
    return EQuilAppStatusCode_General_CommandFailed;
}
