#pragma once
// A failure that has no other place to be told (the tool log itself, the connection settings
// file the connection manager reads) goes to the console: one "Warning: <text>" line on standard
// error, once per key for the process, so a log that fails on every line says so once.
#include <QString>

void QuilWarnOnConsoleOnce(const QString& key, const QString& text);
