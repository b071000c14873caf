#pragma once
// What the RF plug-ins' console tools (quil-lte-core, quil-wcdma-core) share: their options
// ([--profile FILE] [--models DIR] [--journal]), the connection to the target the settings name
// (the simulated handset unless chosen otherwise), and their output lines: "code <n>", "message
// <text>" (line breaks as \n), "model <compact JSON>" and, with --journal, one line per device
// call "<function> <result> <detail>". Exit codes: 0, 1 when the request failed, 2 for wrong
// arguments, 3 when the target cannot be connected; 130 or 143 when SIGINT or SIGTERM stopped the
// run (see Run).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QJsonObject>
#include <QString>
#include <QStringList>

class IRfTest;

namespace core_tool {

enum EExit { kOk = 0, kFailed = 1, kUsage = 2, kNoTarget = 3 };

struct SOptions {
    QString models;
    bool journal = false;
    QStringList args;  // the command and its arguments
};

// Reads the options (loading --profile into the simulated target); false with *exit set when
// the run ends here: --help or -h (the usage text on stdout, exit 0), an unknown option or one
// without its value (one line on stderr, exit 2), no command (the usage text on stderr, exit 2).
bool ParseOptions(const char* tool, const char* usage, const QStringList& arguments, SOptions* options, int* exit);
// The request file's text; false (and the reason on stderr, with the system's reason where it
// cannot be opened or read) when it cannot be taken.
// Only a regular file of a page model's size holding a JSON object with the parts of a page
// model ("cmdIf" or "calDataIf", each an object) is taken: anything else is refused with the
// file and what is wrong with it, before the target is connected. So is a text JSON does not allow
// (a control character inside a text; a fault is named by its line and column), an object that
// names a key twice, a key where a model's part belongs that is none (request_check::
// FirstUnknownPart) and a member value that no kind can be (neither a text nor a list of texts). With `checkValues` a member value the
// request's model cannot read and a request value its page's box would not hold as it stands
// (beyond its limits or range list, no entry of its list or list cell, no number in a label that
// shows one; request_check::FirstUnreadableValue: the member and its value named, and the rule)
// are refused too, judged by the model the file carries (an operation's request, which names no
// page); a member or index-table row of the command's request that the file leaves out takes what
// the page's box shows on a fresh page (request_check::CompletedRequest), never a zero: `*request`
// is the request so completed.
// Without `checkValues` (a page's test) `*request` is the file's text: Run builds the test's
// request once the target is connected from the handset's model of the page (SPageNames::model),
// the file's member values laid over it (request_check::ValuesOverModel), completed with the
// page's form (page_form::FormOfPage: no value where the form has no box, a hidden box's own
// state, the selectors' choice) and held to that model as above; a refusal then sends nothing.
// With `forPage` (an operation a page's button sends) the calibration data the file leaves out
// counts as its page's boxes show it (the page's model completes it once the handset is
// connected); else the file must carry each value of the data it has.
bool ReadRequest(const char* tool, const QString& path, std::string* request, bool checkValues = true, bool forPage = false);
// Connects to the target and empties the journal; false (and the reason on stderr) when it
// cannot be connected.
bool Connect(const char* tool);
void Disconnect();
// Starts a command: checks it against the tool's commands (`plain` ones take no argument; "model
// PAGE" (up to `modelPages` pages, for a tool that fits several in one run), "test PAGE FILE",
// "op NAME FILE" with NAME one of `operations`), reads the request file of "test" and "op" and
// connects. -1 to go on, else the exit code (the usage text on stderr when the command is not the
// tool's).
// `beforeConnect`, when given, is asked once the request is read: false ends the run there with
// kUsage (it has said why).
// With `pageModels` a "test" request is read without its values judged (see ReadRequest); an "op"
// of `pageOperations` is read for its page.
int StartCommand(const char* tool, const char* usage, const QString& command, const QStringList& args,
                 const QStringList& plain, const QStringList& operations, std::string* request,
                 int modelPages = 1, const std::function<bool()>& beforeConnect = {}, bool pageModels = false,
                 const QStringList& pageOperations = {});

void Print(const QString& line);
QString OneLine(QString text);
void PrintResult(int code, const QString& message, const std::string& model);
// The journal lines when asked for.
void PrintJournal(const SOptions& options);
// The commands every tool answers from its core alike: "pages" (the class names), "version" (the
// text `version` gives; a tool without the command passes none) and "model PAGE..." (per page
// the compact model, then "message <the core's last message>"). False for any other command.
bool PrintPageCommand(const QString& command, const QStringList& args, IRfTest& core,
                      const std::function<QString()>& version, const std::function<QString()>& lastMessage);
// The same, as an exit code: -1 for any other command, kOk when answered, kFailed when a support,
// capability or version query behind the answer failed (the answer would be that of a guessed
// generation: instead "code 1" and "message A query failed: ..." are printed), and when a model
// carries a false integrity record (the model is printed with it, its message line adding
// "<page>: <the record's messages>"). Under Run, a page the connected handset does not have
// whose model is "{}" (no page of this generation) is refused: "{}", "message The page "<page>"
// is not on this handset." and kUsage.
int AnswerPageCommand(const QString& command, const QStringList& args, IRfTest& core,
                      const std::function<QString()>& version, const std::function<QString()>& lastMessage);
// "A query failed: ..." for the support and capability queries that failed since the caches were
// last emptied; empty when none did.
QString FailedQueries();
// The quiet output: only the answer, unless QT_LOGGING_RULES asks for more.
void QuietLogging();

// A started command, as Run hands it to the tool: the command, its arguments, the request file's
// text ("test" and "op") and the --models folder.
struct SCommand {
    QString command;
    QStringList args;
    std::string request;
    QString models;
};

// A tool's whole run: the quiet output, its options read, its command checked and started (see
// StartCommand), the command answered by `answer` (which gives the exit code), then the journal
// lines when asked for and the target disconnected. SIGINT or SIGTERM during the run ends the
// device call under way; a "test" that began is then stopped on the handset through `answer`
// with "stop", its arguments the test's page name and its request the test's (when the tool has it; one the signal came before, during the connect, is not
// started and nothing is stopped), a line on stderr says what was cut off, and the exit code is
// 128 plus the signal.
int Run(int argc, char** argv, const char* tool, const char* usage, const QStringList& plain,
        const QStringList& operations, const std::function<int(const SCommand&)>& answer, int modelPages = 1);

// The names a tool's `model` and `test` take: the page class names its `pages` prints, each with
// the page name that page uses towards the core, and the core's page names themselves; which of
// them `test` runs a test for; and the class names of the connected handset's pages.
struct SPageNames {
    std::vector<std::pair<QString, QString>> classes;  // class name, page name (empty: none)
    QStringList pages;
    QStringList tests;                    // page names with a test, and tests of no page
    std::function<QStringList()> shown;   // what `pages` prints for the connected handset
    // The page's model as `model` prints it on the connected handset (the --models folder given);
    // with it, `test` builds its request from that model and takes only values from the file.
    std::function<std::string(const QString& page, const QString& models)> model;
    // What a page computes in its own code from its boxes, the function the page calls: given the
    // page's class, the request file, the request as a fresh page shows it and the request
    // completed for the page's form, it lays the computed values into the last; a text when a
    // value of the file is not the one the page computes (the request is refused with it).
    std::function<QString(const QString& pageClass, const QJsonObject& given, const QJsonObject& fresh, QJsonObject* request)>
        computed;
    // The page whose request an operation sends (the page its Stop or its button belongs to), by
    // operation: its FILE is built as that page's test request is, from the handset's model of
    // the page, and held to it. An operation not named here takes its FILE as its model carries it.
    std::vector<std::pair<QString, QString>> operationPages;  // operation, page name
    // The page whose button sends a test of no page (a fetch beside the page's Start): its FILE is
    // built and held as that page's test request is.
    std::vector<std::pair<QString, QString>> testPages;  // test, page name
    // The classes of an operation's page that have its button, where not every one does.
    std::vector<std::pair<QString, QStringList>> operationClasses;  // operation, page classes
    // The page of an operation one button of two pages sends, told by its FILE as read; empty
    // when it is none of them.
    std::function<QString(const QString& operation, const QJsonObject& file)> operationPage;
};

// Run, with `model` and `test` taking the names of `names`: a class name is read as its page's
// name; an operation of `operationPages` (or of `operationPage`) and a test of `testPages` build
// their request as a test of their page does. Refused with kUsage, and nothing sent to the handset:
// - a name the tool does not know: before the target is connected, with the names it knows on
//   stderr (`model` answers the "{}" model for it);
// - `test` of a page without a test of its own (a calibration page, a page whose data moves
//   through transfers only), before the target is connected;
// - `test` of a page that is not among the connected handset's pages (`shown`), an operation or
//   a test of no page whose page is not among them (or is shown in none of the classes
//   `operationClasses` names for it: an older class of the page lacks its button), and `model`
//   of such a page that has no model there (see
//   AnswerPageCommand); a failed query behind the handset's pages ends with kFailed and "A query
//   failed: ..." instead.
// A bad request file is told before the name of its test.
int Run(int argc, char** argv, const char* tool, const char* usage, const QStringList& plain,
        const QStringList& operations, const std::function<int(const SCommand&)>& answer, int modelPages,
        const SPageNames& names);

// The page name `name` stands for under `names` (itself for a page name); empty when unknown.
QString PageNameOf(const SPageNames& names, const QString& name);

// The reason of a failure whose outcome carries none (a command whose page shows its code
// only): the last device call of the run that failed, "<function> failed: <result> (<the
// library's text>)", else that the handset gave no reason.
QString FailureReason(int code);

// A request's outcome printed as PrintResult does, and its exit code: kOk, else kFailed. An
// outcome that depended on a failed support or capability query is no success: it answers
// EQuilAppStatusCode_General_Error with the failed queries added to its message. A failure
// never ends with an empty message: FailureReason stands in for it.
template <typename Result>
int PrintOutcome(const Result& result)
{
    int code = result.code;
    QString message = result.message;
    const QString failed = FailedQueries();
    if (!failed.isEmpty()) {
        if (code == 0)
            code = 1;  // EQuilAppStatusCode_General_Error
        if (!message.contains(failed))
            message += (message.isEmpty() ? QString() : QStringLiteral(" ")) + failed;
    }
    if (code != 0 && message.trimmed().isEmpty())
        message = FailureReason(code);
    PrintResult(code, message, result.model);
    return code == 0 ? kOk : kFailed;
}

}  // namespace core_tool
