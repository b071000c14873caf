#pragma once
// A file laid over what an item holds: a page's Import after its Read, a restore after its read
// of the handset. A value whose text in the file is exactly the text the item's Export writes for
// the value it holds is that held value, kept bit for bit, however much finer it is than its text
// (a double beyond the file's decimals, a Q5 fraction, a slope word several words share a text
// with); any other text is the person's edit and is read as the file's value. Every item's file
// reader that rounds applies this one rule here, with the text its own Export writes.
//
// The check runs on every key of every load over a Read: it looks the key up once, walks the
// texts in place and formats a held real only where the file's value lies within a step of it
// (elsewhere its text cannot be the held one's).
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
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
        std::string fileText;
        if (held == nullptr || count <= 0 || !FileText(file, section, key, &fileText))
            return;
        if (count == 1) {
            if (Trimmed(fileText) == Trimmed(exportText))
                values[0] = held[0];
            return;
        }
        SEntries fileEntries(fileText);
        SEntries exportEntries(exportText);
        std::string_view fileEntry, exportEntry;
        for (int i = 0; i < count && fileEntries.Next(&fileEntry) && exportEntries.Next(&exportEntry); ++i)
            if (fileEntry == exportEntry)
                values[i] = held[i];
    }
    // One value: the held one where its text in the file is the Export's `exportText`.
    template <typename T>
    static void KeepHeld(TIniFile* file, const char* section, const char* key, const T* held,
                         const std::string& exportText, T* value)
    {
        KeepHeldEntries(file, section, key, held, exportText, value, 1);
    }

    // How an Export writes one real with `decimals`: as an entry of a list, or as
    // TIniFile::WriteDouble writes a key (always six decimals).
    using RealText = void (*)(std::string* text, double value, int decimals);
    static void ListEntryText(std::string* text, double value, int decimals);
    static void WriteDoubleText(std::string* text, double value, int decimals);

    // After a read of the key's reals (float or double) into `values`: each entry whose text in
    // the file is what `textOf` writes for its held entry takes the held entry back, bit for
    // bit. `held` is null when the item holds nothing there; it may be `values` itself only when
    // the caller copied it before the read.
    template <typename T>
    static void KeepHeldReals(TIniFile* file, const char* section, const char* key, const T* held, int decimals,
                              T* values, int count, RealText textOf = ListEntryText)
    {
        if (held == nullptr || count <= 0)
            return;
        const double step = std::pow(10.0, -(decimals < 0 ? 6 : decimals));
        std::string fileText, heldText;
        bool isRead = false;
        SEntries fileEntries;
        for (int i = 0; i < count; ++i) {
            if (std::memcmp(&values[i], &held[i], sizeof(T)) == 0 || !IsWithinStep(values[i], held[i], step))
                continue;
            // The file's text is looked at only now: most entries of most keys already are the
            // held value, or another number than its text.
            if (!isRead) {
                isRead = true;
                if (!FileText(file, section, key, &fileText))
                    return;
                fileEntries = SEntries(fileText);
            }
            std::string_view entry;
            if (!fileEntries.At(i, &entry))
                return;
            heldText.clear();
            textOf(&heldText, static_cast<double>(held[i]), decimals);
            if (entry == heldText)
                values[i] = held[i];
        }
    }

private:
    // The entries of a list text in place, each without its blanks.
    struct SEntries {
        SEntries() = default;
        explicit SEntries(std::string_view text) : m_text(text), m_isDone(false) {}
        bool Next(std::string_view* entry);
        // Entry i; entries are asked for in rising order.
        bool At(int i, std::string_view* entry);

    private:
        std::string_view m_text;
        std::size_t m_from = 0;
        int m_index = -1;
        std::string_view m_entry;
        bool m_isDone = true;
    };
    static std::string_view Trimmed(std::string_view text);
    // The key's text in one look-up; false when the file does not carry it.
    static bool FileText(TIniFile* file, const char* section, const char* key, std::string* text);
    // Whether the file's value can be what the held value's text reads as: within a step of the
    // text's last decimal, or of the precision of a value that large.
    template <typename T>
    static bool IsWithinStep(T value, T held, double step)
    {
        const double v = static_cast<double>(value);
        const double h = static_cast<double>(held);
        const double slack = step + std::fabs(h) * (sizeof(T) < sizeof(double) ? 1e-6 : 1e-14);
        return !(std::fabs(v - h) > slack);
    }
};
