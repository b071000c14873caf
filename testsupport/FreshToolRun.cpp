/*
 * Runs a console tool once per program and argument list and keeps what it printed, its exit code
 * and its journal in a table that lives as long as the process. A later call with the same key
 * gets the kept result without starting the tool; the page model helper is such a call with fixed
 * arguments.
 */
#include "testsupport/FreshToolRun.h"

#include <QFile>
#include <QHash>

#include "testsupport/CProgramRun.h"
#include "testsupport/ToolSendSweep.h"

namespace quiltest {

QSet<QString> SFreshToolRun::JournalFunctions() const
{
    QSet<QString> functions;
    for (const QString& line : journal)
        functions.insert(JournalFunction(line));
    return functions;
}

QStringList JournalFileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The text "a\nb\n" gives two lines: the newline at the end adds no empty entry.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString JournalFunction(const QString& line)
{
    // A line without a space is returned whole.
    return line.section(QLatin1Char(' '), 0, 0);
}

const SFreshToolRun& FreshToolRun(const QString& given, const QStringList& args)
{
    static QHash<QString, SFreshToolRun> kept;
    const QString program = ReleaseProgramWhereCurrent(given);
    // The resolved program opens the key, so two given paths that resolve to one program share a
    // run; arguments count in their order, so the same options reordered run again.
    const QString key = (QStringList{program} + args).join(QLatin1Char('\n'));
    if (const auto known = kept.constFind(key); known != kept.constEnd())
        return *known;
    CProgramRun run(program);
    run.KeepStateInMemory();
    const QString journal = run.Path(QStringLiteral("calls.log"));
    run.SetEnv(QStringLiteral("QUIL_SIM_JOURNAL"), journal);
    SFreshToolRun result;
    result.exit = run.Run(args);
    result.output = run.Output();
    result.errors = run.ErrorOutput();
    // Read after Run, since the journal is filled during it; a file that cannot be opened leaves
    // the list empty.
    result.journal = JournalFileLines(journal);
    return *kept.insert(key, result);
}

const SFreshToolRun& FreshPageModel(const QString& program, const QString& profilePath, const QString& page)
{
    return FreshToolRun(program, {QStringLiteral("--profile"), profilePath, QStringLiteral("--journal"),
                                  QStringLiteral("model"), page});
}

}  // namespace quiltest
