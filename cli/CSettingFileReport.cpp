#include "cli/CSettingFileReport.h"

#include <algorithm>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "cli/SConsoleArgs.h"
#include "common/SimpleIniDocument.h"

namespace {

// A setting file is a few kilobytes; the cause of a failed load is in its first bytes.
constexpr qint64 kLookedAtBytes = 1 << 20;

int LineAt(const QByteArray& bytes, int offset)
{
    return int(std::count(bytes.begin(), bytes.begin() + offset, '\n')) + 1;
}

int Distance(const QString& a, const QString& b)
{
    const QString x = a.toLower();
    const QString y = b.toLower();
    std::vector<int> row(std::size_t(y.size()) + 1);
    for (int j = 0; j <= y.size(); ++j)
        row[std::size_t(j)] = j;
    for (int i = 1; i <= x.size(); ++i) {
        int diagonal = row[0];
        row[0] = i;
        for (int j = 1; j <= y.size(); ++j) {
            const int above = row[std::size_t(j)];
            row[std::size_t(j)] = std::min({above + 1, row[std::size_t(j - 1)] + 1,
                                            diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[std::size_t(y.size())];
}

// The line of a section's header, or of a key in it, as the reader of the file counts lines.
int LineOf(const QStringList& lines, const QString& section, const QString& key = QString())
{
    QString current;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.contains(QLatin1Char(']'))) {
            current = line.mid(1, line.indexOf(QLatin1Char(']')) - 1).trimmed();
            if (key.isEmpty() && current.compare(section, Qt::CaseInsensitive) == 0)
                return i + 1;
            continue;
        }
        if (!key.isEmpty() && current.compare(section, Qt::CaseInsensitive) == 0 &&
            line.section(QLatin1Char('='), 0, 0).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

QString Where(const QString& path, int line)
{
    return line > 0 ? QStringLiteral("%1:%2").arg(path).arg(line) : path;
}

QString NearestText(const QString& name, const QStringList& known, const QString& open, const QString& close)
{
    const QString nearest = CSettingFileReport::Nearest(name, known);
    return nearest.isEmpty() ? QString() : QStringLiteral(" (did you mean %1%2%3?)").arg(open, nearest, close);
}

}  // namespace

QString CSettingFileReport::Nearest(const QString& name, const QStringList& known)
{
    QString best;
    int bestDistance = 0;
    for (const QString& candidate : known) {
        const int distance = Distance(name, candidate);
        if (best.isEmpty() || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    // A name that shares less than half its letters with every known one is no misspelling.
    return !best.isEmpty() && bestDistance * 2 <= std::max(name.size(), best.size()) ? best : QString();
}

QString CSettingFileReport::LoadProblem(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return path + QStringLiteral(": no such file");
    if (!info.exists())
        return path + QStringLiteral(": a link that leads to no file");
    if (info.isDir())
        return path + QStringLiteral(": a folder, not a setting file");
    if (!info.isFile())
        return path + QStringLiteral(": not a regular file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return path + QStringLiteral(": cannot be read (") + file.errorString() + QLatin1Char(')');
    const QByteArray bytes = file.read(kLookedAtBytes);
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff"))
        return path + QStringLiteral(": UTF-16 text; a setting file is UTF-8");
    if (const int zero = bytes.indexOf('\0'); zero >= 0)
        return Where(path, LineAt(bytes, zero)) + QStringLiteral(": a NUL byte; a setting file is UTF-8 text");
    return path + QStringLiteral(": not an INI file");
}

QStringList CSettingFileReport::UnknownNames(const QString& path, const SConsoleArgs& args)
{
    QStringList report;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return report;
    const QByteArray bytes = file.read(kLookedAtBytes);
    // Read as the suite reads its INI files (names compared as the reader compares them).
    CSimpleIniDocument document(true, true, false);
    if (document.LoadData(bytes.constData(), std::size_t(bytes.size())) < 0)
        return report;
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));

    // What the readers took: the sections read and the keys each asked for.
    const std::vector<const CArgCommon*> readers = args.Readers();
    QStringList knownSections;
    for (const CArgCommon* reader : readers)
        knownSections << reader->SectionName();
    static const QRegularExpression modemStep(QStringLiteral("^Modem([0-7])Action([1-9]|10)$"),
                                              QRegularExpression::CaseInsensitiveOption);

    CSimpleIniDocument::TNamesDepend sections;
    document.GetAllSections(sections);
    sections.sort(CSimpleIniDocument::Entry::LoadOrder());
    for (const auto& section : sections) {
        const QString name = QString::fromUtf8(section.pItem);
        const auto reader = std::find_if(readers.begin(), readers.end(), [&](const CArgCommon* r) {
            return r->SectionName().compare(name, Qt::CaseInsensitive) == 0;
        });
        if (reader == readers.end()) {
            const QString where = Where(path, LineOf(lines, name));
            if (modemStep.match(name).hasMatch()) {
                report << where + QStringLiteral(": the section [%1] is not read: the steps of a modem end at "
                                                 "the first missing Modem<n>Action<m> section").arg(name);
            } else {
                report << where + QStringLiteral(": unknown section [%1]").arg(name) +
                              NearestText(name, knownSections, QStringLiteral("["), QStringLiteral("]"));
            }
            continue;
        }
        CSimpleIniDocument::TNamesDepend keys;
        document.GetAllKeys(section.pItem, keys);
        keys.sort(CSimpleIniDocument::Entry::LoadOrder());
        const QStringList& known = (*reader)->KeysRead();
        for (const auto& key : keys) {
            const QString keyName = QString::fromUtf8(key.pItem);
            if (known.contains(keyName, Qt::CaseInsensitive))
                continue;
            report << Where(path, LineOf(lines, name, keyName)) +
                          QStringLiteral(": unknown key %1 in [%2]").arg(keyName, name) +
                          NearestText(keyName, known, QString(), QString());
        }
    }
    for (const CArgCommon* reader : readers) {
        for (const CArgCommon::SFlagProblem& problem : reader->FlagProblems()) {
            report << Where(path, LineOf(lines, reader->SectionName(), problem.key)) +
                          QStringLiteral(": [%1] %2 = %3 is not a switch (0 or 1); it is taken as %4")
                              .arg(reader->SectionName(), problem.key, problem.value)
                              .arg(problem.takenAs ? 1 : 0);
        }
    }
    return report;
}
