#include "items/wcdma/CWcdmaBandLids.h"

#include "nvram/CNvramMan.h"

CWcdmaBandLids::CWcdmaBandLids(const char* lidPattern)
{
    const CWcdmaBands::Names names = CWcdmaBands::NamesOf(lidPattern);
    for (std::size_t i = 0; i < m_lids.size(); ++i)
        m_lids[i] = std::make_unique<CNvramLidBuffer>(names[i].constData());
}

CWcdmaBandLids::~CWcdmaBandLids() = default;

QUIL_RESULT CWcdmaBandLids::Init(const std::vector<int>& bands)
{
    for (const int band : bands) {
        const QUIL_RESULT result = At(band).Init();
        if (result != 0)
            return result;
    }
    return 0;
}

QUIL_RESULT CWcdmaBandLids::Read(CNvramMan& nvram, const std::vector<int>& bands)
{
    CWcdmaRecordList list;
    for (const int band : bands)
        list.Add(At(band));
    return list.Read(nvram);
}

QUIL_RESULT CWcdmaBandLids::Write(CNvramMan& nvram, const std::vector<int>& bands)
{
    CWcdmaRecordList list;
    for (const int band : bands)
        list.Add(At(band));
    return list.Write(nvram);
}

QUIL_RESULT CWcdmaBandLids::Convert(const std::vector<int>& bands,
                                    const std::function<int(int, CNvramLidBuffer&)>& convert)
{
    for (const int band : bands)
        if (const int result = convert(band, At(band)))
            return result;
    return 0;
}

void CWcdmaRecordList::Add(CNvramLidBuffer& lid)
{
    m_names.push_back(lid.Lid());
    m_indexes.push_back(1);
    m_sizes.push_back(lid.Size());
    m_buffers.push_back(lid.Data());
}

QUIL_RESULT CWcdmaRecordList::Read(CNvramMan& nvram)
{
    return nvram.ReadNvram(static_cast<int>(m_names.size()), m_names.data(), m_indexes.data(), m_sizes.data(),
                           m_buffers.data());
}

QUIL_RESULT CWcdmaRecordList::Write(CNvramMan& nvram)
{
    return nvram.WriteNvram(static_cast<int>(m_names.size()), m_names.data(), m_indexes.data(), m_sizes.data(),
                            m_buffers.data());
}
