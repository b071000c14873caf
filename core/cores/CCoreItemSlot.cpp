#include "cores/CCoreItemSlot.h"

#include "common/QuilErrorCode.h"

CCoreItemSlot::CCoreItemSlot(QString className) : m_className(std::move(className)) {}

CCoreItemSlot::~CCoreItemSlot() = default;
CCoreItemSlot::CCoreItemSlot(CCoreItemSlot&&) noexcept = default;
CCoreItemSlot& CCoreItemSlot::operator=(CCoreItemSlot&&) noexcept = default;

void CCoreItemSlot::Clear()
{
    // The operations point into the object: drop them first.
    m_operations = SOperations();
    m_object.reset();
}

int CCoreItemSlot::UploadFromFlash()
{
    return m_object ? m_operations.upload(m_operations.item) : EQuilAppStatusCode_General_NotExecuted;
}

int CCoreItemSlot::DownloadToFlash()
{
    return m_object ? m_operations.download(m_operations.item) : EQuilAppStatusCode_General_NotExecuted;
}

int CCoreItemSlot::WriteToFile(TIniFile* file)
{
    return m_object ? m_operations.writeToFile(m_operations.item, file) : EQuilAppStatusCode_General_NotExecuted;
}

int CCoreItemSlot::ReadFromFile(TIniFile* file)
{
    return m_object ? m_operations.readFromFile(m_operations.item, file) : EQuilAppStatusCode_General_NotExecuted;
}

QString CCoreItemSlot::GetMessage() const
{
    return m_object ? m_object->GetMessage() : QString();
}

bool CCoreItemSlot::HasSection(TIniFile* file) const
{
    return m_object && m_operations.sectionProbe && m_operations.sectionProbe(file);
}

void CCoreItemSlot::ResetData()
{
    if (m_object && m_operations.resetData)
        m_operations.resetData();
}

void CCoreItemSlot::SetCapabilityVersion(int version)
{
    if (m_object && m_operations.setCapabilityVersion)
        m_operations.setCapabilityVersion(version);
}

void CCoreItemSlot::SelectPath(int path)
{
    if (m_object && m_operations.selectPath)
        m_operations.selectPath(path);
}
