#include "ruxproxy/RuxPipeProtocol.h"

#include <cstring>

namespace {
const char* const kCommandWords[] = {"start_service", "close_server", "update", "install", "upload", "log", "get_pid"};
}

ERuxCommand MatchCommand(const char* text)
{
    if (!text)
        return kRuxNoCommand;
    for (int i = 0; i < static_cast<int>(sizeof kCommandWords / sizeof kCommandWords[0]); ++i)
        if (std::strncmp(text, kCommandWords[i], std::strlen(kCommandWords[i])) == 0)
            return static_cast<ERuxCommand>(i);
    return kRuxNoCommand;
}

std::vector<std::string> SplitRequestLine(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && static_cast<int>(words.size()) < kRuxMaxWords) {
        while (i < n && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i >= n)
            break;
        if (text[i] == '"') {
            const std::size_t close = text.find('"', i + 1);
            if (close == std::string::npos) {
                words.push_back(text.substr(i + 1));
                i = n;
            } else {
                words.push_back(text.substr(i + 1, close - i - 1));
                i = close + 1;
            }
        } else {
            std::size_t end = i;
            while (end < n && text[end] != ' ' && text[end] != '\t')
                ++end;
            words.push_back(text.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

CRuxOptionScanner::CRuxOptionScanner(const std::vector<std::string>& words, const char* options)
    : m_words(words), m_options(options ? options : "")
{
}

int CRuxOptionScanner::Next()
{
    m_argument.clear();
    if (m_position == 0) {
        if (m_index >= m_words.size())
            return -1;
        const std::string& word = m_words[m_index];
        if (word.size() < 2 || word[0] != '-')
            return -1;
        if (word == "--") {
            ++m_index;
            return -1;
        }
        m_position = 1;
    }
    const std::string& word = m_words[m_index];
    const char letter = word[m_position++];
    const bool wordDone = m_position >= word.size();
    const std::size_t found = letter == ':' ? std::string::npos : m_options.find(letter);
    if (found == std::string::npos) {
        if (wordDone) {
            ++m_index;
            m_position = 0;
        }
        return '?';
    }
    if (found + 1 < m_options.size() && m_options[found + 1] == ':') {
        if (!wordDone) {
            m_argument = word.substr(m_position);
            ++m_index;
        } else if (m_index + 1 < m_words.size()) {
            m_argument = m_words[m_index + 1];
            m_index += 2;
        } else {
            ++m_index;
            m_position = 0;
            return '?';
        }
        m_position = 0;
        return letter;
    }
    if (wordDone) {
        ++m_index;
        m_position = 0;
    }
    return letter;
}

bool IsQuotableText(const std::string& text)
{
    return text.size() < static_cast<std::size_t>(kRuxMessageSize) && text.find('"') == std::string::npos;
}
