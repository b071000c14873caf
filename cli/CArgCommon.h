#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class TIniFile;

// One section of the console setting file.
class CArgCommon {
public:
    explicit CArgCommon(const QString& sectionName) : m_sectionName(sectionName) {}
    virtual ~CArgCommon() = default;

    virtual void Reset() = 0;
    // Prints one "Error: " line per violated rule; true when none is violated.
    virtual bool Check() = 0;
    // Loads the members; a missing key gives its default. Always true.
    virtual bool Read(TIniFile* ini, const QString& settingFileDir) = 0;

    const QString& SectionName() const { return m_sectionName; }
    // The keys Read asked the file for: what the section takes, so any other key of the file's
    // section is none of its.
    const QStringList& KeysRead() const { return m_keysRead; }
    // A switch whose text is neither 0 nor 1, and what it was taken as.
    struct SFlagProblem {
        QString key;
        QString value;
        bool takenAs;
    };
    const std::vector<SFlagProblem>& FlagProblems() const { return m_flagProblems; }

protected:
    // Helpers shared by the sections.
    QString ReadText(TIniFile* ini, const char* key, const QString& defaultValue = QString()) const;
    bool ReadFlag(TIniFile* ini, const char* key, bool defaultValue) const;
    int ReadNumber(TIniFile* ini, const char* key, int defaultValue) const;
    // A relative path becomes settingFileDir + "/" + path. A file the run writes where this user
    // may not write (the examples of an install of another user's) is taken from the user's own
    // folder instead, <user state folder>/outputs/<path without its leading "../">, and a file
    // the run reads under a path an earlier section's output was taken there for is read from
    // there too (a restore of the run's own back-up); a warning says so once per path.
    enum class EPathUse { Read, Write };
    static QString ResolvePath(const QString& path, const QString& settingFileDir, EPathUse use = EPathUse::Read);
    void PrintRuleError(const QString& message) const;

    QString m_sectionName;

private:
    void Asked(const char* key) const;

    mutable QStringList m_keysRead;
    mutable std::vector<SFlagProblem> m_flagProblems;
};
