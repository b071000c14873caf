#include "sim/base/CSimCommands.h"

// Both tables are filled while the library loads (one thread, before any call can be made) and
// only read afterwards.
std::map<std::string, CSimCommands::SCommand>& CSimCommands::Registry()
{
    static std::map<std::string, SCommand> registry;
    return registry;
}

std::vector<std::string>& CSimCommands::Prefixes()
{
    static std::vector<std::string> prefixes;
    return prefixes;
}

CSimCommands::CRegistration::CRegistration(const char* name, ESimCommandKind kind, bool (*callWithNulls)(int*))
{
    SCommand command;
    command.name = name;
    command.kind = kind;
    command.callWithNulls = callWithNulls;
    Registry()[command.name] = command;
}

CSimCommands::CFaultPrefix::CFaultPrefix(const char* prefix)
{
    Prefixes().emplace_back(prefix);
}

std::vector<CSimCommands::SCommand> CSimCommands::All()
{
    std::vector<SCommand> out;
    out.reserve(Registry().size());
    for (const auto& entry : Registry())
        out.push_back(entry.second);
    return out;
}

const CSimCommands::SCommand* CSimCommands::Find(const std::string& name)
{
    const auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

bool CSimCommands::HasFaultPrefix(const std::string& name)
{
    for (const std::string& prefix : Prefixes()) {
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
            return true;
    }
    return false;
}
