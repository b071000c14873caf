#include "wlan/apsession/CZvbTelnetStream.h"

void CZvbTelnetStream::SplitReceivedText(const char* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            m_dumpText += m_currentLine;
            m_dumpText += "\r\n";
            m_rawText += "\r\n";
            m_currentLine.clear();
        } else {
            m_rawText += c;
            m_currentLine += c;
        }
    }
}

std::string CZvbTelnetStream::ProcessOptions(std::vector<std::string>* subnegotiations)
{
    std::vector<std::string> options;
    m_normalText.clear();
    const std::string& raw = m_rawText;
    const std::size_t n = raw.size();
    std::size_t i = 0;
    while (i < n) {
        const auto c = static_cast<unsigned char>(raw[i]);
        if (c != kIAC) {
            m_normalText += raw[i++];
            continue;
        }
        if (i + 1 >= n)
            break;  // an IAC as the last byte is dropped
        const auto command = static_cast<unsigned char>(raw[i + 1]);
        if (command == kIAC) {
            m_normalText += raw[i + 1];
            i += 2;
        } else if (command == kWILL || command == kWONT || command == kDO || command == kDONT) {
            if (i + 2 >= n)
                break;  // a negotiation cut short carries no option
            options.push_back(raw.substr(i, 3));
            i += 3;
        } else if (command == kSB) {
            std::size_t end = i + 2;
            while (end + 1 < n && !(static_cast<unsigned char>(raw[end]) == kIAC &&
                                    static_cast<unsigned char>(raw[end + 1]) == kSE))
                ++end;
            const bool closed = end + 1 < n;
            std::string sub = raw.substr(i, (closed ? end : n) - i);
            if (subnegotiations)
                subnegotiations->push_back(sub);
            options.push_back(std::move(sub));
            i = closed ? end + 2 : n;
        } else {
            i += 2;  // IAC and any other command byte (GA, NOP, ...) are dropped
        }
    }
    std::string reply;
    for (const std::string& option : options)
        reply += AnswerOption(option);
    return reply;
}

std::string CZvbTelnetStream::AnswerOption(const std::string& option)
{
    if (option.size() < 3)
        return {};
    const auto command = static_cast<unsigned char>(option[1]);
    const auto code = static_cast<unsigned char>(option[2]);
    const bool known = code == 1 || code == 3;
    auto answer = [code](unsigned char verb) {
        return std::string {char(kIAC), char(verb), char(code)};
    };
    switch (command) {
    case kWILL:
        return answer(known ? kDO : kDONT);
    case kWONT:
        return answer(kDONT);
    case kDO:
        return answer(known ? kWILL : kWONT);
    case kDONT:
        return answer(kWONT);
    case kSB:
        if (known && option.size() >= 4 && option[3] == '1')
            return std::string {char(kIAC), char(kSB), char(code), '0', char(kIAC), char(kSE)};
        return {};
    default:
        return {};
    }
}

std::string CZvbTelnetStream::TakeDumpText()
{
    std::string text;
    text.swap(m_dumpText);
    return text;
}

void CZvbTelnetStream::Reset()
{
    m_rawText.clear();
    m_currentLine.clear();
    m_normalText.clear();
    m_dumpText.clear();
}
