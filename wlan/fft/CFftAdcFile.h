#pragma once

#include <string>

class CFftCapture;

// Writes a capture's samples (or the last spectra) to ".adc" text files and the empty
// capture-done file that tells a waiting host the save is complete.
class CFftAdcFile
{
public:
    struct SRequest
    {
        std::string file;       // the chosen name; ".adc" is appended when missing
        std::string doneFile;   // created empty after a complete save; empty: none
        bool saveIQ = true;     // samples, else frequency and power
        int centreMHz = 0;      // channel centre of the frequency column
    };

    // The file of a capture-file setting: a Windows drive-relative default ("C:name") or any
    // relative name lies in the given folder (the host program's); an absolute one stays.
    static std::string ResolvePath(const std::string& setting, const std::string& folder);

    // The name with ".adc" appended unless it holds ".adc" after its first character.
    static std::string WithAdcExtension(const std::string& name);
    // The per-path file of path w: the name up to its first ".adc", then w, then ".adc".
    static std::string PathFileName(const std::string& name, int w);

    // Writes the files of the capture's chip family; false when the chosen file or a per-path
    // file cannot be written (then no capture-done file is made).
    static bool Save(const CFftCapture& capture, const SRequest& request);

    // One sample line: "%+04d\t%+04d\t\n" or, with wide, "%+05d\t%+05d\t\n".
    static std::string SampleLine(int i, int q, bool wide);
};
