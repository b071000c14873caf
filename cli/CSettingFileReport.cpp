#include "cli/CSettingFileReport.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include "cli/SConsoleArgs.h"
#include "common/SimpleIniDocument.h"

namespace {

// A setting file is a few kilobytes; the cause of a failed load is in its first bytes.
constexpr qint64 kLookedAtBytes = 1 << 20;

// The line of a byte, as the reader of the file counts lines (a line ends at LF, CR LF or a bare CR).
int LineAt(const QByteArray& bytes, int offset)
{
    int line = 1;
    for (int at = 0; at < offset; ++at) {
        if (bytes.at(at) == '\n' || (bytes.at(at) == '\r' && (at + 1 >= bytes.size() || bytes.at(at + 1) != '\n')))
            ++line;
    }
    return line;
}

// The known names, and each lowered once for the comparisons.
struct SKnownNames {
    explicit SKnownNames(const QStringList& known) : names(known)
    {
        lowered.reserve(std::size_t(known.size()));
        for (const QString& name : known)
            lowered.push_back(name.toLower());
    }
    QStringList names;
    std::vector<QString> lowered;
};

// The edits that make x into y; once every way needs `limit` edits or more, `limit`.
int Distance(const QString& x, const QString& y, int limit, std::vector<int>& row)
{
    const ushort* a = x.utf16();
    const ushort* b = y.utf16();
    const int n = y.size();
    row.resize(std::size_t(n) + 1);
    int* r = row.data();
    for (int j = 0; j <= n; ++j)
        r[j] = j;
    for (int i = 1; i <= x.size(); ++i) {
        int diagonal = r[0];
        r[0] = i;
        int least = i;
        for (int j = 1; j <= n; ++j) {
            const int above = r[j];
            int value = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
            if (above + 1 < value)
                value = above + 1;
            if (r[j - 1] + 1 < value)
                value = r[j - 1] + 1;
            r[j] = value;
            diagonal = above;
            if (value < least)
                least = value;
        }
        if (least >= limit)
            return limit;
    }
    return r[n];
}

// The first known name fewest edits (case aside) from `name`, when at most half the letters of
// the longer of the two are edited; empty otherwise.
QString NearestOf(const QString& name, const SKnownNames& known)
{
    const QString lowered = name.toLower();
    std::vector<int> row;
    int best = -1;
    int bestDistance = 0;
    for (std::size_t k = 0; k < known.lowered.size(); ++k) {
        const QString& candidate = known.lowered[k];
        // A candidate is taken only when it is nearer than the best so far.
        if (best >= 0 && std::abs(candidate.size() - lowered.size()) >= bestDistance)
            continue;
        const int distance = Distance(lowered, candidate, best >= 0 ? bestDistance : INT_MAX, row);
        if (best < 0 || distance < bestDistance) {
            best = int(k);
            bestDistance = distance;
        }
    }
    // A name that shares less than half its letters with every known one is no misspelling.
    if (best < 0)
        return QString();
    const QString& nearest = known.names.at(best);
    return bestDistance * 2 <= std::max(name.size(), nearest.size()) ? nearest : QString();
}

// The lines of a file's section headers and keys as the reader of the file counts lines (a line
// ends at LF, CR LF or a bare CR), taken in one pass over the text: the first header of each
// section name, and the first line of each key in a section of that name (names case aside).
class CLineIndex {
public:
    explicit CLineIndex(const QString& text)
    {
        QString current;
        int number = 0;
        for (int at = 0; at <= text.size();) {
            int end = at;
            while (end < text.size() && text.at(end) != QLatin1Char('\n') && text.at(end) != QLatin1Char('\r'))
                ++end;
            ++number;
            const QString line = text.mid(at, end - at).trimmed();
            if (line.startsWith(QLatin1Char('[')) && line.contains(QLatin1Char(']'))) {
                current = line.mid(1, line.indexOf(QLatin1Char(']')) - 1).trimmed().toCaseFolded();
                if (!m_sections.contains(current))
                    m_sections.insert(current, number);
            } else {
                const QString key = line.section(QLatin1Char('='), 0, 0).trimmed().toCaseFolded();
                QHash<QString, int>& keys = m_keys[current];
                if (!keys.contains(key))
                    keys.insert(key, number);
            }
            if (end == text.size())
                break;
            at = end +
                 (text.at(end) == QLatin1Char('\r') && end + 1 < text.size() && text.at(end + 1) == QLatin1Char('\n')
                      ? 2
                      : 1);
        }
    }
    // The line of a section's first header; 0 for none.
    int SectionLine(const QString& section) const { return m_sections.value(section.toCaseFolded(), 0); }
    // The first line of a key in a section of that name; 0 for none.
    int KeyLine(const QString& section, const QString& key) const
    {
        const auto keys = m_keys.constFind(section.toCaseFolded());
        return keys == m_keys.constEnd() ? 0 : keys->value(key.toCaseFolded(), 0);
    }

private:
    QHash<QString, int> m_sections;
    QHash<QString, QHash<QString, int>> m_keys;
};

QString Where(const QString& path, int line)
{
    return line > 0 ? QStringLiteral("%1:%2").arg(path).arg(line) : path;
}

QString NearestText(const QString& name, const SKnownNames& known, const QString& open, const QString& close)
{
    const QString nearest = NearestOf(name, known);
    return nearest.isEmpty() ? QString() : QStringLiteral(" (did you mean %1%2%3?)").arg(open, nearest, close);
}

}  // namespace

QString CSettingFileReport::Nearest(const QString& name, const QStringList& known)
{
    return NearestOf(name, SKnownNames(known));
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
    return LoadProblemOfText(path, file.read(kLookedAtBytes));
}

QString CSettingFileReport::LoadProblemOfText(const QString& path, const QByteArray& bytes)
{
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff"))
        return path + QStringLiteral(": UTF-16 text; a setting file is UTF-8");
    if (const int zero = bytes.indexOf('\0'); zero >= 0)
        return Where(path, LineAt(bytes, zero)) + QStringLiteral(": a NUL byte; a setting file is UTF-8 text");
    return path + QStringLiteral(": not an INI file");
}

QStringList CSettingFileReport::UnknownNames(const QString& path, const SConsoleArgs& args)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return UnknownNamesOfText(path, file.read(kLookedAtBytes), args);
}

QStringList CSettingFileReport::UnknownNamesOfText(const QString& path, const QByteArray& bytes,
                                                   const SConsoleArgs& args)
{
    QStringList report;
    // Read as the suite reads its INI files (names compared as the reader compares them).
    CSimpleIniDocument document(true, true, false);
    if (document.LoadData(bytes.constData(), std::size_t(bytes.size())) < 0)
        return report;
    const CLineIndex lines(QString::fromUtf8(bytes));

    // What the readers took: the sections read and the keys each asked for.
    const std::vector<const CArgCommon*> readers = args.Readers();
    QStringList knownSections;
    for (const CArgCommon* reader : readers)
        knownSections << reader->SectionName();
    const SKnownNames knownSectionNames(knownSections);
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
            const QString where = Where(path, lines.SectionLine(name));
            if (modemStep.match(name).hasMatch()) {
                report << where + QStringLiteral(
                                      ": the section [%1] is not read: the steps of a modem end at "
                                      "the first missing Modem<n>Action<m> section")
                                      .arg(name);
            } else {
                report << where + QStringLiteral(": unknown section [%1]").arg(name) +
                              NearestText(name, knownSectionNames, QStringLiteral("["), QStringLiteral("]"));
            }
            continue;
        }
        CSimpleIniDocument::TNamesDepend keys;
        document.GetAllKeys(section.pItem, keys);
        keys.sort(CSimpleIniDocument::Entry::LoadOrder());
        const QStringList& keysRead = (*reader)->KeysRead();
        std::unique_ptr<SKnownNames> known;
        for (const auto& key : keys) {
            const QString keyName = QString::fromUtf8(key.pItem);
            if (keysRead.contains(keyName, Qt::CaseInsensitive))
                continue;
            if (!known)
                known = std::make_unique<SKnownNames>(keysRead);
            report << Where(path, lines.KeyLine(name, keyName)) +
                          QStringLiteral(": unknown key %1 in [%2]").arg(keyName, name) +
                          NearestText(keyName, *known, QString(), QString());
        }
    }
    for (const CArgCommon* reader : readers) {
        for (const CArgCommon::SFlagProblem& problem : reader->FlagProblems()) {
            report << Where(path, lines.KeyLine(reader->SectionName(), problem.key)) +
                          QStringLiteral(": [%1] %2 = %3 is not a switch (0 or 1); it is taken as %4")
                              .arg(reader->SectionName(), problem.key, problem.value)
                              .arg(problem.takenAs ? 1 : 0);
        }
    }
    return report;
}
