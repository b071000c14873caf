/*
 * Shared helpers through which each section reads typed values, resolves paths and reports errors.
 * The read helpers note every key they are asked for, and ReadFlag also collects odd switch texts.
 * ResolvePath keeps a process-wide map of redirected outputs, so a write must be resolved before a
 * read of the same file can follow it.
 */
#include "cli/CArgCommon.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "cli/CConsoleLine.h"
#include "common/ConsoleWarning.h"
#include "common/TIniFile.h"
#include "connection/QuilPaths.h"

// Names are compared without case, so reading a key again, as ReadFlag or a second Read may, adds
// no duplicate.
void CArgCommon::Asked(const char* key) const
{
    const QString name = QString::fromUtf8(key);
    if (!m_keysRead.contains(name, Qt::CaseInsensitive))
        m_keysRead << name;
}

QString CArgCommon::ReadText(TIniFile* ini, const char* key, const QString& defaultValue) const
{
    Asked(key);
    const QByteArray section = m_sectionName.toUtf8();
    const QByteArray def = defaultValue.toUtf8();
    return QString::fromStdString(ini->ReadString(section.constData(), key, def.constData()));
}

bool CArgCommon::ReadFlag(TIniFile* ini, const char* key, bool defaultValue) const
{
    Asked(key);
    const QByteArray section = m_sectionName.toUtf8();
    const bool value = ini->ReadBool(section.constData(), key, defaultValue);
    // "yes" or "true" read as 0 without a word: the switch is told about, and keeps its reading.
    if (ini->KeyExists(section.constData(), key)) {
        // An absent key never gets here, but a key present with empty text does and is recorded as
        // a problem.
        const QString text = QString::fromStdString(ini->ReadString(section.constData(), key, "")).trimmed();
        if (text != QLatin1String("0") && text != QLatin1String("1"))
            m_flagProblems.push_back({QString::fromUtf8(key), text, value});
    }
    return value;
}

int CArgCommon::ReadNumber(TIniFile* ini, const char* key, int defaultValue) const
{
    Asked(key);
    return ini->ReadInteger(m_sectionName.toUtf8().constData(), key, defaultValue);
}

namespace {

// The outputs of the setting file taken to the user's own folder: where each was named -> where
// it goes.
QHash<QString, QString>& MovedOutputs()
{
    static QHash<QString, QString> moved;
    return moved;
}

}  // namespace

QString CArgCommon::ResolvePath(const QString& path, const QString& settingFileDir, EPathUse use)
{
    // Empty and absolute paths pass through unchanged, and are never redirected.
    if (settingFileDir.isEmpty() || path.isEmpty() || !QDir::isRelativePath(path))
        return path;
    const QString beside = settingFileDir + "/" + path;
    // The cleaned absolute form is the map key, so "out/./a.ini" and "out/a.ini" find the same
    // entry.
    const QString named = QDir::cleanPath(QFileInfo(beside).absoluteFilePath());
    if (use == EPathUse::Read)
        return MovedOutputs().value(named, beside);
    // Files are written beside and renamed over the path: its folder decides.
    QString reason;
    if (QuilCanWriteFolder(QFileInfo(named).absolutePath(), &reason))
        return beside;
    QString relative = QDir::cleanPath(path);
    // After cleanPath any remaining "../" stands at the front. "../../out/a.ini" becomes
    // "out/a.ini"; left in, the steps would climb out of the outputs folder.
    while (relative.startsWith(QLatin1String("../")))
        relative.remove(0, 3);
    const QString own = QuilJoinPath(QuilJoinPath(QuilUserStateDir(), QStringLiteral("outputs")), relative);
    MovedOutputs().insert(named, own);
    QuilWarnOnConsoleOnce(QStringLiteral("output ") + own,
                          QStringLiteral("%1 cannot be written (%2); it is written to %3 instead")
                              .arg(named, reason, own));
    return own;
}

void CArgCommon::PrintRuleError(const QString& message) const
{
    CConsoleLine::Print(EConsoleLevel::Error, message.arg(m_sectionName));
}
