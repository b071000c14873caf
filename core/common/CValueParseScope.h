#pragma once
// Values of a calibration file that are not numbers where numbers are expected.
//
// Read without a check, "abc", "nan", "inf" or "1,2" in a one-number key becomes 0, -1 or the
// first number, and an item would write that to the handset as if the file had said so. An
// operation that must not take such values (an item loading its data from a file) opens a scope
// around its reads on its thread; the INI reads and the number-list parsers report what they
// could not read as a number into the innermost open scope of the thread. Where no scope is open
// nothing is checked, so every other reader keeps reading as it always has.
#include <QString>

#include <string>

class CValueParseScope {
public:
    CValueParseScope();
    ~CValueParseScope();
    CValueParseScope(const CValueParseScope&) = delete;
    CValueParseScope& operator=(const CValueParseScope&) = delete;

    bool HasFailure() const { return !m_failure.isEmpty(); }
    // The first value that was no number: "<section>: <key>: '<value>' is not a number".
    const QString& Failure() const { return m_failure; }

    // True while a scope is open on this thread.
    static bool IsOpen();
    // The INI file's last value found for section::key (so a list parser can name its key).
    static void NoteRead(const char* section, const char* key, const char* value);
    // text was expected to be one number (a list of them when isList) and is not.
    static void Reject(const char* text, bool isList);

private:
    QString m_failure;
    std::string m_section;
    std::string m_key;
    std::string m_value;
    CValueParseScope* m_outer = nullptr;
};
