#pragma once

#include <string>

// A batch run's result file. Each change rewrites the whole file (a temporary, then renamed
// over it), so a run that fails midway leaves the lines written so far and never a torn line.
class CZvbResultFile
{
public:
    // Starts the file with its header; false when it cannot be written.
    bool Create(const std::string& path, const std::string& header);
    // Adds one line; false when the file could not be rewritten (the line is kept for the next).
    bool Append(const std::string& line);
    const std::string& Content() const { return m_content; }

private:
    std::string m_path;
    std::string m_content;
};
