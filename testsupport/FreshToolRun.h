#pragma once
// A console tool's run on a fresh handset whose result no test changes: its page list ("pages"),
// a page's model ("model PAGE"), its usage ("--help", "op"). The same arguments answer the same
// each time, so each such run is made once per test program and its result kept. The handset's
// state stays in memory (each run starts on a fresh one and leaves nothing to another), and the
// simulated target's journal (QUIL_SIM_JOURNAL) is kept with what the run printed.
// The run is ReleaseProgramWhereCurrent(program)'s (see ToolSendSweep.h), whose answer is
// this build's, so the helpers that judge the release program share it with the tests.
//
// Only for arguments that name no file a test wrote (a request file's content is no part of the
// key) and runs that set no faults: such a run is made by the caller as before.
#include <QSet>
#include <QString>
#include <QStringList>

namespace quiltest {

struct SFreshToolRun {
    int exit = -1;
    QString output;       // stdout
    QString errors;       // stderr
    QStringList journal;  // the lines of the target's journal file, in order
    // The functions of the journal's lines ("<function> <result> <detail>").
    QSet<QString> JournalFunctions() const;
};

const SFreshToolRun& FreshToolRun(const QString& program, const QStringList& args);

// The lines of a journal file of the simulated target, in order (none when it cannot be read),
// and the function a line names ("<function> <result> <detail>").
QStringList JournalFileLines(const QString& path);
QString JournalFunction(const QString& line);

// "model PAGE" on a fresh handset of the profile (a path), with --journal (the device calls
// the model made follow its message line): its first line is the model. Every helper that reads
// a page's fresh model asks it this way, so they share the run.
const SFreshToolRun& FreshPageModel(const QString& program, const QString& profilePath, const QString& page);

}  // namespace quiltest
