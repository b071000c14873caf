#pragma once
// A file laid over what an item holds: a page's Import after its Read, a restore after its read
// of the handset. A value whose text in the file is exactly the text the item's Export writes for
// the value it holds is that held value, kept bit for bit, however much finer it is than its text
// (a double beyond the file's decimals, a Q5 fraction, a slope word several words share a text
// with); any other text is the person's edit and is read as the file's value. Every item's file
// reader that rounds applies this one rule here, with the text its own Export writes.
#include <string>
#include <vector>

class TIniFile;

class CFileOverHeld {
public:
    // Whether the file's text of a value is the Export's text of the held one (blanks around
    // either aside).
    static bool IsHeldText(const std::string& fileText, const std::string& exportText);
    // The entries of a list text, split at ",", each without its blanks.
    static std::vector<std::string> Entries(const std::string& text);

    // After a read of the key into `values` (count entries): where the item holds what `held`
    // gives (null when it holds nothing, as before a Read) and the file carries the key, each
    // entry whose text is the same entry of `exportText` (what the Export writes for `held`)
    // takes the held entry back. A file's list shorter or longer than the Export's is compared
    // entry by entry as far as both reach.
    template <typename T>
    static void KeepHeldEntries(TIniFile* file, const char* section, const char* key, const T* held,
                                const std::string& exportText, T* values, int count)
    {
        if (held == nullptr || count <= 0 || !IsCarried(file, section, key))
            return;
        const std::string fileText = Text(file, section, key);
        if (count == 1) {
            if (IsHeldText(fileText, exportText))
                values[0] = held[0];
            return;
        }
        const std::vector<std::string> fileEntries = Entries(fileText);
        const std::vector<std::string> exportEntries = Entries(exportText);
        for (int i = 0; i < count && std::size_t(i) < fileEntries.size() && std::size_t(i) < exportEntries.size(); ++i)
            if (fileEntries[std::size_t(i)] == exportEntries[std::size_t(i)])
                values[i] = held[i];
    }
    // One value: the held one where its text in the file is the Export's `exportText`.
    template <typename T>
    static void KeepHeld(TIniFile* file, const char* section, const char* key, const T* held,
                         const std::string& exportText, T* value)
    {
        KeepHeldEntries(file, section, key, held, exportText, value, 1);
    }

private:
    static bool IsCarried(TIniFile* file, const char* section, const char* key);
    static std::string Text(TIniFile* file, const char* section, const char* key);
};
