#pragma once
// A strict reading of C2K calibration files, for the operations that must not take a value the
// file does not really hold (the temperature-coefficient merge).
//
// Read as usual, a missing key or section takes its default, "abc", "nan" or an empty value
// becomes 0, a list shorter than its record is zero-filled and a number too large for its field
// wraps: a run file cut short or edited by hand merges as if it had said so. While a check is
// open on a thread, the C2K items' file reads report the first value they cannot take whole
// into it ("<section>: <key>: <why>"); where none is open nothing is checked, so every other
// reader keeps reading as it always has.
#include <QString>

#include <cstdint>

class TIniFile;

class CC2kFileValueCheck {
public:
    CC2kFileValueCheck();
    ~CC2kFileValueCheck();
    CC2kFileValueCheck(const CC2kFileValueCheck&) = delete;
    CC2kFileValueCheck& operator=(const CC2kFileValueCheck&) = delete;

    bool HasFailure() const { return !m_failure.isEmpty(); }
    const QString& Failure() const { return m_failure; }

    static bool IsOpen();
    // The key must hold exactly count whole numbers, each within [lowest, highest].
    static void CheckWholeNumbers(TIniFile* file, const char* section, const char* key, int count,
                                  std::int64_t lowest, std::int64_t highest);
    // The key must hold exactly count finite numbers, each within [lowest, highest].
    static void CheckReals(TIniFile* file, const char* section, const char* key, int count, double lowest,
                           double highest);
    // The key must hold exactly count single letters.
    static void CheckLetters(TIniFile* file, const char* section, const char* key, int count);
    // A section the target's data need is not in the file.
    static void MissingSection(const char* section);

private:
    static void Fail(const char* section, const char* key, const QString& why);

    QString m_failure;
    CC2kFileValueCheck* m_outer = nullptr;
};
