/*
 * Gives each part of the plug-in its own Qt logging category through an accessor function, the
 * form that qCDebug and its relatives take as their category argument. Each category is a static
 * local, built at the first call and then shared by all callers, so it is ready even for code that
 * logs during static initialisation.
 */
#pragma once
// The logging categories of the LTE Radio Bench, one per part ("quil.lte.<part>"); every message
// of the plug-in's code goes through one of them, so QT_LOGGING_RULES can switch a part's
// messages on or off (e.g. "quil.lte.*.debug=false").
#include <QLoggingCategory>

inline const QLoggingCategory& lcLteBenchCore()
{
    // The category keeps the pointer to its name and does not copy the text, so the name must be a
    // literal or live as long.
    static const QLoggingCategory category("quil.lte.core");
    return category;
}

inline const QLoggingCategory& lcLteBenchCapability()
{
    static const QLoggingCategory category("quil.lte.capability");
    return category;
}

inline const QLoggingCategory& lcLteTempCoeff()
{
    static const QLoggingCategory category("quil.lte.tempcoeff");
    return category;
}

inline const QLoggingCategory& lcLteReportModel()
{
    // Unlike the others, this category starts at warning level: its debug and info messages stay
    // off until a logging rule enables them.
    static const QLoggingCategory category("quil.lte.reportmodel", QtWarningMsg);
    return category;
}

inline const QLoggingCategory& lcLteCapUpdaterV7()
{
    static const QLoggingCategory category("quil.lte.capupdaterv7");
    return category;
}

inline const QLoggingCategory& lcLteTpcRelay()
{
    static const QLoggingCategory category("quil.lte.tpcrelay");
    return category;
}

// This name is also the start of the V7 updater's, so a rule for "quil.lte.capupdater*" switches
// both.
inline const QLoggingCategory& lcLteCapUpdater()
{
    static const QLoggingCategory category("quil.lte.capupdater");
    return category;
}

inline const QLoggingCategory& lcLteRssiResult()
{
    static const QLoggingCategory category("quil.lte.rssiresult");
    return category;
}

inline const QLoggingCategory& lcLteOperations()
{
    static const QLoggingCategory category("quil.lte.operations");
    return category;
}

inline const QLoggingCategory& lcLteCmdBuilder()
{
    static const QLoggingCategory category("quil.lte.cmdbuilder");
    return category;
}

inline const QLoggingCategory& lcLteTpcBuilder()
{
    static const QLoggingCategory category("quil.lte.tpcbuilder");
    return category;
}

inline const QLoggingCategory& lcLteTpcModel()
{
    static const QLoggingCategory category("quil.lte.tpcmodel");
    return category;
}

inline const QLoggingCategory& lcLtePages()
{
    static const QLoggingCategory category("quil.lte.pages");
    return category;
}
