#pragma once
// Types that travel in the framework's queued signals. Model texts between pages, controllers
// and cores are std::string holding compact JSON.
#include <QMetaType>

#include <string>

Q_DECLARE_METATYPE(std::string)

// Registers the names used by string-based connections; safe to call more than once.
void RegisterFrameworkMetaTypes();
