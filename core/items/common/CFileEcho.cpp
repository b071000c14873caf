#include "items/common/CFileEcho.h"

#include "common/TIniFile.h"

#include <QFile>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

bool Number(const QByteArray& text, double* value)
{
    if (text.isEmpty())
        return false;
    const std::string whole = text.toStdString();
    char* end = nullptr;
    *value = std::strtod(whole.c_str(), &end);
    return end == whole.c_str() + whole.size() && std::isfinite(*value);
}

// Half a unit of the last decimal a text carries: what its number may lie off the value it
// stands for.
double HalfLastDecimal(const QByteArray& text)
{
    const int point = text.indexOf('.');
    const int decimals = point < 0 ? 0 : text.size() - point - 1;
    return 0.5 * std::pow(10.0, -decimals);
}

// The blanks a line's or a name's ends lose (as QByteArray::trimmed takes them).
bool IsTrimmedAway(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void TrimEnds(const char*& first, const char*& last)
{
    while (first < last && IsTrimmedAway(*first))
        ++first;
    while (last > first && IsTrimmedAway(last[-1]))
        --last;
}

}  // namespace

QString CFileEcho::KeyName(const QByteArray& section, const QByteArray& key, int entry, int entries)
{
    const QString entryName = entries > 1 ? QStringLiteral(" item %1").arg(entry + 1) : QString();
    return QStringLiteral("[%1] %2%3").arg(QString::fromUtf8(section), QString::fromUtf8(key), entryName);
}

QVector<QPair<QByteArray, QByteArray>> CFileEcho::FileKeys(const QString& path)
{
    QVector<QPair<QByteArray, QByteArray>> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    // A restore reads a back-up of thousands of long lines once for each core: the lines are
    // walked in place and only the names are copied.
    const QByteArray text = file.readAll();
    const char* const end = text.constData() + text.size();
    QByteArray section;
    for (const char* lineStart = text.constData(); lineStart < end;) {
        const char* lineEnd = static_cast<const char*>(std::memchr(lineStart, '\n', std::size_t(end - lineStart)));
        if (lineEnd == nullptr)
            lineEnd = end;
        const char* first = lineStart;
        const char* last = lineEnd;
        lineStart = lineEnd + 1;
        TrimEnds(first, last);
        if (first == last || *first == ';' || *first == '#')
            continue;
        if (*first == '[' && last[-1] == ']' && last - first >= 2) {
            const char* name = first + 1;
            const char* nameEnd = last - 1;
            TrimEnds(name, nameEnd);
            section = QByteArray(name, int(nameEnd - name));
            continue;
        }
        const char* equals = static_cast<const char*>(std::memchr(first, '=', std::size_t(last - first)));
        if (equals != nullptr && equals > first && !section.isEmpty()) {
            const char* keyEnd = equals;
            TrimEnds(first, keyEnd);
            keys.append({section, QByteArray(first, int(keyEnd - first))});
        }
    }
    return keys;
}

QList<QByteArray> CFileEcho::Entries(const std::string& text)
{
    QList<QByteArray> entries;
    for (const QByteArray& entry : QByteArray::fromStdString(text).split(','))
        entries.append(entry.trimmed());
    return entries;
}

QStringList CFileEcho::Refusals(const QString& path, TIniFile* file, TIniFile* echo)
{
    return Refusals(IndexedKeys(FileKeys(path)), file, echo);
}

QStringList CFileEcho::Refusals(const QVector<QPair<QByteArray, QByteArray>>& keys, TIniFile* file, TIniFile* echo)
{
    return Refusals(IndexedKeys(keys), file, echo);
}

CFileEcho::SFileKeys CFileEcho::IndexedKeys(QVector<QPair<QByteArray, QByteArray>> keys)
{
    SFileKeys indexed;
    indexed.keys = std::move(keys);
    for (int i = 0; i < indexed.keys.size(); ++i)
        if (i == 0 || indexed.keys.at(i).first != indexed.keys.at(i - 1).first)
            indexed.runStarts.append(i);
    indexed.isRead = true;
    return indexed;
}

QStringList CFileEcho::Refusals(const SFileKeys& indexed, TIniFile* file, TIniFile* echo)
{
    QStringList reasons;
    // An item's echo holds a few sections of a file of hundreds: every key of a section it does
    // not hold reads as absent from it, so only the runs of the sections it holds are walked.
    const QVector<QPair<QByteArray, QByteArray>>& keys = indexed.keys;
    for (int run = 0; run < indexed.runStarts.size(); ++run) {
        const int first = indexed.runStarts.at(run);
        const int end = run + 1 < indexed.runStarts.size() ? indexed.runStarts.at(run + 1) : keys.size();
        if (!echo->SectionExists(keys.at(first).first.constData()))
            continue;
        for (int k = first; k < end; ++k)
            JudgeKey(keys.at(k), file, echo, &reasons);
    }
    return reasons;
}

void CFileEcho::JudgeKey(const QPair<QByteArray, QByteArray>& key, TIniFile* file, TIniFile* echo, QStringList* reasons)
{
    const char* const exported = echo->FindString(key.first.constData(), key.second.constData());
    if (exported == nullptr)
        return;
    const char* given = file->FindString(key.first.constData(), key.second.constData());
    if (given == nullptr)
        given = "";
    // The item holds a text it writes back as it was given as just that (most of a restore of
    // the handset's own back-up).
    if (std::strcmp(given, exported) == 0)
        return;
    const QList<QByteArray> givenEntries = Entries(given);
    const QList<QByteArray> heldEntries = Entries(exported);
    for (int i = 0; i < givenEntries.size() && i < heldEntries.size(); ++i) {
        double wanted = 0;
        double kept = 0;
        if (!Number(givenEntries.at(i), &wanted) || !Number(heldEntries.at(i), &kept))
            continue;
        // A finer text than the record's step comes back rounded to it, and an Export coarser
        // than the record writes what it holds to its own last decimal (a Q5 switching point as
        // its whole dB); a text the record cannot hold comes back a whole unit or more away, or
        // with the other sign. A 32-bit field's signed and unsigned texts of one word (-1 and
        // 4294967295) are the same word.
        const double off = std::fabs(wanted - kept);
        const double slack = HalfLastDecimal(givenEntries.at(i)) + 2 * HalfLastDecimal(heldEntries.at(i));
        const bool flipped = (wanted < 0 && kept > 0) || (wanted > 0 && kept < 0);
        const bool isSameWord = off == 4294967296.0 && std::trunc(wanted) == wanted && std::trunc(kept) == kept;
        if (isSameWord || off <= slack || (off < 0.5 && !flipped))
            continue;
        *reasons << QStringLiteral("%1: \"%2\" is outside what its box takes (it would be held as %3)")
                        .arg(KeyName(key.first, key.second, i, int(givenEntries.size())),
                             QString::fromUtf8(givenEntries.at(i)), QString::fromUtf8(heldEntries.at(i)));
    }
}

QString CFileEcho::RefusalText(const QString& path, const QStringList& reasons)
{
    QStringList named = reasons.mid(0, kNamedReasons);
    if (reasons.size() > kNamedReasons)
        named << QStringLiteral("%1 more such texts").arg(reasons.size() - kNamedReasons);
    return QStringLiteral("The file \"%1\" cannot be read: %2; nothing was imported.")
        .arg(path, named.join(QStringLiteral("; ")));
}
