/*
 * Tries the candidate library files in order and checks the first one that loads for the required
 * functions. The object is itself the QLibrary, so a loaded library stays loaded until the
 * destructor runs.
 */
#include "framework/gui/CVisaLibrary.h"
#include "framework/model/FrameworkLogging.h"

#include <QDebug>

const char* const CVisaLibrary::kRequiredFunctions[6] = {"viOpenDefaultRM", "viOpen",  "viClose",
                                                         "viSetAttribute",  "viRead", "viWrite"};

CVisaLibrary::CVisaLibrary() : QLibrary(nullptr) {}

CVisaLibrary::~CVisaLibrary()
{
    // QLibrary's own destructor leaves the library loaded, so the unload has to be asked for here.
    if (isLoaded())
        unload();
}

QStringList CVisaLibrary::CandidateNames()
{
    const QString fromEnv = qEnvironmentVariable("QUIL_VISA_LIBRARY");
    if (!fromEnv.isEmpty())
        return {fromEnv};
    // The runtime installs the versioned name; the bare one comes with its development files.
    return {QStringLiteral("libvisa.so.0"), QStringLiteral("libvisa.so")};
}

bool CVisaLibrary::Load()
{
    for (const QString& name : CandidateNames()) {
        setFileName(name);
        if (load()) {
            qCDebug(lcFrameworkGui).noquote() << QStringLiteral("Load ") + name + QStringLiteral(" successful");
            for (const char* function : kRequiredFunctions) {
                // A library that loads but lacks one function ends the search; later names are
                // tried only after a failed load.
                if (!resolve(function))
                    return false;
            }
            return true;
        }
        qCDebug(lcFrameworkGui).noquote() << QStringLiteral("Load ") + name + QStringLiteral(" failed");
    }
    return false;
}
