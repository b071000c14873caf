// quil-model-lint MODEL.json [FORM.ui]: checks a page data model, and with a form the form's
// widget names against it. Prints one line per problem; exit 0 clean, 1 problems, 2 usage (also
// a model file that cannot be read).
#include "framework/binding/DataModelLint.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.isEmpty() || args.size() > 2 || args.first().startsWith(QLatin1Char('-'))) {
        err << "usage: quil-model-lint MODEL.json [FORM.ui]\n";
        return 2;
    }
    // A model that is not there is a usage error, said once.
    if (!IsReadableModelFile(args.at(0))) {
        err << "quil-model-lint: cannot read the model " << args.at(0) << '\n';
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
