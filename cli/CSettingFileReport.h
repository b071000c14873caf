#pragma once
// What the console program tells about its setting file beyond its check lines: why a file
// cannot be loaded (missing, a folder, unreadable, not UTF-8 text, with the line where there is
// one) and the sections and keys of the file that no section reader takes, each with the
// nearest name the readers know.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct SConsoleArgs;

class CSettingFileReport {
public:
    // The cause of a failed load of the file, "<path>: <cause>".
    static QString LoadProblem(const QString& path);
    // The cause that lies in the file's text already read (its first bytes, as LoadProblem reads
    // them): what LoadProblem says of a regular file it could read.
    static QString LoadProblemOfText(const QString& path, const QByteArray& bytes);
    // One line per section or key of the file that no reader took, "<path>:<line>: ...", and the
    // readers' own warnings (a switch that is not 0 or 1), after a successful parse.
    static QStringList UnknownNames(const QString& path, const SConsoleArgs& args);
    // The same for the file's text already read (its first bytes, as UnknownNames reads them).
    static QStringList UnknownNamesOfText(const QString& path, const QByteArray& bytes, const SConsoleArgs& args);
    // The name of `known` nearest to `name` (fewest edits, case aside); empty when none is near.
    static QString Nearest(const QString& name, const QStringList& known);
};
