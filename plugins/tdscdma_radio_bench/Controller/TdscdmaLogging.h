#pragma once
// The logging categories of the TD-SCDMA Radio Bench, one per part ("quil.tdscdma.<part>").
#include <QLoggingCategory>

inline const QLoggingCategory& lcTdscdmaBenchCore()
{
    static const QLoggingCategory category("quil.tdscdma.core");
    return category;
}

inline const QLoggingCategory& lcTdscdmaModels()
{
    static const QLoggingCategory category("quil.tdscdma.models");
    return category;
}
