#include "TremoComm/ConnectString.h"

#include <cctype>
#include <climits>

namespace tremo {

std::map<std::string, std::string> ConnectString::Parse(const std::string& text)
{
    std::string upper = text;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::map<std::string, std::string> items;
    std::size_t start = 0;
    while (start <= upper.size()) {
        std::size_t end = upper.find(';', start);
        if (end == std::string::npos)
            end = upper.size();
        const std::string item = upper.substr(start, end - start);
        const std::size_t equals = item.find('=');
        if (equals != std::string::npos)
            items[item.substr(0, equals)] = item.substr(equals + 1);
        start = end + 1;
    }
    return items;
}

int ConnectString::DecimalValue(const std::string& text)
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
        if (value > INT_MAX)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace tremo
