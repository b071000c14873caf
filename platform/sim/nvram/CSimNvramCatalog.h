#pragma once
// The generated part of the built-in NVRAM database: a few hundred LIDs of a realistic handset
// (system, GSM, WCDMA, TD-SCDMA, LTE, NR, C2K, multi-mode, DPD/ET and miscellaneous LIDs), built
// from a compact table of record layouts and LID families, written in the profile's
// [NvramLid <name>] format. Between them the layouts use every field kind the database knows:
// integers of each width and sign, reals, single characters, strings, byte blocks,
// enumerations, arrays, nested structures, arrays of structures and unions.
#include <QByteArray>

class CSimNvramCatalog {
public:
    // The same text on every call, made anew each time: the database applied from it keeps
    // it (its LIDs are read when first asked for), a caller that only looks needs no copy.
    static QByteArray GeneratedText();
    // Number of LIDs in the text.
    static int LidCount();
};
