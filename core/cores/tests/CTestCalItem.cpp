#include "CTestCalItem.h"

#include <mutex>

#include "common/TIniFile.h"

namespace {

std::mutex g_journalMutex;
QStringList g_journal;

}  // namespace

CTestCalItem::CTestCalItem(QString slotName) : m_slotName(std::move(slotName)) {}

int CTestCalItem::Run(const QString& operation)
{
    Record(operation);
    if (m_action)
        m_action();
    m_message = m_resultMessage;
    return m_code;
}

bool CTestCalItem::HasSlotSection(TIniFile* file)
{
    Record(QString::fromUtf8("probe"));
    return file && file->SectionExists(m_slotName.toUtf8().constData());
}

void CTestCalItem::ResetData()
{
    Record(QString::fromUtf8("reset"));
}

void CTestCalItem::SetCapabilityVersion(int version)
{
    Record(QString::fromUtf8("version %1").arg(version));
}

void CTestCalItem::SelectPath(int path)
{
    Record(QString::fromUtf8("path %1").arg(path));
}

void CTestCalItem::Record(const QString& entry)
{
    std::lock_guard<std::mutex> lock(g_journalMutex);
    g_journal.append(m_slotName + QLatin1Char(' ') + entry);
}

QStringList CTestCalItem::Journal()
{
    std::lock_guard<std::mutex> lock(g_journalMutex);
    return g_journal;
}

void CTestCalItem::ClearJournal()
{
    std::lock_guard<std::mutex> lock(g_journalMutex);
    g_journal.clear();
}
