/*
 * Reads pairs of numbers from a text file into two parallel vectors. Load takes the whole file
 * into a string and hands it to Parse, which walks it line by line and appends to both vectors
 * together, so their lengths stay equal. Both number readers rest on one helper that moves a
 * pointer past what it consumed. After a parse failure the vectors still hold the pairs before the
 * bad line, so the result must be tested first.
 */
#include "RadioEqTaps/CRadioEqInput.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace {

bool IsBlank(char c)
{
    // The carriage return counts as blank so that lines ending in CR LF parse too.
    return c == ' ' || c == '\t' || c == '\r';
}

// Reads a number at p (an optional "+" allowed), moving p past it.
bool TakeNumber(const char*& p, const char* end, double& value)
{
    while (p < end && IsBlank(*p))
        ++p;
    // from_chars takes a minus sign but no plus, so the plus is stepped over here. "+5" reads as
    // 5, while "+-5" keeps its plus and is refused.
    if (p < end && *p == '+' && p + 1 < end && *(p + 1) != '-')
        ++p;
    const std::from_chars_result result = std::from_chars(p, end, value);
    if (result.ec != std::errc())
        return false;
    p = result.ptr;
    return true;
}

}  // namespace

bool CRadioEqInput::Load(const std::string& path)
{
    // A folder opens as a stream and reads as nothing: it would pass for an empty file.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        m_error = path + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        m_error = path + ": cannot be read (it is a folder, not a file)";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        m_error = path + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!Parse(text.str())) {
        // Parse's message starts with the line number, which gives "path:3: two numbers expected".
        m_error = path + ":" + m_error;
        return false;
    }
    return true;
}

bool CRadioEqInput::Parse(const std::string& text)
{
    m_first.clear();
    m_second.clear();
    m_error.clear();
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find('\n', start);
        if (stop == std::string::npos)
            stop = text.size();
        ++lineNumber;
        const char* p = text.data() + start;
        const char* end = text.data() + stop;
        // For a last line without a newline this lands past the end and stops the loop.
        start = stop + 1;
        while (p < end && IsBlank(*p))
            ++p;
        if (p == end || *p == '#')
            continue;
        double first = 0;
        double second = 0;
        bool ok = TakeNumber(p, end, first);
        if (ok) {
            while (p < end && IsBlank(*p))
                ++p;
            if (p < end && *p == ',')
                ++p;
            ok = TakeNumber(p, end, second);
        }
        while (ok && p < end && IsBlank(*p))
            ++p;
        // Text left after the second number, such as a third one, fails the line.
        if (!ok || p != end) {
            m_error = std::to_string(lineNumber) + ": two numbers expected";
            return false;
        }
        m_first.push_back(first);
        m_second.push_back(second);
    }
    return true;
}

bool CRadioEqInput::ReadNumber(const std::string& text, double& value)
{
    const char* p = text.data();
    const char* end = p + text.size();
    if (!TakeNumber(p, end, value))
        return false;
    while (p < end && IsBlank(*p))
        ++p;
    return p == end;
}
