#pragma once

#include <string>
#include <vector>

// The tables of an IRR test file: column names from its "mode" row and the values of its current
// "TTG" row. Both keep what earlier rows (and earlier files) stored where a later row has fewer
// fields.
class CZvbIrrTestFile
{
public:
    static constexpr std::size_t kMaxFields = 16;

    enum class ELine { Other, Header, Row };
    struct SParsed
    {
        ELine kind = ELine::Other;
        bool tooMany = false;  // the line reached the 16th field; the rest was ignored
    };

    // Splits one line at commas and stores a header's or a test row's fields.
    SParsed ParseLine(const std::string& line);
    // The value of the named column (any case) of the current row, or the text of the previous
    // lookup when no column has that name.
    const std::string& GetTestParameter(const std::string& name);
    // Decimal text to integer as the C library reads it: blanks, sign, digits; 0 for none.
    static int ToInt(const std::string& text);

    // "<path up to its first .csv>_Result.csv"; a path without ".csv" gives "_Result.csv".
    static std::string ResultFileName(const std::string& path);
    // The line as the result file copies it: from its first "\r\n", then its first "\n", cut.
    static std::string RowCopy(std::string line);

private:
    std::string m_names[kMaxFields];
    std::string m_values[kMaxFields];
    std::string m_lastLookup;
};
