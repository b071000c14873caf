/*
 * Cuts a text into lines by moving a position from one '\n' to the next, noting for each line its
 * number, whether a line end followed and whether it is too long. An overlong line is still
 * returned, so the caller decides what to do with it. The reader holds only a reference, so the
 * text must outlive it.
 */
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
    // The stop > m_position test keeps an empty line from looking at the character before it. A
    // '\r' at the end of the text without '\n' stays in the line.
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

std::string CEtLineReader::UnquotedFields(const std::string& line)
{
    if (line.find('"') == std::string::npos)
        return line;
    std::string text;
    text.reserve(line.size());
    std::size_t at = 0;
    while (at <= line.size()) {
        // One field, from at up to its separating comma (or the end of the line).
        if (at < line.size() && line[at] == '"') {
            ++at;
            while (at < line.size()) {
                if (line[at] == '"') {
                    if (at + 1 < line.size() && line[at + 1] == '"') {
                        text += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                text += line[at] == ',' ? kQuotedComma : line[at];
                ++at;
            }
        }
        // What follows a closing quote, or a field that does not start with one, is taken as it
        // stands.
        const std::size_t comma = line.find(',', at);
        const std::size_t end = comma == std::string::npos ? line.size() : comma;
        text.append(line, at, end - at);
        if (comma == std::string::npos)
            break;
        text += ',';
        at = comma + 1;
    }
    return text;
}
