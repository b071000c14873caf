#include "common/IniDocument.h"

#include <QString>
#include <QVector>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdint>

std::size_t QuilUtf8ToWide(const char* in, std::size_t inLen, wchar_t* out, std::size_t outSize)
{
    std::size_t n = 0;
    // Plain ASCII is by far the common case for calibration files; only the rest goes
    // through Qt's validating decoder.
    while (n < inLen && n < outSize && static_cast<unsigned char>(in[n]) < 0x80) {
        out[n] = static_cast<wchar_t>(in[n]);
        ++n;
    }
    if (n == inLen || n == outSize)
        return n;
    if (inLen - n > static_cast<std::size_t>(INT_MAX))
        return static_cast<std::size_t>(-1);
    const QString rest = QString::fromUtf8(in + n, static_cast<int>(inLen - n));
    const QVector<uint> ucs4 = rest.toUcs4();
    for (uint cp : ucs4) {
        if (n == outSize)
            break;
        out[n++] = static_cast<wchar_t>(cp);
    }
    return n;
}

std::string QuilCleanUtf8(const char* text, std::size_t len)
{
    const std::size_t end = strnlen(text, len);
    std::size_t n = 0;
    while (n < end && static_cast<unsigned char>(text[n]) < 0x80)
        ++n;
    std::string out(text, n);
    if (n < end) {
        // The rest goes through the same decoder as QuilUtf8ToWide, so the replacements agree.
        const QByteArray rest = QString::fromUtf8(text + n, static_cast<int>(std::min<std::size_t>(end - n, INT_MAX))).toUtf8();
        out.append(rest.constData(), static_cast<std::size_t>(rest.size()));
    }
    return out;
}

std::size_t QuilUtf8SizeOf(const wchar_t* in)
{
    std::size_t len = 0;
    while (in[len])
        ++len;
    return 4 * len + 1;
}

bool QuilWideToUtf8(const wchar_t* in, char* out, std::size_t outSize)
{
    std::size_t n = 0;
    for (;; ++in) {
        auto cp = static_cast<std::uint32_t>(*in);
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            cp = 0xFFFD;
        const std::size_t need = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        if (outSize - n < need)
            return false;
        switch (need) {
        case 1:
            out[n++] = static_cast<char>(cp);
            break;
        case 2:
            out[n++] = static_cast<char>(0xC0 | (cp >> 6));
            out[n++] = static_cast<char>(0x80 | (cp & 0x3F));
            break;
        case 3:
            out[n++] = static_cast<char>(0xE0 | (cp >> 12));
            out[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out[n++] = static_cast<char>(0x80 | (cp & 0x3F));
            break;
        default:
            out[n++] = static_cast<char>(0xF0 | (cp >> 18));
            out[n++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out[n++] = static_cast<char>(0x80 | (cp & 0x3F));
            break;
        }
        if (cp == 0)
            return true;
    }
}

// ---------------------------------------------------------------------------------------------
// CIniDocument

namespace {

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}
bool IsSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}
bool IsNewLine(char ch)
{
    return ch == '\n' || ch == '\r';
}
bool IsCommentStart(char ch)
{
    return ch == ';' || ch == '#';
}
// Past one line end: "\r\n", or a single "\r" or "\n".
void SkipNewLine(char*& data)
{
    data += (data[0] == '\r' && data[1] == '\n') ? 2 : 1;
}
unsigned char FoldAscii(char ch)
{
    const auto c = static_cast<unsigned char>(ch);
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// Where an entry's slot search starts: the name's hash mixed with its section.
std::uint32_t EntrySlotHash(std::uint32_t nameHash, int section)
{
    std::uint32_t h = nameHash ^ (static_cast<std::uint32_t>(section) * 0x9E3779B1u);
    h ^= h >> 15;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h;
}

constexpr std::size_t kKeptBlockSize = 64 * 1024;
constexpr char kUtf8Signature[] = "\xEF\xBB\xBF";

// Each line of a comment, as it was read (the document keeps "\n" between lines).
void WriteLines(CIniDocument::Writer& writer, const char* text)
{
    char end = *text;
    while (end) {
        const char* eol = text;
        while (*eol && *eol != '\n')
            ++eol;
        end = *eol;
        writer.Write(text, static_cast<std::size_t>(eol - text));
        writer.Write("\n", 1);
        text = eol + 1;
    }
}

}  // namespace

bool QuilIniNamesEqual(const char* left, const char* right)
{
    // Most look-ups ask for a name as the file spells it: one plain comparison, not a call a
    // character as below (every key read of every item comes here).
    if (std::strcmp(left, right) == 0)
        return true;
    while (IsBlank(*left))
        ++left;
    while (IsBlank(*right))
        ++right;
    while (*left && FoldAscii(*left) == FoldAscii(*right)) {
        ++left;
        ++right;
    }
    // Where they part, both must have nothing but blanks left.
    while (IsBlank(*left))
        ++left;
    while (IsBlank(*right))
        ++right;
    return !*left && !*right;
}

std::uint32_t QuilIniNameHash(const char* name)
{
    while (IsBlank(*name))
        ++name;
    const char* end = name + std::strlen(name);
    while (end > name && IsBlank(end[-1]))
        --end;
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (; name < end; ++name) {
        // FoldAscii, written out: this runs for every character of every name looked up.
        const auto c = static_cast<unsigned char>(*name);
        h ^= (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
        h *= 16777619u;
    }
    return h;
}

CIniDocument::CIniDocument() = default;
CIniDocument::~CIniDocument() = default;

void CIniDocument::Reset()
{
    m_text.reset();
    m_fileComment = nullptr;
    m_sections.clear();
    m_entries.clear();
    m_sectionSlots.clear();
    m_entrySlots.clear();
    m_indexedEntries = 0;
    m_readNext = kNone;
    m_keptNames.clear();
    m_nameSlots.clear();
    m_comments.clear();
    m_lastValues.clear();
    m_kept.clear();
    m_keptNext = nullptr;
    m_keptFree = 0;
}

bool CIniDocument::LoadCopy(const char* data, std::size_t size)
{
    std::unique_ptr<char[]> text(new (std::nothrow) char[size + 1]);
    if (!text) {
        Reset();
        return false;
    }
    if (size)
        std::memcpy(text.get(), data, size);
    text[size] = '\0';
    return Load(std::move(text), size);
}

bool CIniDocument::Load(std::unique_ptr<char[]> text, std::size_t size)
{
    Reset();
    if (!text)
        return true;
    char* data = text.get();
    if (size >= 3 && std::memcmp(data, kUtf8Signature, 3) == 0) {
        data += 3;
        size -= 3;
    }
    if (size == 0)
        return true;
    if (!QuilIsAscii(data, size)) {
        if (size > static_cast<std::size_t>(INT_MAX))
            return false;  // beyond what the decoder takes
        const std::string clean = QuilCleanUtf8(data, size);
        std::unique_ptr<char[]> cleaned(new (std::nothrow) char[clean.size() + 1]);
        if (!cleaned)
            return false;
        std::memcpy(cleaned.get(), clean.c_str(), clean.size() + 1);
        text = std::move(cleaned);
        data = text.get();
        size = clean.size();
    }
    // One entry a line at most: the index is sized once (for texts whose lines end in "\n").
    std::size_t lines = 1;
    for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\n', data + size - p))); ++p)
        ++lines;
    Grow(m_entrySlots, lines);
    m_text = std::move(text);
    Parse(data);
    return true;
}

void CIniDocument::Parse(char* data)
{
    // The comment lines the text starts with, up to the first line that is not one (a blank line
    // among them), stay at the top of the file.
    TakeComment(data, m_fileComment, false);
    static const char kNoSection[] = "";
    const char* section = kNoSection;
    const char* key = nullptr;
    const char* value = nullptr;
    const char* comment = nullptr;
    // The keys of a section follow its header: the section found for one serves the next.
    const char* lastSection = nullptr;
    int sectionIndex = kNone;
    while (NextEntry(data, section, key, value, comment)) {
        if (section != lastSection) {
            const std::uint32_t hash = QuilIniNameHash(section);
            sectionIndex = FindSection(section, hash);
            if (sectionIndex == kNone) {
                // A header's comment stays with the section it opens; a section named again
                // keeps the comment of its first header.
                sectionIndex = AddSection(section, hash, key ? nullptr : comment);
            }
            lastSection = section;
        }
        if (key)
            AddParsed(sectionIndex, key, value, comment);
    }
}

// A comment: lines that start with ";" or "#", with blank lines between them when
// blankLinesInside. The lines are moved together in place, each ending in a single "\n" but the
// last. False, and no comment, when the data does not start with one.
bool CIniDocument::TakeComment(char*& data, const char*& comment, bool blankLinesInside)
{
    char* out = data;
    comment = data;
    for (;;) {
        if (!IsCommentStart(*data)) {
            if (!blankLinesInside)
                break;
            // Blank lines belong to the comment only when another comment line follows them.
            char* look = data;
            int newLines = 0;
            while (IsSpace(*look)) {
                if (IsNewLine(*look)) {
                    ++newLines;
                    SkipNewLine(look);
                } else {
                    ++look;
                }
            }
            if (!IsCommentStart(*look))
                break;
            for (; newLines > 0; --newLines)
                *out++ = '\n';
            data = look;
            continue;
        }
        char* line = data;
        data += std::strcspn(data, "\r\n");
        const std::size_t length = static_cast<std::size_t>(data - line);
        if (out < line) {
            std::memmove(out, line, length);
            out[length] = '\0';
        }
        const char end = *data;
        *data = '\0';
        if (!end)
            return true;  // the text ends with this line
        out += length;
        *data = end;
        SkipNewLine(data);
        *out++ = '\n';
    }
    if (comment == data) {
        comment = nullptr;
        return false;
    }
    *--out = '\0';
    return true;
}

// The next section header or "key = value" line, names and values cut out of the text in place
// (blanks around them left out). Lines that are neither are passed over; a header without its
// "]" still names the section the keys after it go to, up to where the text next ends a name.
bool CIniDocument::NextEntry(char*& data, const char*& section, const char*& key, const char*& value,
                             const char*& comment)
{
    comment = nullptr;
    while (*data) {
        while (*data && IsSpace(*data))
            ++data;
        if (!*data)
            break;
        if (IsCommentStart(*data)) {
            TakeComment(data, comment, true);
            continue;
        }
        if (*data == '[') {
            ++data;
            while (*data && IsSpace(*data))
                ++data;
            section = data;
            data += std::strcspn(data, "]\r\n");
            if (*data != ']')
                continue;
            char* trail = data - 1;
            while (trail >= section && IsSpace(*trail))
                --trail;
            *++trail = '\0';
            ++data;
            data += std::strcspn(data, "\r\n");
            key = nullptr;
            value = nullptr;
            return true;
        }
        key = data;
        data += std::strcspn(data, "=\r\n");
        if (*data != '=')
            continue;  // no "=": not an entry
        if (key == data) {
            // No name: the line goes.
            data += std::strcspn(data, "\r\n");
            continue;
        }
        char* trail = data - 1;
        while (trail >= key && IsSpace(*trail))
            --trail;
        *++trail = '\0';
        ++data;
        while (*data && !IsNewLine(*data) && IsSpace(*data))
            ++data;
        value = data;
        data += std::strcspn(data, "\r\n");
        trail = data - 1;
        if (*data)
            SkipNewLine(data);
        while (trail >= value && IsSpace(*trail))
            --trail;
        *++trail = '\0';
        return true;
    }
    return false;
}

void CIniDocument::AddParsed(int section, const char* key, const char* value, const char* comment)
{
    const std::uint32_t keyHash = QuilIniNameHash(key);
    const int first = FindFirstValue(section, key, keyHash);
    const int entry = AddEntry(section, key, keyHash, value);
    if (comment)
        m_comments.emplace_back(entry, comment);  // entries come in order: the list stays sorted
    if (first == kNone) {
        IndexEntry(entry);
        return;
    }
    // Another value of a key the section has: it follows the key's last value.
    m_entries[static_cast<std::size_t>(entry)].first = false;
    auto last = m_lastValues.try_emplace(first, first).first;
    m_entries[static_cast<std::size_t>(last->second)].nextValue = entry;
    last->second = entry;
}

int CIniDocument::AddSection(const char* name, std::uint32_t hash, const char* comment)
{
    const int index = static_cast<int>(m_sections.size());
    m_sections.push_back({name, comment, hash, kNone, kNone});
    IndexSection(index);
    return index;
}

int CIniDocument::AddEntry(int section, const char* key, std::uint32_t hash, const char* value)
{
    const int index = static_cast<int>(m_entries.size());
    m_entries.push_back({key, value, hash, section, kNone, kNone, true});
    SSection& owner = m_sections[static_cast<std::size_t>(section)];
    if (owner.lastEntry == kNone)
        owner.firstEntry = index;
    else
        m_entries[static_cast<std::size_t>(owner.lastEntry)].nextInSection = index;
    owner.lastEntry = index;
    return index;
}

void CIniDocument::Grow(std::vector<SSlot>& table, std::size_t count)
{
    // Room for count at most three quarters full.
    std::size_t size = 16;
    while (3 * size < 4 * count)
        size *= 2;
    if (size > table.size())
        table.assign(size, SSlot{0, kNone});
}

void CIniDocument::Place(std::vector<SSlot>& table, std::uint32_t hash, int index)
{
    const std::size_t mask = table.size() - 1;
    std::size_t slot = hash & mask;
    while (table[slot].index != kNone)
        slot = (slot + 1) & mask;
    table[slot] = SSlot{hash, index};
}

void CIniDocument::IndexSection(int index)
{
    if (4 * m_sections.size() > 3 * m_sectionSlots.size()) {
        Grow(m_sectionSlots, 2 * m_sections.size());
        for (int i = 0; i < index; ++i)
            Place(m_sectionSlots, m_sections[static_cast<std::size_t>(i)].hash, i);
    }
    Place(m_sectionSlots, m_sections[static_cast<std::size_t>(index)].hash, index);
}

void CIniDocument::IndexEntry(int index)
{
    if (4 * (m_indexedEntries + 1) > 3 * m_entrySlots.size()) {
        Grow(m_entrySlots, 2 * (m_indexedEntries + 1));
        for (int i = 0; i < index; ++i) {
            const SEntry& entry = m_entries[static_cast<std::size_t>(i)];
            if (entry.first)
                Place(m_entrySlots, EntrySlotHash(entry.hash, entry.section), i);
        }
    }
    const SEntry& entry = m_entries[static_cast<std::size_t>(index)];
    Place(m_entrySlots, EntrySlotHash(entry.hash, entry.section), index);
    ++m_indexedEntries;
}

int CIniDocument::FindSection(const char* name) const
{
    return name ? FindSection(name, QuilIniNameHash(name)) : kNone;
}

int CIniDocument::FindSection(const char* name, std::uint32_t hash) const
{
    if (m_sectionSlots.empty())
        return kNone;
    const std::size_t mask = m_sectionSlots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const SSlot& at = m_sectionSlots[slot];
        if (at.index == kNone)
            return kNone;
        if (at.hash == hash && QuilIniNamesEqual(m_sections[static_cast<std::size_t>(at.index)].name, name))
            return at.index;
    }
}

int CIniDocument::FindFirstValue(int section, const char* key, std::uint32_t hash) const
{
    if (m_entrySlots.empty())
        return kNone;
    const std::uint32_t slotHash = EntrySlotHash(hash, section);
    const std::size_t mask = m_entrySlots.size() - 1;
    for (std::size_t slot = slotHash & mask;; slot = (slot + 1) & mask) {
        const SSlot& at = m_entrySlots[slot];
        if (at.index == kNone)
            return kNone;
        if (at.hash != slotHash)
            continue;
        const SEntry& entry = m_entries[static_cast<std::size_t>(at.index)];
        if (entry.hash == hash && entry.section == section && QuilIniNamesEqual(entry.name, key))
            return at.index;
    }
}

const char* CIniDocument::FindValue(int section, const char* key) const
{
    if (section < 0 || static_cast<std::size_t>(section) >= m_sections.size() || !key)
        return nullptr;
    const std::uint32_t hash = QuilIniNameHash(key);
    // Readers mostly ask for the keys of a section in the order the file has them: the entry
    // after the last one found is tried before the index.
    int index = kNone;
    if (m_readNext >= 0 && static_cast<std::size_t>(m_readNext) < m_entries.size()) {
        const SEntry& next = m_entries[static_cast<std::size_t>(m_readNext)];
        if (next.first && next.section == section && next.hash == hash && QuilIniNamesEqual(next.name, key))
            index = m_readNext;
    }
    if (index == kNone)
        index = FindFirstValue(section, key, hash);
    if (index == kNone)
        return nullptr;
    const SEntry& found = m_entries[static_cast<std::size_t>(index)];
    m_readNext = found.nextInSection;
    return found.value;
}

const char* CIniDocument::Keep(const char* text)
{
    const std::size_t size = std::strlen(text) + 1;
    if (size > m_keptFree) {
        if (size > kKeptBlockSize / 4) {
            // A long text gets a block of its own; the current block stays open.
            std::unique_ptr<char[]> own(new (std::nothrow) char[size]);
            if (!own)
                return nullptr;
            std::memcpy(own.get(), text, size);
            m_kept.push_back(std::move(own));
            return m_kept.back().get();
        }
        std::unique_ptr<char[]> block(new (std::nothrow) char[kKeptBlockSize]);
        if (!block)
            return nullptr;
        m_keptNext = block.get();
        m_keptFree = kKeptBlockSize;
        m_kept.push_back(std::move(block));
    }
    char* kept = m_keptNext;
    std::memcpy(kept, text, size);
    m_keptNext += size;
    m_keptFree -= size;
    return kept;
}

const char* CIniDocument::KeepName(const char* name, std::uint32_t hash)
{
    // Written documents repeat the same few names in section after section: each is kept once.
    if (!m_nameSlots.empty()) {
        const std::size_t mask = m_nameSlots.size() - 1;
        for (std::size_t slot = hash & mask; m_nameSlots[slot].index != kNone; slot = (slot + 1) & mask) {
            const SSlot& at = m_nameSlots[slot];
            const char* kept = m_keptNames[static_cast<std::size_t>(at.index)];
            if (at.hash == hash && std::strcmp(kept, name) == 0)
                return kept;
        }
    }
    const char* kept = Keep(name);
    if (!kept)
        return nullptr;
    const int index = static_cast<int>(m_keptNames.size());
    m_keptNames.push_back(kept);
    if (4 * m_keptNames.size() > 3 * m_nameSlots.size()) {
        Grow(m_nameSlots, 2 * m_keptNames.size());
        for (int i = 0; i < index; ++i)
            Place(m_nameSlots, QuilIniNameHash(m_keptNames[static_cast<std::size_t>(i)]), i);
    }
    Place(m_nameSlots, hash, index);
    return kept;
}

bool CIniDocument::SetValue(const char* section, const char* key, const char* value)
{
    if (!section || !key)
        return false;
    if (!value)
        value = "";
    const std::uint32_t sectionHash = QuilIniNameHash(section);
    int index = FindSection(section, sectionHash);
    if (index == kNone) {
        const char* name = Keep(section);
        if (!name)
            return false;
        index = AddSection(name, sectionHash, nullptr);
    }
    const std::uint32_t keyHash = QuilIniNameHash(key);
    const int first = FindFirstValue(index, key, keyHash);
    if (first == kNone) {
        const char* name = KeepName(key, keyHash);
        const char* text = name ? Keep(value) : nullptr;
        if (!text)
            return false;
        IndexEntry(AddEntry(index, name, keyHash, text));
        return true;
    }
    // The first value stays where it is, with its comment; the key's other values go.
    SEntry& entry = m_entries[static_cast<std::size_t>(first)];
    if (std::strcmp(entry.name, key) != 0) {
        const char* name = KeepName(key, keyHash);
        if (!name)
            return false;
        entry.name = name;
    }
    if (std::strcmp(entry.value, value) != 0) {
        const char* text = Keep(value);
        if (!text)
            return false;
        entry.value = text;
    }
    entry.nextValue = kNone;
    m_lastValues.erase(first);
    return true;
}

const char* CIniDocument::CommentOf(int entry) const
{
    const auto at = std::lower_bound(m_comments.begin(), m_comments.end(), entry,
                                     [](const std::pair<int, const char*>& c, int e) { return c.first < e; });
    return at != m_comments.end() && at->first == entry ? at->second : nullptr;
}

void CIniDocument::Save(Writer& writer, const char* const* leaveOut) const
{
    const auto leftOut = [leaveOut](const char* name) {
        for (const char* const* out = leaveOut; out && *out; ++out)
            if (QuilIniNamesEqual(name, *out))
                return true;
        return false;
    };
    // A section without a name (keys above the first header) comes first, whenever it was made.
    std::vector<int> order;
    order.reserve(m_sections.size());
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        if (!*m_sections[i].name) {
            order.push_back(static_cast<int>(i));
            break;
        }
    }
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        if (order.empty() || static_cast<int>(i) != order.front())
            order.push_back(static_cast<int>(i));
    }

    bool needNewLine = false;
    if (m_fileComment) {
        WriteLines(writer, m_fileComment);
        needNewLine = true;
    }
    for (const int index : order) {
        const SSection& section = m_sections[static_cast<std::size_t>(index)];
        if (leftOut(section.name))
            continue;
        if (section.comment) {
            if (needNewLine)
                writer.Write("\n\n", 2);
            WriteLines(writer, section.comment);
            needNewLine = false;
        }
        if (needNewLine)
            writer.Write("\n\n", 2);
        if (*section.name) {
            writer.Write("[", 1);
            writer.Write(section.name, std::strlen(section.name));
            writer.Write("]\n", 2);
        }
        for (int i = section.firstEntry; i != kNone; i = m_entries[static_cast<std::size_t>(i)].nextInSection) {
            const SEntry& first = m_entries[static_cast<std::size_t>(i)];
            if (!first.first)
                continue;
            // Every value under the spelling of the first.
            const std::size_t nameSize = std::strlen(first.name);
            for (int v = i; v != kNone; v = m_entries[static_cast<std::size_t>(v)].nextValue) {
                const SEntry& entry = m_entries[static_cast<std::size_t>(v)];
                if (const char* comment = CommentOf(v)) {
                    writer.Write("\n", 1);
                    WriteLines(writer, comment);
                }
                writer.Write(first.name, nameSize);
                writer.Write(" = ", 3);
                writer.Write(entry.value, std::strlen(entry.value));
                writer.Write("\n", 1);
            }
        }
        needNewLine = true;
    }
}
