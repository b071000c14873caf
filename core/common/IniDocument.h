#pragma once
// The in-memory INI document behind TIniFile, and the UTF-8 text conversions it and the rest of
// the suite use.
#include <climits>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

static_assert(sizeof(wchar_t) == 4, "the text conversions expect UTF-32 wide characters");

// UTF-8 bytes to wide text. Malformed sequences become U+FFFD, as the 8-bit code page
// conversion of the original platform does, so a damaged file still loads. Writes at most
// outSize characters; returns the number written, or size_t(-1) for input beyond 2 GiB.
std::size_t QuilUtf8ToWide(const char* in, std::size_t inLen, wchar_t* out, std::size_t outSize);
// Wide text (zero-terminated) to UTF-8 including the terminating zero. Code points that UTF-8
// cannot carry (surrogates, values above U+10FFFF) become U+FFFD. Returns false when outSize is
// too small.
bool QuilWideToUtf8(const wchar_t* in, char* out, std::size_t outSize);
// Bytes QuilWideToUtf8 needs at most for `in`, terminating zero included.
std::size_t QuilUtf8SizeOf(const wchar_t* in);

// True when the bytes are plain ASCII, the text every conversion leaves as it is.
inline bool QuilIsAscii(const char* text, std::size_t len)
{
    unsigned char seen = 0;
    for (std::size_t i = 0; i < len; ++i)
        seen |= static_cast<unsigned char>(text[i]);
    return seen < 0x80;
}
// The text as a trip through wide characters leaves it: valid UTF-8 unchanged, each malformed
// sequence replaced by U+FFFD (as QuilUtf8ToWide does). A zero byte ends the text.
std::string QuilCleanUtf8(const char* text, std::size_t len);

// An INI document over UTF-8 text: sections of keys, several values per key, names compared
// ASCII case-insensitively without their leading and trailing blanks (a file keeps a name as
// written, "AFC DAC0 " of the GSM crystal table among them, but every read trims it: without this
// a key written with a blank would never be found again and its item would silently fall back to
// defaults).
//
// It reads and writes the INI format as the suite always has, the format of SimpleIni with
// several values per key and single-line values: comments (";" or "#") before a section or key
// stay with it, the comment block at the top of a file stays at the top, lines that are neither
// a section header nor "key = value" are dropped, and a save writes the sections and keys in the
// order they were read or first written, every value of a key under the spelling of its first.
// A file's text is parsed where it lies: names and values point into it, and only text written
// afterwards takes memory of its own. Malformed UTF-8 is replaced by U+FFFD on the way in, so
// reads and saves see the same text whatever the file held.
class CIniDocument {
    // Items in blocks that never move: the store grows without copying what it holds and
    // without leaving the old copy behind as free memory, as a doubling vector would.
    template <class T, std::size_t kBlockSize = 1024>
    class CBlockStore {
    public:
        T& operator[](std::size_t i) { return m_blocks[i / kBlockSize][i % kBlockSize]; }
        const T& operator[](std::size_t i) const { return m_blocks[i / kBlockSize][i % kBlockSize]; }
        std::size_t size() const { return m_size; }
        void push_back(const T& item)
        {
            if (m_size == m_blocks.size() * kBlockSize)
                m_blocks.emplace_back(new T[kBlockSize]);
            (*this)[m_size++] = item;
        }
        void clear()
        {
            m_blocks.clear();
            m_size = 0;
        }

    private:
        std::vector<std::unique_ptr<T[]>> m_blocks;
        std::size_t m_size = 0;
    };

public:
    static constexpr int kNone = -1;

    // Where a save goes, piece by piece.
    class Writer {
    public:
        virtual ~Writer() = default;
        virtual void Write(const char* data, std::size_t size) = 0;
    };

    CIniDocument();
    ~CIniDocument();
    CIniDocument(const CIniDocument&) = delete;
    CIniDocument& operator=(const CIniDocument&) = delete;

    // Replaces the document by the text, which holds `size` bytes and a zero after them; the
    // document keeps the buffer. Parsing stops at the first zero byte. False, with an empty
    // document, when the text cannot be taken (more than 2 GiB that is not plain ASCII, or no
    // memory).
    bool Load(std::unique_ptr<char[]> text, std::size_t size);
    // The same for text the caller keeps.
    bool LoadCopy(const char* data, std::size_t size);
    void Reset();

    // The section of that name, or kNone.
    int FindSection(const char* name) const;
    // The first value of the key in the section, or null.
    const char* FindValue(int section, const char* key) const;
    // Gives the key the one value, whatever values it had: a key or section not there yet comes
    // after all others; a key that was there keeps its place and the comment of its first value,
    // and takes the spelling written now. False when memory runs out.
    bool SetValue(const char* section, const char* key, const char* value);

    // Writes the document; sections named in leaveOut (a list ending with null) are not written.
    void Save(Writer& writer, const char* const* leaveOut = nullptr) const;

    // Sections and entries (a value of a key each) held, for tests and statistics.
    std::size_t SectionCount() const { return m_sections.size(); }
    std::size_t EntryCount() const { return m_entries.size(); }
    // The name of section index as the file spells it ("" before the first section header), and
    // whether it holds a key.
    const char* SectionName(int index) const { return m_sections[static_cast<std::size_t>(index)].name; }
    bool HasEntries(int index) const { return m_sections[static_cast<std::size_t>(index)].firstEntry >= 0; }

private:
    // 40 bytes an entry: the few comments and keys with several values are kept apart.
    struct SEntry {
        const char* name;
        const char* value;
        std::uint32_t hash;  // of the name as compared
        std::int32_t section;
        std::int32_t nextInSection;  // in file order
        std::int32_t nextValue;      // the next value of the same key
        bool first;                  // the first value of its key
    };
    static_assert(sizeof(SEntry) <= 40, "an entry stays small");
    struct SSection {
        const char* name;
        const char* comment;
        std::uint32_t hash;
        std::int32_t firstEntry;
        std::int32_t lastEntry;
    };

    // Parsing, as the format has it: the comment block at the very top, then entries.
    void Parse(char* data);
    static bool NextEntry(char*& data, const char*& section, const char*& key, const char*& value,
                          const char*& comment);
    static bool TakeComment(char*& data, const char*& comment, bool blankLinesInside);
    // A key as the parser found it.
    void AddParsed(int section, const char* key, const char* value, const char* comment);

    int AddSection(const char* name, std::uint32_t hash, const char* comment);
    int FindSection(const char* name, std::uint32_t hash) const;
    int FindFirstValue(int section, const char* key, std::uint32_t hash) const;
    int AddEntry(int section, const char* key, std::uint32_t hash, const char* value);
    const char* CommentOf(int entry) const;
    // A slot of the indexes: the hash it was placed by, and the index of what it holds.
    struct SSlot {
        std::uint32_t hash;
        std::int32_t index;
    };
    void IndexSection(int index);
    void IndexEntry(int index);
    static void Grow(std::vector<SSlot>& table, std::size_t count);
    static void Place(std::vector<SSlot>& table, std::uint32_t hash, int index);
    // A copy that lives as long as the document; null when memory runs out.
    const char* Keep(const char* text);
    // The same for a key name (hash as QuilIniNameHash gives it), one copy a spelling.
    const char* KeepName(const char* name, std::uint32_t hash);

    std::unique_ptr<char[]> m_text;
    const char* m_fileComment = nullptr;
    std::vector<SSection> m_sections;
    CBlockStore<SEntry> m_entries;
    // Open addressing: section index by name, index of a key's first value by section and name.
    std::vector<SSlot> m_sectionSlots;
    std::vector<SSlot> m_entrySlots;
    // Text written after the load, in blocks that never move.
    std::vector<std::unique_ptr<char[]>> m_kept;
    char* m_keptNext = nullptr;
    std::size_t m_keptFree = 0;
    std::size_t m_indexedEntries = 0;
    // The comments read above keys, by entry, in entry order.
    std::vector<std::pair<int, const char*>> m_comments;
    // The last value of each key with several, by its first.
    std::unordered_map<int, int> m_lastValues;
    // Key names written, each spelling once, and their index by hash.
    std::vector<const char*> m_keptNames;
    std::vector<SSlot> m_nameSlots;
    // The entry after the one the last read found.
    mutable int m_readNext = kNone;
};

// Names as the document compares them: ASCII case-insensitive, leading and trailing blanks
// (space, tab) left out.
bool QuilIniNamesEqual(const char* left, const char* right);
std::uint32_t QuilIniNameHash(const char* name);
