#pragma once
// "KEY=value;KEY=value": upper-cased as a whole, split at ";" and at each item's first "=";
// items without "=" are ignored, nothing is trimmed, the last of a repeated key wins.
#include <map>
#include <string>

namespace tremo {

class ConnectString {
public:
    static std::map<std::string, std::string> Parse(const std::string& text);
    // The decimal value at the start of a text (optional sign); 0 without digits.
    static int DecimalValue(const std::string& text);
};

}  // namespace tremo
