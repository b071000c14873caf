// quil-model-lint MODEL.json [FORM.ui]: checks a page data model, and with a form the form's
// widget names against it. Prints one line per problem; exit 0 clean, 1 problems, 2 usage (also
// a model file that cannot be read).
#include "framework/check/DataModelLint.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const char* const usage = "usage: quil-model-lint MODEL.json [FORM.ui]\n";
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(help);
    if (!parser.parse(QCoreApplication::arguments())) {
        err << "quil-model-lint: " << parser.errorText() << '\n';
        return 2;
    }
    if (parser.isSet(help)) {
        out << usage;
        return 0;
    }
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty() || args.size() > 2) {
        err << usage;
        return 2;
    }
    // A model that is not there is a usage error, said once.
    QString why;
    if (!IsReadableModelFile(args.at(0), &why)) {
        err << "quil-model-lint: cannot read the model " << args.at(0) << ": " << why << '\n';
        return 2;
    }
    const QStringList problems = LintDataModelFiles(args.at(0), args.value(1));
    for (QString problem : problems) {
        // Keys may hold line breaks; each problem stays on its line.
        problem.replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\r'), QLatin1String("\\r"));
        out << args.at(0) << ": " << problem << '\n';
    }
    return problems.isEmpty() ? 0 : 1;
}
