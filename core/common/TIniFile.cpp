#include "common/TIniFile.h"

#include "common/AtomicFileWrite.h"
#include "common/IniDocument.h"
#include "common/ValueListCore.h"

#include <QLoggingCategory>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

// INI failures go to this category only, never to the tool log: callers get defaults and
// decide themselves what to report. Like a debugger channel it is silent unless asked for
// (QT_LOGGING_RULES="quil.ini.debug=true").
Q_LOGGING_CATEGORY(lcIni, kIniLogCategoryName, QtInfoMsg)

// ${...} references nest at most this deep; a deeper chain expands to nothing, like a cycle.
constexpr int kMaxReferenceDepth = 32;

const char kBaseKey[] = "${BASE}";

QString Narrow(const char* text)
{
    return QString::fromUtf8(text ? text : "");
}

bool HasReference(const char* value)
{
    for (const char* p = std::strchr(value, '$'); p; p = std::strchr(p + 1, '$')) {
        if (p[1] == '{')
            return true;
    }
    return false;
}

// The text as the document keeps it: plain ASCII as it is, anything else cleaned of malformed
// UTF-8 into `buffer` (reused from call to call).
const char* Clean(const char* text, std::string& buffer)
{
    if (!text)
        return "";
    const std::size_t len = std::strlen(text);
    if (QuilIsAscii(text, len))
        return text;
    buffer = QuilCleanUtf8(text, len);
    return buffer.c_str();
}

}  // namespace

const char kIniLogCategoryName[] = "quil.ini";

struct TIniFile::Impl {
    enum class ELoad { Loaded, Missing, Failed };
    // A section as the reads see it: its keys in the document and in the second part of a file
    // parsed in two parts (either may be missing).
    struct SSection {
        const CIniDocument::TKeyVal* head = nullptr;
        const CIniDocument::TKeyVal* tail = nullptr;
        bool IsEmpty() const { return !head && !tail; }
        // The one section of the whole text that both parts stand for.
        const CIniDocument::TKeyVal* Identity() const { return head ? head : tail; }
    };

    CIniDocument m_document;
    // Values whose references are being expanded, innermost last: a value met again is a cycle.
    std::vector<const char*> m_expanding;
    // Work strings of the top-level reads and writes, for names and values that need cleaning.
    std::string m_section;
    std::string m_key;
    std::string m_expanded;
    std::string m_value;
    // The section the last read started in, by the name it was asked for. Items read all keys
    // of one section in a row, and the case-insensitive search through the section map costs
    // more than anything else in a read. Sections are never removed, so the pointer stays
    // valid until the document is reloaded.
    std::string m_lastSectionName;
    SSection m_lastSection;

    // Items read a section's keys in the order the file has them, the order they wrote them in.
    // Each section read keeps its keys in file order and the place of the next key expected, so
    // a read usually finds its key by comparing one name instead of searching the section. Only
    // a key that the search would find too qualifies: the first of the keys of its name.
    struct SFileOrder {
        struct SKey {
            const char* name;
            const char* value;
            int order;
            bool first;
        };
        std::vector<SKey> keys;
        std::size_t next = 0;
    };
    std::unordered_map<const CIniDocument::TKeyVal*, SFileOrder> m_fileOrder;

    // A big file is parsed in two parts at once, split before a section header near its middle:
    // the document takes the first part, m_tail the rest. Reads look in both, the first part
    // first, which answers as one document of the whole text would (a section named again in the
    // second part only adds keys after those of the first). Whatever changes or saves the
    // document first parses the whole text into the one document, so written files come out as
    // they always have.
    std::unique_ptr<CIniDocument> m_tail;
    std::unique_ptr<char[]> m_text;  // the file's text while m_tail holds part of it
    std::size_t m_textSize = 0;
    std::size_t m_splitAt = 0;  // where m_tail's part starts in it

    Impl() { ConfigureIniDocument(m_document); }

    // A file loaded to be changed is parsed as one document at once; one loaded for reading may
    // be parsed in two parts.
    enum class EUse { Read, Change };
    ELoad Load(TIniFile& ini, EUse use = EUse::Read);
    // Parses a file's text (the buffer holds size characters and a closing zero).
    bool Parse(std::unique_ptr<char[]> text, std::size_t size, EUse use);
    // Makes the document the whole text again before a change or a save. Should that fail, the
    // file counts as not loaded: nothing is written over it from a document without its text.
    bool Unsplit(TIniFile& ini);
    // A comment just above the header the second part starts with belongs to that section in
    // the whole document, but is left at the end of the first part.
    bool CommentBeforeSplit() const
    {
        const char* text = m_text.get();
        std::size_t end = m_splitAt;
        while (end > 0) {
            std::size_t start = end - 1;  // end - 1 is the newline that ends the line above
            while (start > 0 && text[start - 1] != '\n')
                --start;
            std::size_t first = start;
            while (first < end - 1 && std::isspace(static_cast<unsigned char>(text[first])))
                ++first;
            if (first < end - 1)
                return text[first] == ';' || text[first] == '#';
            end = start;  // a blank line: look further up
        }
        return false;
    }
    // True when the document is in two parts that name no section in common: saved one after
    // the other they write what the whole document would, without parsing the text again.
    bool PartsSaveAsOne() const
    {
        if (!m_tail || CommentBeforeSplit())
            return false;
        CIniDocument::TNamesDepend sections;
        m_tail->GetAllSections(sections);
        for (const auto& section : sections) {
            if (m_document.GetSection(section.pItem))
                return false;
        }
        return true;
    }
    void Forget()
    {
        m_fileOrder.clear();
        m_lastSection = SSection();
        m_tail.reset();
        m_text.reset();
        m_textSize = 0;
        m_splitAt = 0;
    }
    SSection FindSection(const char* name) const
    {
        SSection section;
        section.head = m_document.GetSection(name);
        section.tail = m_tail ? m_tail->GetSection(name) : nullptr;
        return section;
    }
    // The key as the search finds it, when it is the one expected next in file order.
    const char* FindNextInFileOrder(const SSection& section, const char* key);
    static const char* FindKey(const SSection& section, const char* key)
    {
        for (const CIniDocument::TKeyVal* keys : {section.head, section.tail}) {
            if (!keys)
                continue;
            auto it = keys->find(CIniDocument::Entry(key));
            if (it != keys->end())
                return it->second;
        }
        return nullptr;
    }
    bool EnsureLoaded(TIniFile& ini) { return ini.m_loaded || Load(ini) == ELoad::Loaded; }
    bool Save(const TIniFile& ini);
    // The value of section::key after "${BASE}" inheritance and reference expansion, or null
    // when there is none. The text lives until the next read.
    const char* Find(const char* section, const char* key)
    {
        return Lookup(Clean(section, m_section), Clean(key, m_key), m_expanded, true);
    }
    const char* Lookup(const char* section, const char* key, std::string& expanded, bool topLevel = false);
    std::string Expand(const char* value, const char* section);
    // Sets the key's one value, whatever values it had before (all three texts clean).
    bool Replace(const char* section, const char* key, const char* value);
};

bool TIniFile::Impl::Replace(const char* section, const char* key, const char* value)
{
    // SimpleIni's replacing write in a document with several values per key frees each old text
    // by a search through every text the document holds, which for a back-up of thousands of
    // keys costs more than the rest of the write. A key written again almost always has one
    // value under the very same name: the single-value form overwrites that value in place (the
    // old text stays with the document until it is reset, as in SimpleIni's single-value mode).
    // A key with several values, or stored under another spelling that the replacing write
    // would give the new one, still takes the replacing write.
    m_document.SetMultiKey(false);
    const SI_Error written = m_document.SetValue(section, key, value, nullptr, true);
    m_document.SetMultiKey(true);
    if (written != SI_UPDATED)
        return written >= 0;
    const CIniDocument::TKeyVal* keys = m_document.GetSection(section);
    const auto first = keys->lower_bound(CIniDocument::Entry(key));
    const auto next = std::next(first);
    const bool several = next != keys->end() && !CIniNameLess()(key, next->first.pItem);
    if (!several && std::strcmp(first->first.pItem, key) == 0)
        return true;
    return m_document.SetValue(section, key, value, nullptr, true) >= 0;
}

const char* TIniFile::Impl::FindNextInFileOrder(const SSection& section, const char* key)
{
    auto inserted = m_fileOrder.try_emplace(section.Identity());
    SFileOrder& order = inserted.first->second;
    if (inserted.second) {
        const CIniNameLess less;
        for (const CIniDocument::TKeyVal* keys : {section.head, section.tail}) {
            if (!keys)
                continue;
            const bool isTail = keys == section.tail && section.head;
            const std::size_t start = order.keys.size();
            order.keys.reserve(start + keys->size());
            const char* previous = nullptr;
            for (const auto& entry : *keys) {
                const char* name = entry.first.pItem;
                // The map keeps equal names together, in the order they were read; a second part
                // counts only for names the first part does not have.
                bool first = !previous || less(previous, name);
                if (first && isTail)
                    first = section.head->find(entry.first) == section.head->end();
                order.keys.push_back({name, entry.second, entry.first.nOrder, first});
                previous = name;
            }
            std::sort(order.keys.begin() + static_cast<std::ptrdiff_t>(start), order.keys.end(),
                      [](const SFileOrder::SKey& a, const SFileOrder::SKey& b) { return a.order < b.order; });
        }
    }
    if (order.next < order.keys.size()) {
        const SFileOrder::SKey& expected = order.keys[order.next];
        if (expected.first && std::strcmp(expected.name, key) == 0) {
            ++order.next;
            return expected.value;
        }
    }
    // Somewhere else: look for it a little further on, then give the search its turn.
    for (std::size_t i = order.next + 1; i < order.keys.size() && i <= order.next + 4; ++i) {
        const SFileOrder::SKey& candidate = order.keys[i];
        if (candidate.first && std::strcmp(candidate.name, key) == 0) {
            order.next = i + 1;
            return candidate.value;
        }
    }
    return nullptr;
}

TIniFile::Impl::ELoad TIniFile::Impl::Load(TIniFile& ini, EUse use)
{
    m_lastSection = SSection();
    m_fileOrder.clear();
    errno = 0;
    FILE* file = PortableFileOpen(ini.m_fileName.c_str(), "rb");
    if (!file)
        return errno == ENOENT ? ELoad::Missing : ELoad::Failed;

    ELoad result = ELoad::Failed;
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        length = std::ftell(file);
    if (length == 0) {
        Forget();
        m_document.Reset();
        result = ELoad::Loaded;
    } else if (length > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
        std::unique_ptr<char[]> data(new (std::nothrow) char[static_cast<std::size_t>(length) + 1]);
        if (data) {
            const std::size_t got = std::fread(data.get(), 1, static_cast<std::size_t>(length), file);
            data[got] = '\0';
            if (got == static_cast<std::size_t>(length) && Parse(std::move(data), got, use))
                result = ELoad::Loaded;
        }
    }
    std::fclose(file);
    if (result == ELoad::Loaded)
        ini.m_loaded = true;
    return result;
}

namespace {

// Files from this size on are parsed in two parts at once.
constexpr std::size_t kSplitParseSize = 128 * 1024;

// Where the second part of a text can start: a line near the middle that opens a section with a
// complete header ("[" at the start of the line, "]" before its end), which alone decides the
// section of the keys after it. A text with a zero byte is not split: parsing stops at the zero.
std::size_t SplitPoint(const char* text, std::size_t size)
{
    if (size < kSplitParseSize || std::memchr(text, '\0', size))
        return 0;
    for (const char* p = text + size / 2; (p = static_cast<const char*>(std::memchr(p, '\n', text + size - p)));) {
        ++p;
        if (p == text + size)
            break;
        if (*p != '[')
            continue;
        for (const char* q = p + 1; q < text + size && *q != '\n' && *q != '\r'; ++q) {
            if (*q == ']')
                return static_cast<std::size_t>(p - text);
        }
    }
    return 0;
}

}  // namespace

bool TIniFile::Impl::Parse(std::unique_ptr<char[]> text, std::size_t size, EUse use)
{
    Forget();
    m_document.Reset();
    const std::size_t split = use == EUse::Read ? SplitPoint(text.get(), size) : 0;
    if (split > 0) {
        auto tail = std::make_unique<CIniDocument>();
        ConfigureIniDocument(*tail);
        SI_Error tailResult = SI_FAIL;
        std::thread helper;
        try {
            helper = std::thread([&] { tailResult = tail->LoadData(text.get() + split, size - split); });
        } catch (const std::system_error&) {
            // No thread to be had: the whole text in one go below.
        }
        if (helper.joinable()) {
            const SI_Error headResult = m_document.LoadData(text.get(), split);
            helper.join();
            if (headResult >= 0 && tailResult >= 0) {
                m_tail = std::move(tail);
                m_text = std::move(text);
                m_textSize = size;
                m_splitAt = split;
                return true;
            }
            m_document.Reset();
        }
    }
    if (m_document.LoadData(text.get(), size) >= 0)
        return true;
    m_document.Reset();  // no half-parsed document
    return false;
}

bool TIniFile::Impl::Unsplit(TIniFile& ini)
{
    if (!m_tail)
        return true;
    std::unique_ptr<char[]> text = std::move(m_text);
    const std::size_t size = m_textSize;
    Forget();
    m_document.Reset();
    if (m_document.LoadData(text.get(), size) >= 0)
        return true;
    m_document.Reset();
    ini.m_loaded = false;
    return false;
}

namespace {

// Hands the saved text to the file in pieces of a fixed size: a back-up of a whole handset is
// megabytes of text that never needs to be held whole.
class CChunkWriter : public CIniDocument::OutputWriter {
public:
    explicit CChunkWriter(CAtomicFileWriter& file) : m_file(file) { m_buffer.reserve(kChunkSize + 4096); }
    void Write(const char* data) override
    {
        m_buffer.append(data);
        if (m_buffer.size() >= kChunkSize)
            Flush();
    }
    bool Flush()
    {
        m_total += m_buffer.size();
        const bool written = m_file.Write(m_buffer.data(), static_cast<qint64>(m_buffer.size()));
        m_buffer.clear();
        return written;
    }
    bool WroteAnything() const { return m_total + m_buffer.size() > 0; }

private:
    static constexpr std::size_t kChunkSize = 64 * 1024;
    CAtomicFileWriter& m_file;
    std::string m_buffer;
    std::size_t m_total = 0;
};

}  // namespace

bool TIniFile::Impl::Save(const TIniFile& ini)
{
    // The old file stays untouched until the new text is completely on disk; a failed write
    // (a full disk among them) leaves it as it was.
    const QString path = QString::fromStdWString(ini.m_fileName);
    CAtomicFileWriter file(path);
    QString error;
    if (file.Open(&error)) {
        CChunkWriter writer(file);
        if (m_document.Save(writer, false) < 0)
            return false;
        if (m_tail) {
            // The parts of an unchanged file whose sections are all in one part or the other: the
            // whole document would write the first part's sections, then the second's, a blank
            // line between them, as the two parts write themselves.
            if (writer.WroteAnything())
                writer.Write("\n\n");
            if (m_tail->Save(writer, false) < 0)
                return false;
        }
        writer.Flush();
        if (file.Commit(&error))
            return true;
    }
    qCDebug(lcIni).noquote() << QStringLiteral("Save to ") + path + QStringLiteral(" failed (") + error +
                                    QLatin1Char(')');
    return false;
}

const char* TIniFile::Impl::Lookup(const char* section, const char* key, std::string& expanded, bool topLevel)
{
    // Follow "${BASE}" from section to section; a chain that comes back to a section it has
    // already passed ends as if the key were missing. Most reads never leave their section,
    // so the visited list starts on the stack.
    const CIniDocument::TKeyVal* inlineVisited[8];
    std::vector<const CIniDocument::TKeyVal*> moreVisited;
    int visitedCount = 0;
    const char* current = section;
    const char* found = nullptr;
    for (;;) {
        SSection keys;
        if (topLevel && !m_lastSection.IsEmpty() && m_lastSectionName == current) {
            keys = m_lastSection;
        } else {
            keys = FindSection(current);
            if (keys.IsEmpty())
                return nullptr;
            if (topLevel) {
                m_lastSectionName = current;
                m_lastSection = keys;
            }
        }
        found = topLevel ? FindNextInFileOrder(keys, key) : nullptr;
        topLevel = false;
        if (!found)
            found = FindKey(keys, key);
        if (found)
            break;
        const char* base = FindKey(keys, kBaseKey);
        if (!base)
            return nullptr;
        const CIniDocument::TKeyVal* identity = keys.Identity();
        for (int i = 0; i < visitedCount && i < 8; ++i) {
            if (inlineVisited[i] == identity)
                return nullptr;
        }
        for (const CIniDocument::TKeyVal* seen : moreVisited) {
            if (seen == identity)
                return nullptr;
        }
        if (visitedCount < 8)
            inlineVisited[visitedCount] = identity;
        else
            moreVisited.push_back(identity);
        ++visitedCount;
        current = base;
    }

    if (!HasReference(found))
        return found;
    expanded.clear();
    for (const char* open : m_expanding) {
        if (open == found)
            return expanded.c_str();  // refers to itself, directly or through others
    }
    if (static_cast<int>(m_expanding.size()) >= kMaxReferenceDepth)
        return expanded.c_str();
    m_expanding.push_back(found);
    expanded = Expand(found, current);
    m_expanding.pop_back();
    return expanded.c_str();
}

std::string TIniFile::Impl::Expand(const char* value, const char* section)
{
    std::string out;
    const std::size_t n = std::strlen(value);
    std::size_t i = 0;
    while (i < n) {
        if (value[i] != '$' || i + 1 >= n || value[i + 1] != '{') {
            out += value[i++];
            continue;
        }
        std::string refSection;
        std::string refKey;
        std::string literal;  // what an unclosed reference leaves behind
        bool hasSection = false;
        bool closed = false;
        std::size_t j = i + 2;
        for (; j < n; ++j) {
            const char c = value[j];
            if (c == '}') {
                closed = true;
                break;
            }
            if (c == ':') {
                refSection = refKey;
                refKey.clear();
                hasSection = true;
            } else {
                refKey += c;
                literal += c;
            }
        }
        if (!closed) {
            out += literal;
            break;
        }
        std::string expanded;
        if (const char* resolved = Lookup(hasSection ? refSection.c_str() : section, refKey.c_str(), expanded))
            out += resolved;
        i = j + 1;
    }
    return out;
}

TIniFile::TIniFile(const wchar_t* fileName)
    : m_impl(new Impl),
      m_fileName(fileName ? fileName : L""),
      // Left uninitialised: every join and parse writes what it reads back, and a page of these
      // buffers takes memory only once a list long enough to reach it comes along.
      m_joinBuffer(new char[kJoinBufferSize]),
      m_numTokenText(new char[kTokenBufferSize]),
      m_numTokenStart(new std::int16_t[kTokenBufferSize]),
      m_wordTokenText(new char[kTokenBufferSize]),
      m_wordTokenStart(new std::int16_t[kTokenBufferSize])
{
}

TIniFile::~TIniFile() = default;

bool TIniFile::LoadFile()
{
    return m_impl->EnsureLoaded(*this);
}

bool TIniFile::LoadText(const char* data, std::size_t size)
{
    m_impl->Forget();
    m_impl->m_document.Reset();
    // The parser wants a terminated buffer it may keep pointers into only while it parses.
    const std::string text(data ? data : "", data ? size : 0);
    m_loaded = m_impl->m_document.LoadData(text.c_str(), text.size()) >= 0;
    if (!m_loaded)
        m_impl->m_document.Reset();
    return m_loaded;
}

bool TIniFile::SaveFile()
{
    if (m_savesHeld)
        return true;
    // Saving a document that was never loaded would replace the file with nothing; load it
    // first, and never replace a file that exists but cannot be read.
    if (!m_loaded && m_impl->Load(*this, Impl::EUse::Change) == Impl::ELoad::Failed) {
        qCDebug(lcIni).noquote() << QStringLiteral("Save to ") + QString::fromStdWString(m_fileName)
                                        + QStringLiteral(" failed (load file failed)");
        return false;
    }
    if (!m_impl->PartsSaveAsOne() && !m_impl->Unsplit(*this))
        return false;
    return m_impl->Save(*this);
}

std::wstring TIniFile::ReadWString(const char* section, const char* key, const wchar_t* defaultValue)
{
    if (!m_impl->EnsureLoaded(*this)) {
        qCDebug(lcIni).noquote() << QStringLiteral("Read ") + Narrow(section) + QStringLiteral("::") + Narrow(key)
                                        + QStringLiteral(" from ") + QString::fromStdWString(m_fileName)
                                        + QStringLiteral(" failed (load file failed)");
        return defaultValue ? defaultValue : L"";
    }
    if (const char* value = m_impl->Find(section, key))
        return AnsiToWideString(value);
    return defaultValue ? defaultValue : L"";
}

std::string TIniFile::ReadString(const char* section, const char* key, const char* defaultValue)
{
    if (!m_impl->EnsureLoaded(*this))
        return WideToAnsiString(ReadWString(section, key, AnsiToWideString(defaultValue).c_str()));
    if (const char* value = m_impl->Find(section, key))
        return value;
    // The default comes back as a stored value would: only text that is not plain ASCII can
    // change on the way.
    return Clean(defaultValue, m_impl->m_value);
}

int TIniFile::ReadInteger(const char* section, const char* key, int defaultValue)
{
    using namespace QuilValueList;
    char text[16];
    *QuilValueList::WriteInteger(text, text + sizeof text - 1, defaultValue) = '\0';
    return CAtoi(ReadString(section, key, text).c_str());
}

double TIniFile::ReadDouble(const char* section, const char* key, double defaultValue)
{
    using namespace QuilValueList;
    // The default takes the same six-decimal round trip as a written value.
    char text[400];
    char* end = WriteFixed(text, text + sizeof text - 1, defaultValue, 6);
    if (!end)
        end = text;
    *end = '\0';
    return CAtof(ReadString(section, key, text).c_str());
}

bool TIniFile::ReadBool(const char* section, const char* key, bool defaultValue)
{
    using namespace QuilValueList;
    return CAtoi(ReadString(section, key, defaultValue ? "1" : "0").c_str()) == 1;
}

bool TIniFile::WriteString(const char* section, const char* key, const char* value)
{
    if (!m_loaded) {
        const Impl::ELoad load = m_impl->Load(*this, Impl::EUse::Change);
        const QString what = QStringLiteral("Write ") + Narrow(section) + QStringLiteral("::") + Narrow(key)
                             + QStringLiteral(" to ") + QString::fromStdWString(m_fileName);
        if (load == Impl::ELoad::Missing) {
            // O_EXCL: a file that appeared meanwhile is loaded, never truncated.
            errno = 0;
            FILE* file = PortableFileOpen(m_fileName.c_str(), "wbx");
            if (file)
                std::fclose(file);
            if (!file && errno != EEXIST) {
                qCDebug(lcIni).noquote() << what + QStringLiteral(" failed (create file failed)");
                return false;
            }
            if (m_impl->Load(*this, Impl::EUse::Change) != Impl::ELoad::Loaded) {
                qCDebug(lcIni).noquote() << what + QStringLiteral(" failed (load file failed)");
                return false;
            }
        } else if (load == Impl::ELoad::Failed) {
            // It exists but cannot be read: leave it alone rather than replace it later.
            qCDebug(lcIni).noquote() << what + QStringLiteral(" failed (load file failed)");
            return false;
        }
    }
    // Replaces every value the key had: one value per key after a write. Texts that need cleaning
    // go through the reused work strings: a back-up writes thousands of keys in a row.
    if (!m_impl->Unsplit(*this))
        return false;
    if (!m_impl->m_fileOrder.empty())
        m_impl->m_fileOrder.clear();  // it points at values a write may replace
    return m_impl->Replace(Clean(section, m_impl->m_section), Clean(key, m_impl->m_key),
                           Clean(value, m_impl->m_value));
}

bool TIniFile::WriteWString(const char* section, const char* key, const wchar_t* value)
{
    return WriteString(section, key, value ? WideToAnsiString(value).c_str() : "");
}

bool TIniFile::WriteInteger(const char* section, const char* key, int value)
{
    char text[16];
    *QuilValueList::WriteInteger(text, text + sizeof text - 1, value) = '\0';
    return WriteString(section, key, text);
}

bool TIniFile::WriteDouble(const char* section, const char* key, double value)
{
    using namespace QuilValueList;
    char text[400];
    char* end = WriteFixed(text, text + sizeof text - 1, value, 6);
    if (!end)
        return false;
    *end = '\0';
    return WriteString(section, key, text);
}

bool TIniFile::SectionExists(const char* section)
{
    if (!m_impl->EnsureLoaded(*this)) {
        qCDebug(lcIni).noquote() << QStringLiteral("Read ") + Narrow(section) + QStringLiteral(" from ")
                                        + QString::fromStdWString(m_fileName)
                                        + QStringLiteral(" failed (load file failed)");
        return false;
    }
    // The document compares names ASCII case-insensitively, as the lookups do.
    return !m_impl->FindSection(Clean(section, m_impl->m_section)).IsEmpty();
}

bool TIniFile::KeyExists(const char* section, const char* key)
{
    if (!m_impl->EnsureLoaded(*this)) {
        qCDebug(lcIni).noquote() << QStringLiteral("Read ") + Narrow(section) + QStringLiteral("::") + Narrow(key)
                                        + QStringLiteral(" from ") + QString::fromStdWString(m_fileName)
                                        + QStringLiteral(" failed (load file failed)");
        return false;
    }
    return Impl::FindKey(m_impl->FindSection(Clean(section, m_impl->m_section)), Clean(key, m_impl->m_key)) != nullptr;
}

// Value lists. The joiners never write past the 4096-byte join buffer; a list that does not
// fit is cut after its last whole value.

int TIniFile::FormatCharList(char** text, const char* values, int count, char separator)
{
    using namespace QuilValueList;
    if (text)
        *text = m_joinBuffer.get();
    return JoinChars(m_joinBuffer.get(), kJoinBufferSize, values, count, separator);
}

int TIniFile::FormatInt8List(char** text, const std::int8_t* values, int count, char separator)
{
    using namespace QuilValueList;
    if (text)
        *text = m_joinBuffer.get();
    return JoinIntegers(m_joinBuffer.get(), kJoinBufferSize, values, count, separator);
}

int TIniFile::FormatUInt8List(char** text, const std::uint8_t* values, int count, char separator)
{
    using namespace QuilValueList;
    if (text)
        *text = m_joinBuffer.get();
    return JoinIntegers(m_joinBuffer.get(), kJoinBufferSize, values, count, separator);
}

int TIniFile::FormatShortList(char** text, const std::int16_t* values, int count, char separator)
{
    using namespace QuilValueList;
    if (text)
        *text = m_joinBuffer.get();
    return JoinIntegers(m_joinBuffer.get(), kJoinBufferSize, values, count, separator);
}

int TIniFile::FormatUShortList(char** text, const std::uint16_t* values, int count, char separator)
{
    using namespace QuilValueList;
    if (text)
        *text = m_joinBuffer.get();
    return JoinIntegers(m_joinBuffer.get(), kJoinBufferSize, values, count, separator);
}

int TIniFile::FormatUIntList(char** text, const std::uint32_t* values, int count, char separator)
{
    using namespace QuilValueList;
    if (text)
        *text = m_joinBuffer.get();
    return JoinIntegers(m_joinBuffer.get(), kJoinBufferSize, values, count, separator);
}

int TIniFile::FormatDoubleList(char** text, const double* values, int count, char separator, int decimals)
{
    using namespace QuilValueList;
    if (text)
        *text = m_joinBuffer.get();
    return JoinFixed(m_joinBuffer.get(), kJoinBufferSize, values, count, separator, decimals);
}

int TIniFile::FormatFloatList(char** text, const float* values, int count, char separator, int decimals)
{
    using namespace QuilValueList;
    if (text)
        *text = m_joinBuffer.get();
    return JoinFixed(m_joinBuffer.get(), kJoinBufferSize, values, count, separator, decimals);
}

int TIniFile::ParseCharList(const char* text, char* values, int capacity)
{
    using namespace QuilValueList;
    return ParseTokens(text, ETokenKind::Word, m_wordTokenText.get(), m_wordTokenStart.get(), kTokenBufferSize,
                       values, capacity, [](const char* t) { return t[0]; });
}

int TIniFile::ParseStringList(const char* text, std::string* values, int capacity)
{
    using namespace QuilValueList;
    return ParseTokens(text, ETokenKind::Word, m_wordTokenText.get(), m_wordTokenStart.get(), kTokenBufferSize,
                       values, capacity, [](const char* t) { return std::string(t); });
}

int TIniFile::ParseInt8List(const char* text, std::int8_t* values, int capacity)
{
    using namespace QuilValueList;
    return ParseTokens(text, ETokenKind::Numeric, m_numTokenText.get(), m_numTokenStart.get(), kTokenBufferSize,
                       values, capacity, [](const char* t) { return static_cast<std::int8_t>(CAtoi(t)); });
}

int TIniFile::ParseShortList(const char* text, std::int16_t* values, int capacity)
{
    using namespace QuilValueList;
    return ParseTokens(text, ETokenKind::Numeric, m_numTokenText.get(), m_numTokenStart.get(), kTokenBufferSize,
                       values, capacity, [](const char* t) { return static_cast<std::int16_t>(CAtoi(t)); });
}

int TIniFile::ParseUIntList(const char* text, std::uint32_t* values, int capacity)
{
    using namespace QuilValueList;
    return ParseTokens(text, ETokenKind::Numeric, m_numTokenText.get(), m_numTokenStart.get(), kTokenBufferSize,
                       values, capacity,
                       [](const char* t) { return static_cast<std::uint32_t>(TruncateToInt64(CAtof(t))); });
}

int TIniFile::ParseDoubleList(const char* text, double* values, int capacity)
{
    using namespace QuilValueList;
    return ParseTokens(text, ETokenKind::Numeric, m_numTokenText.get(), m_numTokenStart.get(), kTokenBufferSize,
                       values, capacity, [](const char* t) { return CAtof(t); });
}

int TIniFile::ParseFloatList(const char* text, float* values, int capacity)
{
    using namespace QuilValueList;
    return ParseTokens(text, ETokenKind::Numeric, m_numTokenText.get(), m_numTokenStart.get(), kTokenBufferSize,
                       values, capacity, [](const char* t) { return NarrowToFloat(CAtof(t)); });
}
