#pragma once
// Checks that the instrument I/O library (VISA) is installed and complete: it loads the library,
// resolves the six functions the instrument library needs and unloads it again. Nothing is
// opened through it and no address is kept.
#include <QLibrary>
#include <QStringList>

class CVisaLibrary : public QLibrary {
    Q_OBJECT
public:
    CVisaLibrary();
    ~CVisaLibrary() override;

    // True when a VISA library loads and exports all six functions.
    bool Load();

    // The library files tried, in order: $QUIL_VISA_LIBRARY alone when set (a file name or a
    // path, for a library outside the search path), else the usual Linux names of the VISA
    // runtime found through the library search path.
    static QStringList CandidateNames();
    static const char* const kRequiredFunctions[6];
};
