#include "items/multirat/CMultiRatSelfCalBase.h"

#include "common/TIniFile.h"

CMultiRatSelfCalBase::CMultiRatSelfCalBase(unsigned ratIndex, CSelfCalLidTable::EGeneration generation)
    : m_ratIndex(ratIndex), m_lids(generation)
{
}

CMultiRatSelfCalBase::~CMultiRatSelfCalBase() = default;

bool CMultiRatSelfCalBase::IsAnySelfCalSectionExist(TIniFile* file)
{
    return HasSection(file, SectionText());
}

void CMultiRatSelfCalBase::ResetData()
{
    m_lids.Clear();
    m_message.clear();
    m_isDataValid = false;
    m_isLidInfoCollected = false;
}

int CMultiRatSelfCalBase::Collect()
{
    if (CollectLidInfo())
        return EQuilAppStatusCode_Success;
    m_message = m_collectProblem.isEmpty() ? QStringLiteral("Failed to collect self-cal LID info of ") + Section()
                                           : m_collectProblem;
    return EQuilAppStatusCode_General_Error;
}

int CMultiRatSelfCalBase::ReadFromFile(TIniFile* file)
{
    if (const int code = BeginRead(file, SectionText()))
        return code;
    // The LIDs' names and sizes come from the target: a file read needs a connected target.
    if (const int code = Collect())
        return code;
    if (const int code = m_lids.ReadFromFile(file, SectionText(), &m_message))
        return code;
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CMultiRatSelfCalBase::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    if (const int code = Collect())
        return code;
    CSelfCalLidTable::WriteRfChipId(m_rfCapSet, file, m_ratIndex);
    return m_lids.WriteToFile(file, SectionText(), &m_message);
}
