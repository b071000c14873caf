#include "items/common/CFileOverHeld.h"

#include "common/TIniFile.h"

namespace {

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

bool CFileOverHeld::IsHeldText(const std::string& fileText, const std::string& exportText)
{
    return Trimmed(fileText) == Trimmed(exportText);
}

std::vector<std::string> CFileOverHeld::Entries(const std::string& text)
{
    std::vector<std::string> entries;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        entries.push_back(Trimmed(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from)));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    return entries;
}

bool CFileOverHeld::IsCarried(TIniFile* file, const char* section, const char* key)
{
    return file != nullptr && file->KeyExists(section, key);
}

std::string CFileOverHeld::Text(TIniFile* file, const char* section, const char* key)
{
    return file->ReadString(section, key, "");
}
