#include "sim/base/CSimCommands.h"

#include <algorithm>

namespace {

// The registrations made so far, the last first. Constant-initialised, so it holds before the
// first registration runs, whichever file's initialisers run first.
const CSimCommands::CRegistration* gSimRegistrations = nullptr;

}  // namespace

// The list is complete while the library loads (one thread, before any call can be made); the
// sorted table is made once, on the first look-up, and only read afterwards.
const std::vector<CSimCommands::SCommand>& CSimCommands::Registry()
{
    static const std::vector<SCommand> registry = [] {
        std::vector<SCommand> commands;
        for (const CRegistration* r = gSimRegistrations; r != nullptr; r = r->m_next) {
            SCommand command;
            command.name = r->m_name;
            command.kind = r->m_kind;
            command.callWithNulls = r->m_callWithNulls;
            commands.push_back(command);
        }
        // The list runs from the last registration to the first: of two of one name the
        // later one holds, as it did when each replaced the earlier in a map.
        std::stable_sort(commands.begin(), commands.end(),
                         [](const SCommand& a, const SCommand& b) { return a.name < b.name; });
        commands.erase(std::unique(commands.begin(), commands.end(),
                                   [](const SCommand& a, const SCommand& b) { return a.name == b.name; }),
                       commands.end());
        return commands;
    }();
    return registry;
}

std::vector<std::string>& CSimCommands::Prefixes()
{
    static std::vector<std::string> prefixes;
    return prefixes;
}

CSimCommands::CRegistration::CRegistration(const char* name, ESimCommandKind kind, bool (*callWithNulls)(int*))
    : m_name(name), m_kind(kind), m_callWithNulls(callWithNulls), m_next(gSimRegistrations)
{
    gSimRegistrations = this;
}

CSimCommands::CFaultPrefix::CFaultPrefix(const char* prefix)
{
    Prefixes().emplace_back(prefix);
}

std::vector<CSimCommands::SCommand> CSimCommands::All()
{
    return Registry();
}

const CSimCommands::SCommand* CSimCommands::Find(const std::string& name)
{
    const std::vector<SCommand>& registry = Registry();
    const auto it = std::lower_bound(registry.begin(), registry.end(), name,
                                     [](const SCommand& command, const std::string& key) { return command.name < key; });
    return it != registry.end() && it->name == name ? &*it : nullptr;
}

bool CSimCommands::HasFaultPrefix(const std::string& name)
{
    for (const std::string& prefix : Prefixes()) {
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
            return true;
    }
    return false;
}
