#pragma once
// An input file of the radioeq front end: one pair of numbers per line (I and Q of a sample,
// or a tone's frequency in Hz and the analog filter's response there in dB), separated by
// blanks, tabs or one comma. Blank lines and lines that begin with "#" are skipped. Numbers
// are read the same whatever the locale.
#include <string>
#include <vector>

class CRadioEqInput {
public:
    // False, with Error() saying where, when a line is not a pair of numbers or the file
    // cannot be read.
    bool Load(const std::string& path);
    bool Parse(const std::string& text);

    const std::vector<double>& First() const { return m_first; }
    const std::vector<double>& Second() const { return m_second; }
    const std::string& Error() const { return m_error; }

    // One number of the whole text (as a command-line value); false when it is not one.
    static bool ReadNumber(const std::string& text, double& value);

private:
    std::vector<double> m_first;
    std::vector<double> m_second;
    std::string m_error;
};
