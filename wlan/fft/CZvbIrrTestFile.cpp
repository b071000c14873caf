#include "wlan/fft/CZvbIrrTestFile.h"

#include <cctype>
#include <climits>
#include <strings.h>

namespace {

bool sameText(const std::string& a, const char* b) { return ::strcasecmp(a.c_str(), b) == 0; }

} // namespace

CZvbIrrTestFile::SParsed CZvbIrrTestFile::ParseLine(const std::string& line)
{
    // The line end is no part of the last field, or the last column could never be found.
    const std::string text = RowCopy(line);
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    SParsed parsed;
    if (fields.empty())
        return parsed;
    if (sameText(fields[0], "mode"))
        parsed.kind = ELine::Header;
    else if (sameText(fields[0], "TTG"))
        parsed.kind = ELine::Row;
    else
        return parsed;
    if (fields.size() >= kMaxFields) {
        parsed.tooMany = true;
        fields.resize(kMaxFields);
    }
    std::string* table = parsed.kind == ELine::Header ? m_names : m_values;
    for (std::size_t i = 0; i < fields.size(); ++i)
        table[i] = fields[i];
    return parsed;
}

const std::string& CZvbIrrTestFile::GetTestParameter(const std::string& name)
{
    for (std::size_t i = 0; i < kMaxFields; ++i)
        if (!m_names[i].empty() && sameText(m_names[i], name.c_str())) {
            m_lastLookup = m_values[i];
            break;
        }
    return m_lastLookup;
}

int CZvbIrrTestFile::ToInt(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}

std::string CZvbIrrTestFile::ResultFileName(const std::string& path)
{
    const auto at = path.find(".csv");
    return (at == std::string::npos ? std::string() : path.substr(0, at)) + "_Result.csv";
}

std::string CZvbIrrTestFile::RowCopy(std::string line)
{
    const auto crlf = line.find("\r\n");
    if (crlf != std::string::npos)
        line.erase(crlf);
    const auto lf = line.find('\n');
    if (lf != std::string::npos)
        line.erase(lf);
    return line;
}
