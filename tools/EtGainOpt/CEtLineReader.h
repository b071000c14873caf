#pragma once
// Lines of a text as the optimiser reads them: the line end ("\n", or "\r\n" as a Windows
// program reading in text mode sees "\n") is taken off, and a line longer than the 511
// characters the optimiser handles is flagged.
#include <cstddef>
#include <string>

class CEtLineReader {
public:
    explicit CEtLineReader(const std::string& text) : m_text(text) {}

    // The next line; false at the end of the text.
    bool Next(std::string& line);
    // Of the line last read: its number (from 1), whether a line end followed it, whether it
    // is longer than the optimiser handles.
    int Number() const { return m_number; }
    bool HadLineEnd() const { return m_hadLineEnd; }
    bool TooLong() const { return m_tooLong; }
    // Whether the first line end of the text is "\r\n".
    bool UsesCrLf() const;

    // A csv line as the result formats read it: a field that starts with a double quote is
    // taken without its quotes (a doubled quote inside it stands for one), so that a
    // spreadsheet or script quoting every cell gives the same numbers as one quoting none. A
    // comma inside a quoted field belongs to the field: it comes out as kQuotedComma, which no
    // format reads as a field separator.
    static std::string UnquotedFields(const std::string& line);
    static constexpr char kQuotedComma = '\x1f';

private:
    const std::string& m_text;
    std::size_t m_position = 0;
    int m_number = 0;
    bool m_hadLineEnd = false;
    bool m_tooLong = false;
};
