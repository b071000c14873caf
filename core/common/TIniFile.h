#pragma once
// The one way the suite reads and writes INI files: an INI document over UTF-8 text
// (case-insensitive names, several values per key), loaded on first use, with
// "${BASE}" section inheritance and ${key} / ${section:key} value references on top.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class CLockableObject {
public:
    virtual ~CLockableObject() = default;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual bool TryLock() = 0;
};

// Re-entrant for the owning thread, like the critical section it stands for.
class PortableCriticalSection : public CLockableObject {
public:
    PortableCriticalSection();
    ~PortableCriticalSection() override;
    void Lock() override;
    void Unlock() override;
    bool TryLock() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The logging category of the INI failure texts. They are debugger output: the tool log never
// takes them.
extern const char kIniLogCategoryName[];

class TIniFile {
public:
    static constexpr int kJoinBufferSize = 4096;
    static constexpr int kTokenBufferSize = 32768;

    explicit TIniFile(const wchar_t* fileName);
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    bool LoadFile();
    // Writes the whole document to a temporary beside the file, then renames it over the file.
    bool SaveFile();
    // Why the last SaveFile failed (empty after a success): the system's word, or what stood
    // in the way.
    const std::string& SaveError() const { return m_saveError; }
    // Takes the document from text instead of the file, which is neither read nor written by
    // this; later reads see the text. False (and an empty document) when it cannot be parsed.
    bool LoadText(const char* data, std::size_t size);
    // While held, SaveFile only reports success: the owner of a file that many writers fill
    // saves it once, completely, when they are done (ReleaseSaves, then SaveFile).
    void HoldSaves() { m_savesHeld = true; }
    void ReleaseSaves() { m_savesHeld = false; }
    // Makes SaveFile write a whole-handset back-up of that many items: it opens with the sealed
    // section and ends with the closing mark (common/BackupSeal.h); the document's own copies of
    // those two sections are left out.
    void SealOnSave(int items) { m_sealItems = items; }
    // Writes the document did not take (the file there cannot be read whole, no file can be
    // made in its folder), counted over the object's life: an owner that takes a value as
    // written compares the count before and after. WriteError says why the first one failed.
    int WriteFailures() const { return m_writeFailures; }
    // Writes the document took, counted over the object's life: a writer that took none has
    // nothing of its own in the document.
    int Writes() const { return m_writes; }
    const std::string& WriteError() const { return m_writeError; }

    std::wstring ReadWString(const char* section, const char* key, const wchar_t* defaultValue);
    std::string ReadString(const char* section, const char* key, const char* defaultValue);
    // The text ReadString gives for section::key, or null where the document has none; it lives
    // until the object's next read. Nothing is copied or noted: a comparison of every key of two
    // documents reads thousands.
    const char* FindString(const char* section, const char* key);
    int ReadInteger(const char* section, const char* key, int defaultValue);
    double ReadDouble(const char* section, const char* key, double defaultValue);
    bool ReadBool(const char* section, const char* key, bool defaultValue);

    bool WriteWString(const char* section, const char* key, const wchar_t* value);
    bool WriteString(const char* section, const char* key, const char* value);
    bool WriteInteger(const char* section, const char* key, int value);
    bool WriteDouble(const char* section, const char* key, double value);

    bool SectionExists(const char* section);
    bool KeyExists(const char* section, const char* key);

    const std::wstring& FileName() const { return m_fileName; }
    // The sections of the loaded file, in file order, that hold a key and that no read has looked
    // in since the file was loaded (a read through "${BASE}" or a reference looks in each section
    // it passes): what the readers of the file left of it.
    std::vector<std::string> SectionsNotRead() const;
    // The sections of the loaded file that hold a key, in file order.
    std::vector<std::string> SectionNames() const;

    // Value lists (one INI value holding numbers joined by a separator). The formatters set
    // *text to the object's join buffer and return the length written.
    int FormatCharList(char** text, const char* values, int count, char separator);
    int FormatInt8List(char** text, const std::int8_t* values, int count, char separator);
    int FormatUInt8List(char** text, const std::uint8_t* values, int count, char separator);
    int FormatShortList(char** text, const std::int16_t* values, int count, char separator);
    int FormatUShortList(char** text, const std::uint16_t* values, int count, char separator);
    int FormatUIntList(char** text, const std::uint32_t* values, int count, char separator);
    int FormatDoubleList(char** text, const double* values, int count, char separator, int decimals);
    int FormatFloatList(char** text, const float* values, int count, char separator, int decimals);

    int ParseCharList(const char* text, char* values, int capacity);
    int ParseStringList(const char* text, std::string* values, int capacity);
    int ParseInt8List(const char* text, std::int8_t* values, int capacity);
    int ParseShortList(const char* text, std::int16_t* values, int capacity);
    int ParseUIntList(const char* text, std::uint32_t* values, int capacity);
    int ParseDoubleList(const char* text, double* values, int capacity);
    int ParseFloatList(const char* text, float* values, int capacity);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;  // the document and the lookup layer
    std::wstring m_fileName;
    bool m_loaded = false;
    bool m_savesHeld = false;
    int m_sealItems = -1;
    std::string m_saveError;
    int m_writeFailures = 0;
    int m_writes = 0;
    std::string m_writeError;
    // Counts a write that did not take; the first reason stays.
    bool FailWrite(std::string why);
    // Why a file at the path that cannot be loaded is not written over.
    std::string WhyNotReplaced() const;
    std::unique_ptr<char[]> m_joinBuffer;
    std::unique_ptr<char[]> m_numTokenText;
    std::unique_ptr<char[]> m_wordTokenText;
    friend struct TIniFileAccess;
};

// Text conversions: the 8-bit code page is UTF-8 on this platform.
std::wstring AnsiToWideString(const char* text);
std::string WideToAnsiString(const std::wstring& text);
// Opens a file shared for reading and writing by other processes; refuses anything that is
// not a regular file (or not yet existing). Returns null on failure.
FILE* PortableFileOpen(const wchar_t* fileName, const char* mode);
