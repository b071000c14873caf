#pragma once

#include <string>
#include <vector>

// The text side of the access point's telnet session: received bytes are split into the raw
// text, the current line and the dump text (complete lines only), telnet commands are taken
// out of the raw text and option negotiation is answered. No socket: the session feeds it.
class CZvbTelnetStream
{
public:
    static constexpr unsigned char kIAC = 255, kSB = 250, kWILL = 251, kWONT = 252, kDO = 253, kDONT = 254,
                                   kSE = 240;

    // Appends received bytes: a line feed goes to the raw text and the current line, a carriage
    // return ends the current line into the dump text (with "\r\n"), anything else goes to the
    // raw text and the current line. The current line lasts across calls.
    void SplitReceivedText(const char* bytes, std::size_t count);
    // Takes the telnet commands out of the raw text into the normal text and returns the answers
    // to its negotiations (empty: nothing to send). subnegotiations receives the subnegotiation
    // texts in order (for the trace).
    std::string ProcessOptions(std::vector<std::string>* subnegotiations = nullptr);
    // The answer to one negotiation or subnegotiation text (IAC, command, option, ...).
    static std::string AnswerOption(const std::string& option);

    const std::string& NormalText() const { return m_normalText; }
    const std::string& DumpText() const { return m_dumpText; }
    // The dump text, handed out and cleared.
    std::string TakeDumpText();
    void ClearRawText() { m_rawText.clear(); }
    void ClearCurrentLine() { m_currentLine.clear(); }
    // Forgets everything (a new session).
    void Reset();

private:
    std::string m_rawText, m_currentLine, m_normalText, m_dumpText;
};
