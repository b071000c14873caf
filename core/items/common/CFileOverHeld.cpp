#include "items/common/CFileOverHeld.h"

#include "common/TIniFile.h"
#include "common/ValueListCore.h"
#include "items/common/CCalItemConventions.h"

namespace {

// Stands for a missing key: ReadString hands the default back as it is, and no stored value
// holds this byte.
constexpr const char* kMissing = "\x01";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string_view CFileOverHeld::Trimmed(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

bool CFileOverHeld::IsHeldText(const std::string& fileText, const std::string& exportText)
{
    return Trimmed(fileText) == Trimmed(exportText);
}

std::vector<std::string> CFileOverHeld::Entries(const std::string& text)
{
    std::vector<std::string> entries;
    SEntries all(text);
    std::string_view entry;
    while (all.Next(&entry))
        entries.emplace_back(entry);
    return entries;
}

bool CFileOverHeld::SEntries::Next(std::string_view* entry)
{
    if (m_isDone)
        return false;
    const std::size_t comma = m_text.find(',', m_from);
    m_entry = Trimmed(m_text.substr(m_from, comma == std::string_view::npos ? std::string_view::npos : comma - m_from));
    ++m_index;
    if (comma == std::string_view::npos)
        m_isDone = true;
    else
        m_from = comma + 1;
    *entry = m_entry;
    return true;
}

bool CFileOverHeld::SEntries::At(int i, std::string_view* entry)
{
    if (i == m_index) {
        *entry = m_entry;
        return true;
    }
    while (m_index < i)
        if (!Next(entry))
            return false;
    return m_index == i;
}

bool CFileOverHeld::FileText(TIniFile* file, const char* section, const char* key, std::string* text)
{
    if (file == nullptr)
        return false;
    *text = file->ReadString(section, key, kMissing);
    return *text != kMissing;
}

void CFileOverHeld::ListEntryText(std::string* text, double value, int decimals)
{
    *text += CCalItemConventions::JoinList(&value, 1, decimals);
}

void CFileOverHeld::WriteDoubleText(std::string* text, double value, int)
{
    char buffer[400];
    char* end = QuilValueList::WriteFixed(buffer, buffer + sizeof buffer - 1, value, 6);
    if (end != nullptr)
        text->append(buffer, end);
}
