#include "EtGainOpt/CEtLineReader.h"

#include "EtGainOpt/EtRecords.h"

bool CEtLineReader::Next(std::string& line)
{
    if (m_position >= m_text.size())
        return false;
    std::size_t end = m_text.find('\n', m_position);
    m_hadLineEnd = end != std::string::npos;
    if (!m_hadLineEnd)
        end = m_text.size();
    std::size_t stop = end;
    if (m_hadLineEnd && stop > m_position && m_text[stop - 1] == '\r')
        --stop;
    line.assign(m_text, m_position, stop - m_position);
    m_position = end + 1;
    ++m_number;
    m_tooLong = line.size() > et::kMaxLineLength;
    return true;
}

bool CEtLineReader::UsesCrLf() const
{
    const std::size_t end = m_text.find('\n');
    return end != std::string::npos && end > 0 && m_text[end - 1] == '\r';
}
