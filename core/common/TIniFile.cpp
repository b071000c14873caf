#include "common/TIniFile.h"

#include "common/AtomicFileWrite.h"
#include "common/BackupSeal.h"
#include "common/CValueParseScope.h"
#include "common/IniDocument.h"
#include "common/ValueListCore.h"
#include "common/CommonLogging.h"

#include <QLoggingCategory>
#include <QString>

#include <cerrno>
#include <unistd.h>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <utility>
#include <vector>

namespace {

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

const char kIniLogCategoryName[] = "quil.common.ini";

struct TIniFile::Impl {
    enum class ELoad { Loaded, Missing, Failed };

    CIniDocument m_document;
    // Values whose references are being expanded, innermost last: a value met again is a cycle.
    std::vector<const char*> m_expanding;
    // Work strings of the top-level reads and writes, for names and values that need cleaning.
    std::string m_section;
    std::string m_key;
    std::string m_expanded;
    std::string m_value;
    // The section the last read started in, by the name it was asked for: items read all keys
    // of one section in a row. Sections are only ever added, so the index holds until the
    // document is loaded again.
    std::string m_lastSectionName;
    int m_lastSection = CIniDocument::kNone;
    // The sections of the loaded text that a read has looked in (by index); sections a write adds
    // later lie beyond m_loadedSections.
    std::vector<bool> m_sectionRead;
    std::size_t m_loadedSections = 0;

    ELoad Load(TIniFile& ini);
    bool LoadText(const char* data, std::size_t size)
    {
        m_lastSection = CIniDocument::kNone;
        const bool loaded = m_document.LoadCopy(data, size);
        ForgetReads();
        return loaded;
    }
    void ForgetReads()
    {
        m_loadedSections = m_document.SectionCount();
        m_sectionRead.assign(m_loadedSections, false);
    }
    void MarkRead(int index)
    {
        if (index >= 0 && static_cast<std::size_t>(index) < m_loadedSections)
            m_sectionRead[static_cast<std::size_t>(index)] = true;
    }
    int FindSection(const char* name)
    {
        if (m_lastSection == CIniDocument::kNone || m_lastSectionName != name) {
            m_lastSection = m_document.FindSection(name);
            if (m_lastSection == CIniDocument::kNone)
                return CIniDocument::kNone;
            m_lastSectionName = name;
        }
        return m_lastSection;
    }
    bool Save(TIniFile& ini);
    bool EnsureLoaded(TIniFile& ini) { return ini.m_loaded || Load(ini) == ELoad::Loaded; }
    // The value of section::key after "${BASE}" inheritance and reference expansion, or null
    // when there is none. The text lives until the next read.
    const char* Find(const char* section, const char* key)
    {
        return Lookup(Clean(section, m_section), Clean(key, m_key), m_expanded);
    }
    const char* Lookup(const char* section, const char* key, std::string& expanded);
    std::string Expand(const char* value, const char* section);
};

namespace {

bool IsReadableWhole(const char* data, std::size_t size)
{
    if (size >= 2 && ((static_cast<unsigned char>(data[0]) == 0xFF && static_cast<unsigned char>(data[1]) == 0xFE) ||
                      (static_cast<unsigned char>(data[0]) == 0xFE && static_cast<unsigned char>(data[1]) == 0xFF)))
        return false;
    return std::memchr(data, '\0', size) == nullptr;
}

}  // namespace

TIniFile::Impl::ELoad TIniFile::Impl::Load(TIniFile& ini)
{
    m_lastSection = CIniDocument::kNone;
    errno = 0;
    FILE* file = PortableFileOpen(ini.m_fileName.c_str(), "rb");
    if (!file)
        return errno == ENOENT ? ELoad::Missing : ELoad::Failed;

    ELoad result = ELoad::Failed;
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        length = std::ftell(file);
    if (length == 0) {
        m_document.Reset();
        result = ELoad::Loaded;
    } else if (length > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
        std::unique_ptr<char[]> data(new (std::nothrow) char[static_cast<std::size_t>(length) + 1]);
        if (data) {
            const std::size_t got = std::fread(data.get(), 1, static_cast<std::size_t>(length), file);
            data[got] = '\0';
            // The document parses the text where it lies and keeps it. A text it could read only
            // in part (UTF-16, a zero byte inside) fails: saved again, it would lose the rest.
            if (got == static_cast<std::size_t>(length) && IsReadableWhole(data.get(), got) &&
                m_document.Load(std::move(data), got))
                result = ELoad::Loaded;
        }
    }
    std::fclose(file);
    if (result == ELoad::Loaded) {
        ini.m_loaded = true;
        ForgetReads();
    }
    return result;
}

namespace {

// Hands the saved text to the file in pieces of a fixed size: a back-up of a whole handset is
// megabytes of text that never needs to be held whole. The digest takes each piece in one call
// as it leaves: the document writes a key, its separator and its value apart, and a hash call
// for each of those small writes cost three times the save itself.
class CChunkWriter : public CIniDocument::Writer {
public:
    explicit CChunkWriter(CAtomicFileWriter& file) : m_file(file) { m_buffer.reserve(kChunkSize + 4096); }
    // From now on every byte written also goes into the digest.
    void StartDigest()
    {
        m_digest = std::make_unique<CBackupDigest>();
        m_digestFrom = m_buffer.size();
    }
    // The digest of what was written since StartDigest; later bytes go into none.
    QByteArray TakeDigest()
    {
        if (!m_digest)
            return QByteArray();
        HashPending();
        const QByteArray digest = m_digest->Result();
        m_digest.reset();
        return digest;
    }
    void Write(const char* data, std::size_t size) override
    {
        m_buffer.append(data, size);
        if (m_buffer.size() >= kChunkSize)
            Flush();
    }
    bool Flush()
    {
        if (m_digest)
            HashPending();
        const bool written = m_file.Write(m_buffer.data(), static_cast<qint64>(m_buffer.size()));
        m_buffer.clear();
        m_digestFrom = 0;
        return written;
    }

private:
    // The buffered bytes the digest has not taken yet.
    void HashPending()
    {
        if (m_buffer.size() > m_digestFrom)
            m_digest->Add(m_buffer.data() + m_digestFrom, m_buffer.size() - m_digestFrom);
        m_digestFrom = m_buffer.size();
    }

    static constexpr std::size_t kChunkSize = 16 * 1024;
    CAtomicFileWriter& m_file;
    std::string m_buffer;
    std::size_t m_digestFrom = 0;  // the first byte of m_buffer not yet in the digest
    std::unique_ptr<CBackupDigest> m_digest;
};

}  // namespace

bool TIniFile::Impl::Save(TIniFile& ini)
{
    // The old file stays untouched until the new text is completely on disk; a failed write
    // (a full disk among them) leaves it as it was.
    const QString path = QString::fromStdWString(ini.m_fileName);
    CAtomicFileWriter file(path);
    QString error;
    if (file.Open(&error)) {
        CChunkWriter writer(file);
        if (ini.m_sealItems >= 0) {
            writer.StartDigest();
            const QByteArray opening = BackupOpeningText();
            writer.Write(opening.constData(), static_cast<std::size_t>(opening.size()));
            const char* const seal[] = {kBackupOpeningSection, kBackupClosingSection, nullptr};
            m_document.Save(writer, seal);
            writer.Write("\n", 1);
            const QByteArray closing = BackupClosingText(ini.m_sealItems, writer.TakeDigest());
            writer.Write(closing.constData(), static_cast<std::size_t>(closing.size()));
        } else {
            m_document.Save(writer);
        }
        writer.Flush();
        if (file.Commit(&error))
            return true;
    }
    qCDebug(lcIni).noquote() << QStringLiteral("Save to ") + path + QStringLiteral(" failed (") + error +
                                    QLatin1Char(')');
    ini.m_saveError = error.toStdString();
    return false;
}

const char* TIniFile::Impl::Lookup(const char* section, const char* key, std::string& expanded)
{
    // Follow "${BASE}" from section to section; a chain that comes back to a section it has
    // already passed ends as if the key were missing. Most reads never leave their section,
    // so the visited list starts on the stack.
    int inlineVisited[8];
    std::vector<int> moreVisited;
    int visitedCount = 0;
    const char* current = section;
    const char* found = nullptr;
    for (;;) {
        const int index = FindSection(current);
        if (index == CIniDocument::kNone)
            return nullptr;
        MarkRead(index);
        found = m_document.FindValue(index, key);
        if (found)
            break;
        const char* base = m_document.FindValue(index, kBaseKey);
        if (!base)
            return nullptr;
        for (int i = 0; i < visitedCount && i < 8; ++i) {
            if (inlineVisited[i] == index)
                return nullptr;
        }
        for (const int seen : moreVisited) {
            if (seen == index)
                return nullptr;
        }
        if (visitedCount < 8)
            inlineVisited[visitedCount] = index;
        else
            moreVisited.push_back(index);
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
      m_wordTokenText(new char[kTokenBufferSize])
{
}

TIniFile::~TIniFile() = default;

bool TIniFile::LoadFile()
{
    return m_impl->EnsureLoaded(*this);
}

bool TIniFile::LoadText(const char* data, std::size_t size)
{
    m_loaded = m_impl->LoadText(data ? data : "", data ? size : 0);
    return m_loaded;
}

std::vector<std::string> TIniFile::SectionNames() const
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < m_impl->m_loadedSections; ++i)
        if (m_impl->m_document.HasEntries(static_cast<int>(i)))
            names.emplace_back(m_impl->m_document.SectionName(static_cast<int>(i)));
    return names;
}

std::vector<std::string> TIniFile::SectionsNotRead() const
{
    std::vector<std::string> left;
    for (std::size_t i = 0; i < m_impl->m_loadedSections; ++i)
        if (!m_impl->m_sectionRead[i] && m_impl->m_document.HasEntries(static_cast<int>(i)))
            left.emplace_back(m_impl->m_document.SectionName(static_cast<int>(i)));
    return left;
}

bool TIniFile::SaveFile()
{
    m_saveError.clear();
    if (m_savesHeld)
        return true;
    // Saving a document that was never loaded would replace the file with nothing; load it
    // first, and never replace a file that exists but cannot be read.
    if (!m_loaded && m_impl->Load(*this) == Impl::ELoad::Failed) {
        qCDebug(lcIni).noquote() << QStringLiteral("Save to ") + QString::fromStdWString(m_fileName)
                                        + QStringLiteral(" failed (load file failed)");
        m_saveError = WhyNotReplaced();
        return false;
    }
    return m_impl->Save(*this);
}

std::string TIniFile::WhyNotReplaced() const
{
    // Nothing is written below a file or over a folder: the writer says which stands in the
    // way, without writing (a writer dropped uncommitted leaves nothing).
    QString why;
    CAtomicFileWriter probe(QString::fromStdWString(m_fileName));
    return probe.Open(&why) ? "the file there cannot be read whole, so it is not replaced" : why.toStdString();
}

bool TIniFile::FailWrite(std::string why)
{
    ++m_writeFailures;
    if (m_writeError.empty())
        m_writeError = std::move(why);
    return false;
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
    if (const char* value = m_impl->Find(section, key)) {
        CValueParseScope::NoteRead(section, key, value);
        return value;
    }
    // The default comes back as a stored value would: only text that is not plain ASCII can
    // change on the way.
    return Clean(defaultValue, m_impl->m_value);
}

const char* TIniFile::FindString(const char* section, const char* key)
{
    return m_impl->EnsureLoaded(*this) ? m_impl->Find(section, key) : nullptr;
}

int TIniFile::ReadInteger(const char* section, const char* key, int defaultValue)
{
    using namespace QuilValueList;
    char text[16];
    *QuilValueList::WriteInteger(text, text + sizeof text - 1, defaultValue) = '\0';
    const std::string value = ReadString(section, key, text);
    CheckOneNumber(value.c_str());
    return CAtoi(value.c_str());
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
    const std::string value = ReadString(section, key, text);
    CheckOneNumber(value.c_str());
    return CAtof(value.c_str());
}

bool TIniFile::ReadBool(const char* section, const char* key, bool defaultValue)
{
    using namespace QuilValueList;
    return CAtoi(ReadString(section, key, defaultValue ? "1" : "0").c_str()) == 1;
}

bool TIniFile::WriteString(const char* section, const char* key, const char* value)
{
    if (!m_loaded) {
        const Impl::ELoad load = m_impl->Load(*this);
        const QString what = QStringLiteral("Write ") + Narrow(section) + QStringLiteral("::") + Narrow(key)
                             + QStringLiteral(" to ") + QString::fromStdWString(m_fileName);
        if (load == Impl::ELoad::Missing) {
            // The file comes into being only when its whole text is saved: created empty here,
            // a save that then fails (a full disk) would leave an empty file behind. A folder
            // no file can be made in still fails the first write.
            const QString path = QString::fromStdWString(m_fileName);
            const int slash = path.lastIndexOf(QLatin1Char('/'));
            const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash).toLocal8Bit();
            if (path.isEmpty())
                return FailWrite("no file name");
            if (::access(folder.constData(), W_OK | X_OK) != 0) {
                const int why = errno;
                qCDebug(lcIni).noquote() << what + QStringLiteral(" failed (create file failed)");
                return FailWrite(m_writeError.empty() ? "no file can be made in the folder " + folder.toStdString() +
                                                            " (" + std::strerror(why) + ")"
                                                      : std::string());
            }
            m_impl->m_document.Reset();
            m_loaded = true;
        } else if (load == Impl::ELoad::Failed) {
            // It exists but cannot be read: leave it alone rather than replace it later.
            qCDebug(lcIni).noquote() << what + QStringLiteral(" failed (load file failed)");
            return FailWrite(m_writeError.empty() ? WhyNotReplaced() : std::string());
        }
    }
    // Replaces every value the key had: one value per key after a write. Texts that need cleaning
    // go through the reused work strings: a back-up writes thousands of keys in a row.
    if (m_impl->m_document.SetValue(Clean(section, m_impl->m_section), Clean(key, m_impl->m_key),
                                    Clean(value, m_impl->m_value))) {
        ++m_writes;
        return true;
    }
    return FailWrite(m_writeError.empty() ? "the value of " + std::string(section ? section : "") +
                                                "::" + (key ? key : "") + " could not be kept (no memory left)"
                                          : std::string());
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
        return FailWrite(m_writeError.empty() ? "the value of " + std::string(section ? section : "") + "::" +
                                                    (key ? key : "") + " has no text of six decimals that fits"
                                              : std::string());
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
    return m_impl->m_document.FindSection(Clean(section, m_impl->m_section)) != CIniDocument::kNone;
}

bool TIniFile::KeyExists(const char* section, const char* key)
{
    if (!m_impl->EnsureLoaded(*this)) {
        qCDebug(lcIni).noquote() << QStringLiteral("Read ") + Narrow(section) + QStringLiteral("::") + Narrow(key)
                                        + QStringLiteral(" from ") + QString::fromStdWString(m_fileName)
                                        + QStringLiteral(" failed (load file failed)");
        return false;
    }
    const int index = m_impl->m_document.FindSection(Clean(section, m_impl->m_section));
    return m_impl->m_document.FindValue(index, Clean(key, m_impl->m_key)) != nullptr;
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
    return ParseTokens(text, ETokenKind::Word, m_wordTokenText.get(), kTokenBufferSize,
                       values, capacity, [](const char* t) { return t[0]; });
}

int TIniFile::ParseStringList(const char* text, std::string* values, int capacity)
{
    using namespace QuilValueList;
    return ParseTokens(text, ETokenKind::Word, m_wordTokenText.get(), kTokenBufferSize,
                       values, capacity, [](const char* t) { return std::string(t); });
}

int TIniFile::ParseInt8List(const char* text, std::int8_t* values, int capacity)
{
    using namespace QuilValueList;
    return ParseTokens(text, ETokenKind::Numeric, m_numTokenText.get(), kTokenBufferSize,
                       values, capacity, [](const char* t) { return static_cast<std::int8_t>(CAtoi(t)); });
}

int TIniFile::ParseShortList(const char* text, std::int16_t* values, int capacity)
{
    using namespace QuilValueList;
    return ParseTokens(text, ETokenKind::Numeric, m_numTokenText.get(), kTokenBufferSize,
                       values, capacity, [](const char* t) { return static_cast<std::int16_t>(CAtoi(t)); });
}

int TIniFile::ParseUIntList(const char* text, std::uint32_t* values, int capacity)
{
    using namespace QuilValueList;
    return ParseTokens(text, ETokenKind::Numeric, m_numTokenText.get(), kTokenBufferSize,
                       values, capacity, [](const char* t, int length, bool* whole) {
                           return static_cast<std::uint32_t>(TruncateToInt64(CAtofChecked(t, length, whole)));
                       });
}

int TIniFile::ParseDoubleList(const char* text, double* values, int capacity)
{
    using namespace QuilValueList;
    return ParseTokens(text, ETokenKind::Numeric, m_numTokenText.get(), kTokenBufferSize,
                       values, capacity,
                       [](const char* t, int length, bool* whole) { return CAtofChecked(t, length, whole); });
}

int TIniFile::ParseFloatList(const char* text, float* values, int capacity)
{
    using namespace QuilValueList;
    return ParseTokens(text, ETokenKind::Numeric, m_numTokenText.get(), kTokenBufferSize,
                       values, capacity, [](const char* t, int length, bool* whole) {
                           return NarrowToFloat(CAtofChecked(t, length, whole));
                       });
}
