#include "framework/tool/CoreToolSupport.h"

#include "framework/check/PageForm.h"
#include "framework/model/IRfTest.h"
#include "framework/model/RequestValueCheck.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLoggingCategory>

#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "QuilCore.h"
#include "QuilSimControl.h"
#include "common/CStopSignals.h"
#include "common/CSupportQueryScope.h"

namespace core_tool {

namespace {

// A --models folder that names no folder is refused; one that holds no model file is told, as
// every page then takes its built-in model.
bool CheckModelFolder(const char* tool, const QString& folder)
{
    const QFileInfo info(folder);
    const char* wrong = folder.isEmpty()   ? "it names no folder"
                        : !info.exists()   ? "there is no such folder"
                        : !info.isDir()    ? "it is not a folder"
                        : !info.isReadable() ? "the folder cannot be read"
                                           : nullptr;
    if (wrong != nullptr) {
        std::fprintf(stderr, "%s: the models folder \"%s\" is refused: %s\n", tool, qPrintable(folder), wrong);
        return false;
    }
    if (QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files | QDir::Readable).isEmpty())
        std::fprintf(stderr, "%s: warning: the models folder \"%s\" holds no page model (*.json): every page takes its built-in model\n",
                     tool, qPrintable(folder));
    return true;
}

}  // namespace

bool ParseOptions(const char* tool, const char* usage, const QStringList& arguments, SOptions* options, int* exit)
{
    QCommandLineParser parser;
    // The options stand before the command; from the command on every word is its argument (a
    // page name or a file may begin with "-").
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption journal(QStringLiteral("journal"));
    const QCommandLineOption profile(QStringLiteral("profile"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption models(QStringLiteral("models"), QString(), QStringLiteral("DIR"));
    parser.addOptions({help, journal, profile, models});
    if (!parser.parse(QStringList{QString::fromUtf8(tool)} + arguments)) {
        std::fprintf(stderr, "%s: %s\n", tool, qPrintable(parser.errorText()));
        *exit = kUsage;
        return false;
    }
    if (parser.isSet(help)) {
        std::fputs(usage, stdout);
        *exit = kOk;
        return false;
    }
    options->journal = parser.isSet(journal);
    options->models = parser.value(models);
    if (parser.isSet(models) && !CheckModelFolder(tool, options->models)) {
        *exit = kUsage;
        return false;
    }
    if (parser.isSet(profile)) {
        std::string error;
        if (!quilsim::LoadProfile(parser.value(profile).toStdString(), &error)) {
            std::fprintf(stderr, "%s: %s\n", tool, error.c_str());
            *exit = kUsage;
            return false;
        }
    }
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty()) {
        std::fputs(usage, stderr);
        *exit = kUsage;
        return false;
    }
    options->args = args;
    return true;
}

namespace {

// A page model with its member values is a few kilobytes; a request far beyond that is not one
// (a device node such as /dev/zero would otherwise be read until memory runs out).
constexpr qint64 kMaxRequestBytes = 4 * 1024 * 1024;

// The members by which a page model is known: its command and calibration-data parts.
const char* const kModelParts[] = {"cmdIf", "calDataIf"};

// Where a byte of the file stands as an editor shows it: its line and its column (in characters,
// both from 1).
QString PlaceOf(const QByteArray& bytes, int offset)
{
    offset = std::clamp(offset, 0, int(bytes.size()));
    // A search from -1 would start at the end of the text: a fault at its first byte is on line 1.
    const int lineStart = offset == 0 ? 0 : int(bytes.lastIndexOf('\n', offset - 1)) + 1;
    return QStringLiteral("line %1, column %2")
        .arg(bytes.left(lineStart).count('\n') + 1)
        .arg(QString::fromUtf8(bytes.mid(lineStart, offset - lineStart)).size() + 1);
}

// The character a JSON fault names. The reader reports a token it took and found out of place
// (a quote where a separator belongs, a stray comma, a word that is no value) from the character
// after it, and a fault inside a number or a text at the character itself.
int FaultOffset(const QJsonParseError& error)
{
    switch (error.error) {
    case QJsonParseError::UnterminatedObject:
    case QJsonParseError::MissingNameSeparator:
    case QJsonParseError::UnterminatedArray:
    case QJsonParseError::MissingValueSeparator:
    case QJsonParseError::IllegalValue:
    case QJsonParseError::MissingObject:
        return std::max(0, error.offset - 1);
    default:
        return error.offset;
    }
}

bool RefuseRequest(const char* tool, const QString& path, const char* reason)
{
    std::fprintf(stderr, "%s: the request %s is refused: %s\n", tool, qPrintable(path), reason);
    return false;
}

// The request file as read, and its path: completed again for the page's own form once the
// connected handset names the page's class (see FitRequestToForm).
struct SGivenRequest {
    QString path;
    QJsonObject model;
};

SGivenRequest& GivenRequest()
{
    static SGivenRequest given;
    return given;
}

// What a page computes in its own code (SPageNames::computed), for its class.
using ComputedValues = std::function<QString(const QJsonObject& given, const QJsonObject& fresh, QJsonObject* request)>;

// The request completed for `form` and checked as the page's boxes hold it (see ReadRequest),
// with what the page computes of it.
bool CompleteRequest(const char* tool, const QString& path, const QByteArray& bytes, const QJsonObject& model,
                     const request_check::SPageForm& form, std::string* request, const QJsonObject& given = {},
                     const ComputedValues& computed = {},
                     request_check::ECompletion parts = request_check::ECompletion::Command)
{
    QJsonObject completed = request_check::CompletedRequest(model, form, parts);
    // The values as given are judged first, then what the page computes of them.
    QString unreadable = request_check::FirstUnreadableValue(completed, form, given);
    if (unreadable.isEmpty() && computed) {
        const QString wrong = computed(given, request_check::FreshRequest(model, form), &completed);
        if (!wrong.isEmpty())
            return RefuseRequest(tool, path, wrong.toUtf8().constData());
        unreadable = request_check::FirstUnreadableValue(completed, form, given);
    }
    if (!unreadable.isEmpty())
        return RefuseRequest(tool, path, unreadable.toUtf8().constData());
    completed = request_check::HeldByBoxes(completed, form);
    *request = completed == model && !bytes.isEmpty() ? bytes.toStdString()
                                                      : QJsonDocument(completed).toJson(QJsonDocument::Compact).toStdString();
    return true;
}

}  // namespace

bool ReadRequest(const char* tool, const QString& path, std::string* request, bool checkValues, bool forPage)
{
    // The file's type before anything is read: opened without waiting (a FIFO would wait for a
    // writer), then told by the open file itself, so a file swapped in between is seen too.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        std::fprintf(stderr, "%s: cannot read %s: %s\n", tool, qPrintable(path), std::strerror(error));
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return RefuseRequest(tool, path, "it is not a regular file");
    }
    if (info.st_size > kMaxRequestBytes) {
        ::close(fd);
        return RefuseRequest(tool, path, "it is larger than a page model (4 MiB)");
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        std::fprintf(stderr, "%s: cannot read %s: %s\n", tool, qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    // Read no further than the bound, whatever the file has grown to since.
    const QByteArray bytes = file.read(kMaxRequestBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        std::fprintf(stderr, "%s: cannot read %s: %s\n", tool, qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    if (bytes.size() > kMaxRequestBytes)
        return RefuseRequest(tool, path, "it is larger than a page model (4 MiB)");
    if (bytes.trimmed().isEmpty())
        return RefuseRequest(tool, path, "it is empty");
    const int control = request_check::FirstUnescapedControl(bytes);
    if (control >= 0) {
        const QByteArray reason =
            QStringLiteral("it is not JSON (an unescaped control character at %1)").arg(PlaceOf(bytes, control)).toUtf8();
        return RefuseRequest(tool, path, reason.constData());
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        const QByteArray reason =
            QStringLiteral("it is not JSON (%1 at %2)").arg(error.errorString(), PlaceOf(bytes, FaultOffset(error))).toUtf8();
        return RefuseRequest(tool, path, reason.constData());
    }
    if (!document.isObject())
        return RefuseRequest(tool, path, "it is not a JSON object");
    // The reader keeps the last of a repeated key: which of the values the file meant cannot be told.
    QString repeatedIn;
    QString repeated;
    if (request_check::FirstRepeatedKey(bytes, &repeatedIn, &repeated)) {
        const QByteArray reason = QStringLiteral("the key \"%1\" is repeated in %2: which of its values is meant cannot be told")
                                      .arg(request_check::Escaped(repeated),
                                           repeatedIn.isEmpty() ? QStringLiteral("the top object") : request_check::Escaped(repeatedIn))
                                      .toUtf8();
        return RefuseRequest(tool, path, reason.constData());
    }
    const QJsonObject model = document.object();
    bool hasPart = false;
    for (const char* part : kModelParts) {
        const QJsonValue value = model.value(QLatin1String(part));
        if (value.isUndefined())
            continue;
        if (!value.isObject()) {
            const QByteArray reason = QStringLiteral("its \"%1\" is not an object").arg(QLatin1String(part)).toUtf8();
            return RefuseRequest(tool, path, reason.constData());
        }
        hasPart = true;
    }
    if (!hasPart)
        return RefuseRequest(tool, path, "it is no page model (neither \"cmdIf\" nor \"calDataIf\")");
    const QString unknownPart = request_check::FirstUnknownPart(model);
    if (!unknownPart.isEmpty())
        return RefuseRequest(tool, path, unknownPart.toUtf8().constData());
    GivenRequest() = {path, model};
    // A page's test is built from the handset's model of the page once the target is connected
    // (BuildPageRequest): nothing the file says of the page is judged by the file alone.
    if (!checkValues) {
        const QString noKind = request_check::FirstValueOfNoKind(model);
        if (!noKind.isEmpty())
            return RefuseRequest(tool, path, noKind.toUtf8().constData());
        *request = bytes.toStdString();
        return true;
    }
    // What the request leaves out takes what the page's boxes show on a fresh page, so a request
    // written from what the page shows (or the model as `model` prints it) sends what its Start
    // sends. Before the handset names the page's class every member counts as shown.
    return CompleteRequest(tool, path, bytes, model, {}, request, {}, {},
                           forPage ? request_check::ECompletion::WithData : request_check::ECompletion::Command);
}

bool Connect(const char* tool)
{
    if (CConnectionCtrl::GetInstance()->Connect(CConnectionDataModel::GetInstance()->GetConnectionSettings()) != 0) {
        std::fprintf(stderr, "%s: the target could not be connected\n", tool);
        return false;
    }
    quilsim::ClearJournal();
    return true;
}

void Disconnect()
{
    CConnectionCtrl::GetInstance()->Disconnect(CConnectionDataModel::GetInstance()->GetConnectionSettings());
}

void Print(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

QString OneLine(QString text)
{
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

void PrintResult(int code, const QString& message, const std::string& model)
{
    Print(QStringLiteral("code %1").arg(code));
    Print(QStringLiteral("message ") + OneLine(message));
    Print(QStringLiteral("model ") + QString::fromStdString(model));
}

void PrintJournal(const SOptions& options)
{
    if (!options.journal)
        return;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        Print(QStringLiteral("%1 %2 %3")
                  .arg(QString::fromStdString(e.function))
                  .arg(e.result)
                  .arg(QString::fromStdString(e.detail)));
}

void QuietLogging()
{
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
}

int StartCommand(const char* tool, const char* usage, const QString& command, const QStringList& args,
                 const QStringList& plain, const QStringList& operations, std::string* request, int modelPages,
                 const std::function<bool()>& beforeConnect, bool pageModels, const QStringList& pageOperations)
{
    const bool known = (args.isEmpty() && plain.contains(command)) ||
                       (!args.isEmpty() && args.size() <= modelPages && command == QLatin1String("model")) ||
                       (args.size() == 2 && command == QLatin1String("test")) ||
                       (args.size() == 2 && command == QLatin1String("op") && operations.contains(args.first()));
    if (!known) {
        std::fputs(usage, stderr);
        return kUsage;
    }
    if ((command == QLatin1String("test") || command == QLatin1String("op")) &&
        !ReadRequest(tool, args.at(1), request, command == QLatin1String("op") || !pageModels,
                     command == QLatin1String("op") && pageOperations.contains(args.first())))
        return kUsage;
    if (beforeConnect && !beforeConnect())
        return kUsage;
    if (!Connect(tool))
        return kNoTarget;
    return -1;
}

namespace {

// The pages the command names that the connected handset does not have (see Run).
QStringList& OffHandsetPages()
{
    static QStringList pages;
    return pages;
}

}  // namespace

QString FailedQueries()
{
    const QStringList failures = CSupportQueryScope::Remembered();
    if (failures.isEmpty())
        return QString();
    return QStringLiteral("A query failed: ") + failures.join(QStringLiteral(", "));
}

QString FailureReason(int code)
{
    // A support probe answered "not supported" is an answer, not a failure.
    const std::vector<quilsim::JournalEntry> calls = quilsim::Journal();
    for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
        if (call->result == QUIL_CORE_OK ||
            (call->result == QUIL_CORE_NOT_SUPPORTED && call->function == "QuilCore_IsFunctionSupported"))
            continue;
        const char* text = QuilCore_GetErrorText(call->result);
        return QStringLiteral("%1 failed: %2 (%3)")
            .arg(QString::fromStdString(call->function))
            .arg(call->result)
            .arg(text != nullptr ? QString::fromUtf8(text) : QStringLiteral("no text"));
    }
    return QStringLiteral("The request failed (code %1); the handset gave no reason.").arg(code);
}

int AnswerPageCommand(const QString& command, const QStringList& args, IRfTest& core,
                      const std::function<QString()>& version, const std::function<QString()>& lastMessage)
{
    // The answer is gathered first: nothing of it is printed when a query behind it failed.
    QStringList lines;
    bool failedModel = false;
    QStringList refused;
    if (command == QLatin1String("pages")) {
        lines = core.GetAllSupportPage();
    } else if (command == QLatin1String("version") && version) {
        lines << version();
    } else if (command == QLatin1String("model")) {
        for (const QString& page : args) {
            const std::string model = core.GetDataModel(page);
            if (model == "{}" && OffHandsetPages().contains(page)) {
                refused << page;
                lines << QStringLiteral("{}")
                      << QStringLiteral("message The page \"%1\" is not on this handset.").arg(OneLine(page));
                continue;
            }
            QString message = lastMessage();
            // A model whose fitting failed is no answer of the handset either: it keeps its
            // integrity record, and its message line says what failed.
            const QJsonObject integrity = QJsonDocument::fromJson(QByteArray::fromStdString(model))
                                              .object()
                                              .value(QStringLiteral("modelIntegrity"))
                                              .toObject();
            if (integrity.value(QStringLiteral("integrity")) == QJsonValue(false)) {
                failedModel = true;
                QStringList texts;
                for (const QJsonValue& text : integrity.value(QStringLiteral("messageList")).toArray())
                    texts << text.toString();
                const QString failure = page + QStringLiteral(": ") + texts.join(QStringLiteral("; "));
                if (!message.contains(failure))
                    message += (message.isEmpty() ? QString() : QStringLiteral(" ")) + failure;
            }
            lines << QString::fromStdString(model);
            lines << QStringLiteral("message ") + OneLine(message);
        }
    } else {
        return -1;
    }
    const QString failed = FailedQueries();
    if (!failed.isEmpty()) {
        Print(QStringLiteral("code 1"));
        Print(QStringLiteral("message ") + OneLine(failed));
        return kFailed;
    }
    for (const QString& line : lines)
        Print(line);
    if (!refused.isEmpty()) {
        std::fprintf(stderr, "%s: the page%s %s %s not on this handset: %s no model here\n",
                     qPrintable(QCoreApplication::applicationName()), refused.size() > 1 ? "s" : "",
                     qPrintable(QStringLiteral("\"") + refused.join(QStringLiteral("\", \"")) + QStringLiteral("\"")),
                     refused.size() > 1 ? "are" : "is", refused.size() > 1 ? "they have" : "it has");
        return kUsage;
    }
    return failedModel ? kFailed : kOk;
}

bool PrintPageCommand(const QString& command, const QStringList& args, IRfTest& core,
                      const std::function<QString()>& version, const std::function<QString()>& lastMessage)
{
    return AnswerPageCommand(command, args, core, version, lastMessage) >= 0;
}

QString PageNameOf(const SPageNames& names, const QString& name)
{
    for (const auto& entry : names.classes) {
        // A page without a name towards the core (a diagram, a generator) has no model: the
        // core answers its class name with the "{}" model.
        if (entry.first == name)
            return entry.second.isEmpty() ? name : entry.second;
    }
    return names.pages.contains(name) ? name : QString();
}

namespace {

// The names of a "model" command read as page names; false (the "{}" model for each name the
// tool does not know, and on stderr the names it knows) when one of them is unknown.
bool ReadPageNames(const char* tool, const SPageNames& names, QStringList* args)
{
    bool known = true;
    for (QString& name : *args) {
        const QString page = PageNameOf(names, name);
        if (!page.isEmpty()) {
            name = page;
            continue;
        }
        Print(QStringLiteral("{}"));
        QStringList taken;
        for (const auto& entry : names.classes)
            taken << entry.first;
        for (const QString& page : names.pages) {
            if (!taken.contains(page))
                taken << page;
        }
        std::fprintf(stderr, "%s: no page is named \"%s\"; the pages: %s\n", tool, qPrintable(name),
                     qPrintable(taken.join(QStringLiteral(", "))));
        known = false;
    }
    return known;
}

// The name of a "test" command read as the page (or test of no page) it runs; false (the reason
// on stderr) when the tool has no such test.
bool ReadTestName(const char* tool, const SPageNames& names, QString* name)
{
    QString page = PageNameOf(names, *name);
    if (page.isEmpty() && names.tests.contains(*name))
        page = *name;
    if (page.isEmpty()) {
        std::fprintf(stderr, "%s: no page or test is named \"%s\"; the tests: %s\n", tool, qPrintable(*name),
                     qPrintable(names.tests.join(QStringLiteral(", "))));
        return false;
    }
    if (!names.tests.contains(page)) {
        const QString what = page == *name ? QStringLiteral("\"%1\"").arg(page)
                                           : QStringLiteral("\"%1\" (%2)").arg(page, *name);
        std::fprintf(stderr, "%s: the page %s has no test to run: nothing was sent; the tests: %s\n", tool,
                     qPrintable(what), qPrintable(names.tests.join(QStringLiteral(", "))));
        return false;
    }
    *name = page;
    return true;
}

// Whether a page of `names` has a page class (a test of no page has none).
bool HasPageClass(const SPageNames& names, const QString& page)
{
    return std::any_of(names.classes.begin(), names.classes.end(),
                       [&](const auto& entry) { return entry.second == page; });
}

// The page whose request the command sends: a test's page (for a test of no page, the page of
// its button), an operation's of `operationPages` or `operationPage`; empty for any other command.
QString RequestPageOf(const SPageNames& names, const SCommand& command)
{
    const QString name = command.args.value(0);
    if (command.command == QLatin1String("test")) {
        for (const auto& entry : names.testPages)
            if (entry.first == name)
                return entry.second;
        return name;
    }
    if (command.command != QLatin1String("op"))
        return QString();
    for (const auto& entry : names.operationPages)
        if (entry.first == name)
            return entry.second;
    return names.operationPage ? names.operationPage(name, GivenRequest().model) : QString();
}

// The classes of `page` that send the command: those `operationClasses` names for an operation,
// else every class of the page.
QStringList SendingClasses(const SPageNames& names, const SCommand& command, const QString& page)
{
    if (command.command == QLatin1String("op")) {
        for (const auto& entry : names.operationClasses)
            if (entry.first == command.args.value(0))
                return entry.second;
    }
    QStringList classes;
    for (const auto& entry : names.classes)
        if (entry.second == page)
            classes << entry.first;
    return classes;
}

// After the target is connected: -1 when the test's page is among the handset's pages (or the
// command is a `model`: the pages it names that the handset lacks are kept for
// AnswerPageCommand; or an operation of a page, whose request that page's model judges); else
// the exit code, the reason on stderr, or the failed query behind the handset's pages printed.
int RefuseOffHandset(const char* tool, const SPageNames& names, const SCommand& command, QStringList* shownPages)
{
    const bool model = command.command == QLatin1String("model");
    const bool operation = command.command == QLatin1String("op");
    if (!names.shown || (!model && command.command != QLatin1String("test") && !(operation && !RequestPageOf(names, command).isEmpty())))
        return -1;
    const QStringList shown = names.shown();
    *shownPages = shown;
    const QString failed = FailedQueries();
    if (!failed.isEmpty()) {
        Print(QStringLiteral("code 1"));
        Print(QStringLiteral("message ") + OneLine(failed));
        return kFailed;
    }
    // An operation, or a test of no page, is sent by a button of its page: a handset that shows
    // that page in none of the classes with the button has no way to it.
    const QString requestPage = RequestPageOf(names, command);
    if (operation || (!model && requestPage != command.args.value(0))) {
        const QStringList classes = SendingClasses(names, command, requestPage);
        if (std::any_of(classes.begin(), classes.end(), [&](const QString& name) { return shown.contains(name); }))
            return -1;
        std::fprintf(stderr, "%s: the page \"%s\" (%s) that sends %s \"%s\" is not on this handset: nothing was sent; its pages: %s\n",
                     tool, qPrintable(requestPage), qPrintable(classes.join(QStringLiteral(", "))),
                     qPrintable(command.command), qPrintable(command.args.value(0)),
                     qPrintable(shown.join(QStringLiteral(", "))));
        return kUsage;
    }
    QStringList onHandset;
    for (const QString& name : shown)
        onHandset << PageNameOf(names, name);
    const QStringList asked = model ? command.args : QStringList{command.args.value(0)};
    QStringList refused;
    for (const QString& page : asked) {
        if (HasPageClass(names, page) && !onHandset.contains(page) && !refused.contains(page))
            refused << page;
    }
    // A model is refused only when it turns out to be none (AnswerPageCommand): a page of
    // another generation may still have one the core can fit.
    if (model) {
        OffHandsetPages() = refused;
        return -1;
    }
    if (refused.isEmpty())
        return -1;
    for (const QString& page : refused)
        std::fprintf(stderr, "%s: the page \"%s\" is not on this handset: nothing was sent; its pages: %s\n", tool,
                     qPrintable(page), qPrintable(shown.join(QStringLiteral(", "))));
    return kUsage;
}

// After the handset named its pages: the request of a test (or of an operation of a page) built
// the one way (see ReadRequest): the
// handset's model of the page (what `model` prints for it), the file's member values laid over
// it as a person sets them (each box's value as given, also one a fresh page shows; only a label
// as a fresh page shows it follows the file's choices, see request_check::ValuesSetByPerson),
// completed as a fresh page of the page's class there (its form: no value where the form has no
// box, a hidden box's own state, the selectors' choice) and every value held to that model.
// -1 to go on, else the exit code: kUsage with the refusal on stderr, kFailed (printed as any
// failed answer) when a query behind the page's model failed.
int BuildPageRequest(const char* tool, const SPageNames& names, SCommand* command, const QStringList& shown)
{
    const QString page = RequestPageOf(names, *command);
    if (page.isEmpty())
        return -1;
    request_check::SPageForm form;
    QString pageClass;
    for (const QString& name : SendingClasses(names, *command, page)) {
        if (shown.contains(name)) {
            pageClass = name;
            form = page_form::FormOfPage(pageClass);
            break;
        }
    }
    const SGivenRequest& given = GivenRequest();
    QJsonObject request = given.model;
    // What the file sets as a person's choice (what it leaves out follows the choices as the page's
    // boxes do).
    QJsonObject file = given.model;
    if (names.model && HasPageClass(names, page)) {
        const std::string modelText = names.model(page, command->models);
        const QJsonObject pageModel = QJsonDocument::fromJson(QByteArray::fromStdString(modelText)).object();
        // A model fitted on a failed query is a guessed one: nothing is held to it.
        QString failed = FailedQueries();
        const QJsonObject integrity = pageModel.value(QStringLiteral("modelIntegrity")).toObject();
        if (failed.isEmpty() && integrity.value(QStringLiteral("integrity")) == QJsonValue(false)) {
            QStringList texts;
            for (const QJsonValue& text : integrity.value(QStringLiteral("messageList")).toArray())
                texts << text.toString();
            failed = page + QStringLiteral(": ") + texts.join(QStringLiteral("; "));
        }
        if (!failed.isEmpty()) {
            PrintResult(1, failed, modelText);
            return kFailed;
        }
        if (!pageModel.isEmpty()) {
            QString refusal;
            file = request_check::ValuesSetByPerson(given.model, request_check::FreshRequest(pageModel, form), form);
            request = request_check::ValuesOverModel(pageModel, file, &refusal);
            if (!refusal.isEmpty()) {
                RefuseRequest(tool, given.path, refusal.toUtf8().constData());
                return kUsage;
            }
        }
    }
    ComputedValues computed;
    if (names.computed && !pageClass.isEmpty())
        computed = [&names, pageClass](const QJsonObject& values, const QJsonObject& fresh, QJsonObject* completed) {
            return names.computed(pageClass, values, fresh, completed);
        };
    // The page's button sends its calibration data too, as its boxes hold it.
    return CompleteRequest(tool, given.path, QByteArray(), request, form, &command->request, file, computed,
                           request_check::ECompletion::WithData)
               ? -1
               : kUsage;
}

// The tool's answer to SIGINT and SIGTERM for the whole run (see Run).
struct SInterruptScope {
    SInterruptScope() { CConnectionCtrl::InstallInterruptStop(); }
    ~SInterruptScope() { CConnectionCtrl::UninstallInterruptStop(); }
};

// After an interrupt: a test the handset may still run is stopped there (the tool's own "stop",
// its lines printed as any stop's), and one line on stderr says what was cut off. The exit code
// is 128 plus the signal.
int EndInterrupted(const char* tool, const SCommand& command, const QStringList& plain,
                   const std::function<int(const SCommand&)>& answer, bool started)
{
    QString what = command.command;
    if (!command.args.isEmpty() && command.command != QLatin1String("model"))
        what += QStringLiteral(" \"%1\"").arg(command.args.first());
    const QString head =
        QStringLiteral("%1: interrupted by %2: ").arg(QString::fromLatin1(tool), QString::fromStdString(CStopSignals::SignalName()));
    if (!started) {
        // The signal came while the target was connected: nothing of the command reached it.
        std::fprintf(stderr, "%s\n", (head + what + QStringLiteral(" was not started")).toUtf8().constData());
        return CStopSignals::ExitCode();
    }
    QString line = head + what + QStringLiteral(" ended before its end");
    if (command.command == QLatin1String("test") && plain.contains(QStringLiteral("stop"))) {
        // The stop names the test it stops, with that test's request, so a tool whose pages stop
        // in different ways sends the stop of this one.
        SCommand stop;
        stop.command = QStringLiteral("stop");
        stop.args = QStringList{command.args.value(0)};
        stop.request = command.request;
        stop.models = command.models;
        line += answer(stop) == kOk ? QStringLiteral("; the test was stopped on the handset")
                                    : QStringLiteral("; the stop of the test on the handset failed");
    }
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    return CStopSignals::ExitCode();
}

}  // namespace

int Run(int argc, char** argv, const char* tool, const char* usage, const QStringList& plain,
        const QStringList& operations, const std::function<int(const SCommand&)>& answer, int modelPages)
{
    return Run(argc, argv, tool, usage, plain, operations, answer, modelPages, SPageNames{});
}

int Run(int argc, char** argv, const char* tool, const char* usage, const QStringList& plain,
        const QStringList& operations, const std::function<int(const SCommand&)>& answer, int modelPages,
        const SPageNames& names)
{
    // Ctrl-C and SIGTERM end the device call under way; the run then ends as EndInterrupted says,
    // disconnected as always. A second signal ends the tool at once.
    const SInterruptScope interrupts;
    QCoreApplication app(argc, argv);
    QuietLogging();
    SOptions options;
    int exitCode = 0;
    if (!ParseOptions(tool, usage, app.arguments().mid(1), &options, &exitCode))
        return exitCode;
    SCommand command;
    command.args = options.args;
    command.command = command.args.takeFirst();
    command.models = options.models;
    if (command.command == QLatin1String("model") && !command.args.isEmpty() && command.args.size() <= modelPages &&
        (!names.classes.empty() || !names.pages.isEmpty()) && !ReadPageNames(tool, names, &command.args))
        return kUsage;
    const auto readTestName = [&] {
        return command.command != QLatin1String("test") || names.tests.isEmpty() ||
               ReadTestName(tool, names, &command.args[0]);
    };
    QStringList pageOperations;
    for (const auto& entry : names.operationPages)
        pageOperations << entry.first;
    const int started = StartCommand(tool, usage, command.command, command.args, plain, operations,
                                     &command.request, modelPages, readTestName, bool(names.model), pageOperations);
    if (started >= 0) {
        if (!CStopSignals::IsStopRequested())
            return started;
        std::fprintf(stderr, "%s: interrupted by %s before the target was connected\n", tool,
                     CStopSignals::SignalName().c_str());
        return CStopSignals::ExitCode();
    }
    QStringList shown;
    int refused = RefuseOffHandset(tool, names, command, &shown);
    if (refused < 0)
        refused = BuildPageRequest(tool, names, &command, shown);
    const bool answered = refused < 0 && !CStopSignals::IsStopRequested();
    if (refused >= 0)
        exitCode = refused;
    else if (answered)
        exitCode = answer(command);
    if (CStopSignals::IsStopRequested())
        exitCode = EndInterrupted(tool, command, plain, answer, answered);
    PrintJournal(options);
    Disconnect();
    return exitCode;
}

}  // namespace core_tool
