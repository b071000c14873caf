#pragma once
// Reads one [NvramLid <name>] section of the NVRAM database description (platform/sim/README.md):
// the LID's section, record size and count, default record, and its field tree of values,
// arrays, structures, unions and enumerations, checked to lie inside the record.
#include <QMap>
#include <QString>
#include <QStringList>

#include "sim/nvram/CSimNvramDatabase.h"

class CSimNvramLidParser {
public:
    // keys: the section's values by lower-case key, every occurrence of a key. False with
    // *error when the section cannot be used.
    static bool Parse(const QString& name, const QMap<QString, QStringList>& keys, SSimNvramLid* lid,
                      QString* error);
    // LID, field and enumerator names: a letter or '_', then letters, digits and '_'.
    static bool IsIdentifier(const QString& text);
};
