#pragma once
// Common ground of the V7 APT profile and RX path-loss tests: an LTE-and-NR phone and the fields
// of the V7 TX/RX commands' journal entries.
#include <string>
#include <vector>

#include "LteItemsTest.h"

namespace v7_items_test {

// A phone whose modem carries LTE and NR; nr is the [Capability.NR] section's body.
inline std::string NrProfile(const std::string& nr, const std::string& name)
{
    return "[Target]\nName = " + name +
           "\nModems = 1\n\n[Modem0]\nServiceType = 1\nRats = LTE, NR\nSoftwareVersion0 = TEST.SW.1\n\n"
           "[Capability.NR]\n" +
           nr + "\n";
}

// The value of key in a "k=v;k=v" journal detail; empty when absent.
inline std::string DetailField(const std::string& detail, const std::string& key)
{
    const std::string text = ";" + detail;
    const std::size_t at = text.find(";" + key + "=");
    if (at == std::string::npos)
        return std::string();
    const std::size_t from = at + key.size() + 2;
    return text.substr(from, text.find(';', from) - from);
}

class CV7TxRxItemsTestBase : public lte_items_test::CLteItemsTestBase {
protected:
    // That field of every call of a command that reached the target, in call order.
    static std::vector<std::string> CallFields(const char* function, const char* key)
    {
        std::vector<std::string> values;
        for (const quilsim::JournalEntry& entry : EntriesOf(function)) {
            if (entry.result == 0)
                values.push_back(DetailField(entry.detail, key));
        }
        return values;
    }
};

}  // namespace v7_items_test
