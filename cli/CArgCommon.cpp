#include "cli/CArgCommon.h"

#include <QDir>

#include "cli/CConsoleLine.h"
#include "common/TIniFile.h"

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

QString CArgCommon::ResolvePath(const QString& path, const QString& settingFileDir)
{
    if (settingFileDir.isEmpty() || path.isEmpty() || !QDir::isRelativePath(path))
        return path;
    return settingFileDir + "/" + path;
}

void CArgCommon::PrintRuleError(const QString& message) const
{
    CConsoleLine::Print(EConsoleLevel::Error, message.arg(m_sectionName));
}
